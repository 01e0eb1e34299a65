// A path that names a file.
#ifndef VELK_IO_FILENAME_H
#define VELK_IO_FILENAME_H

#include "velk/io/path.h"

namespace velk {

class CFileName : public CPath
{
public:
    CFileName() = default;
    CFileName(const char* path) : CPath(path) {}      // NOLINT: texts convert freely
    CFileName(const CPath& path) : CPath(path) {}     // NOLINT: paths convert freely

    // Whether the installed file system finds it (a directory counts).
    bool Exists() const;
};

}  // namespace velk

#endif
