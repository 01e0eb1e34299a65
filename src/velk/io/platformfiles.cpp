// POSIX implementation of the file-system layer's system queries.
#include "velk/io/platformfiles.h"

#include <cerrno>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace velk {

std::string ReadCurrentDirectory()
{
    // getcwd fails with ERANGE when the buffer is too small, so only that error leads to a retry
    // with twice the size, up to 1 MiB. A path of 1500 bytes fails at 1024 and fits at 2048.
    for (std::size_t size = 1024; size <= (1u << 20); size *= 2) {
        std::vector<char> buffer(size);
        if (getcwd(buffer.data(), buffer.size()) != nullptr)
            return std::string(buffer.data());
        if (errno != ERANGE)
            break;
    }
    return std::string();
}

CPlatformFileStatus ReadFileStatus(const std::string& path)
{
    CPlatformFileStatus status;
    struct stat info;
    // On failure stat leaves no usable data in info, so the default status is returned before info
    // is read.
    if (path.empty() || stat(path.c_str(), &info) != 0)
        return status;
    status.exists = true;
    status.directory = S_ISDIR(info.st_mode);
    status.size = static_cast<std::uint64_t>(info.st_size);
    status.modified = static_cast<std::int64_t>(info.st_mtime);
    return status;
}

}  // namespace velk
