// Which paths the readers and writers of data files may open: a pipe blocks
// the open until another process takes the other end, and a device such as
// /dev/zero reads without end, so data is read only from regular files and
// written only where no other kind of file stands. No SDL, no platform
// headers; the standard library's file system.
#ifndef VELK_UTILS_FILE_REGULARFILE_H
#define VELK_UTILS_FILE_REGULARFILE_H

#include <string>

namespace velk {

// True when path names a regular file (links followed); false for a missing
// path, a folder, a device, a pipe or a socket.
bool IsRegularFile(const std::string& path);

// True when opening path for writing neither blocks nor writes into a
// device: nothing stands there yet, or a regular file does.
bool MayWriteFile(const std::string& path);

}  // namespace velk

#endif
