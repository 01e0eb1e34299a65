/*
 * Folder and working-directory changes are undone by destructors, so a ScopedWorkingDir declared
 * after its TempDir leaves the folder before it is removed. Filesystem errors there go to error
 * codes instead of exceptions.
 */
#include "support/temp_dir.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <unistd.h>

namespace velk::testing {

TempDir::TempDir()
{
    std::string pattern =
        (std::filesystem::temp_directory_path() / "velk-test-XXXXXX").string();
    // mkdtemp writes the chosen name into pattern itself. On failure mPath stays empty, and the
    // destructor then removes nothing.
    if (mkdtemp(pattern.data()) != nullptr)
        mPath = pattern;
}

TempDir::~TempDir()
{
    if (!mPath.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(mPath, ignored);
    }
}

std::string TempDir::File(const std::string& name) const
{
    return mPath + "/" + name;
}

ScopedWorkingDir::ScopedWorkingDir(const std::string& path)
{
    std::error_code error;
    // Must be read before the change, or the destructor would return to the new folder.
    mPrevious = std::filesystem::current_path(error).string();
    std::filesystem::current_path(path, error);
}

ScopedWorkingDir::~ScopedWorkingDir()
{
    std::error_code ignored;
    std::filesystem::current_path(mPrevious, ignored);
}

std::string ReadFile(const std::string& path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return "";
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace velk::testing
