// Whether a named file may be read whole as data: the check that the
// readers of outside files make before they open one.
#ifndef VELK_UTILS_FILE_REGULARFILE_H
#define VELK_UTILS_FILE_REGULARFILE_H

#include <cstdint>
#include <string>

namespace velk {

// True when name is a regular file (symbolic links followed) of at most
// maxBytes. A missing file, a folder, a pipe or a device gives false: a
// folder opens but reads nothing and tells no true length, a pipe blocks
// the open until a writer comes, a device may never end. So does a file
// larger than maxBytes, which may be a sparse file of any declared size.
bool IsRegularFileUpTo(const std::string& name, std::uintmax_t maxBytes);

}  // namespace velk

#endif
