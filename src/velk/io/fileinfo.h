// What the file system knows about one file; all zero when it is not found.
#ifndef VELK_IO_FILEINFO_H
#define VELK_IO_FILEINFO_H

#include <cstdint>

namespace velk {

struct CFileInfo
{
    std::uint32_t size = 0;              // bytes (0 for a directory)
    std::uint32_t modificationTime = 0;  // low 32 bits of the last write, seconds since 1970
    bool exists = false;
};

}  // namespace velk

#endif
