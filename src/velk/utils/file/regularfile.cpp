// The check of a file before it is read whole.
#include "velk/utils/file/regularfile.h"

#include <filesystem>
#include <system_error>

namespace velk {

bool IsRegularFileUpTo(const std::string& name, std::uintmax_t maxBytes)
{
    std::error_code error;
    if (name.empty() || !std::filesystem::is_regular_file(name, error))
        return false;
    const std::uintmax_t bytes = std::filesystem::file_size(name, error);
    return !error && bytes <= maxBytes;
}

}  // namespace velk
