// Asking the file system what stands at a path.
#include "velk/utils/file/regularfile.h"

#include <filesystem>
#include <system_error>

namespace velk {

bool IsRegularFile(const std::string& path)
{
    // With an error_code the call returns false instead of throwing, so a path that cannot be
    // examined counts as not regular.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

bool IsRegularFileUpTo(const std::string& path, std::uintmax_t maxBytes)
{
    if (!IsRegularFile(path))
        return false;
    std::error_code error;
    // A failed size query sets error, so the size is trusted only when error is clear.
    const std::uintmax_t bytes = std::filesystem::file_size(path, error);
    return !error && bytes <= maxBytes;
}

bool MayWriteFile(const std::string& path)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    // A missing path has the status not_found, for which exists is false, so a new file may be
    // created.
    return !std::filesystem::exists(status) || std::filesystem::is_regular_file(status);
}

}  // namespace velk
