// Which paths the readers and writers of data files may open: a pipe blocks
// the open until another process takes the other end, a device such as
// /dev/zero reads without end, and a folder opens but reads nothing and
// tells no true length, so data is read only from regular files and written
// only where no other kind of file stands. No SDL, no platform headers; the
// standard library's file system.
#ifndef VELK_UTILS_FILE_REGULARFILE_H
#define VELK_UTILS_FILE_REGULARFILE_H

#include <cstdint>
#include <string>

namespace velk {

// True when path names a regular file (links followed); false for a missing
// path, a folder, a device, a pipe or a socket.
bool IsRegularFile(const std::string& path);

// True when path is a regular file of at most maxBytes: for readers that
// take a file whole. A larger file may be a sparse file of any declared
// size.
bool IsRegularFileUpTo(const std::string& path, std::uintmax_t maxBytes);

// True when opening path for writing neither blocks nor writes into a
// device: nothing stands there yet, or a regular file does.
bool MayWriteFile(const std::string& path);

}  // namespace velk

#endif
