// The one door of the file-system layer to the operating system: the
// process's current directory and what the system knows about one path.
// Only platformfiles.cpp includes system headers.
#ifndef VELK_IO_PLATFORMFILES_H
#define VELK_IO_PLATFORMFILES_H

#include <cstdint>
#include <string>

namespace velk {

struct CPlatformFileStatus
{
    bool exists = false;
    bool directory = false;
    std::uint64_t size = 0;     // bytes
    std::int64_t modified = 0;  // last write, seconds since 1970
};

// The current directory as the system spells it; "" when it cannot be read.
std::string ReadCurrentDirectory();

// The status of the file or directory at path (followed through links);
// all zero when there is nothing there or it cannot be examined.
CPlatformFileStatus ReadFileStatus(const std::string& path);

}  // namespace velk

#endif
