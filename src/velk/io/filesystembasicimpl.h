// The file system over the operating system: files are found by their full
// path and read through standard file streams.
#ifndef VELK_IO_FILESYSTEMBASICIMPL_H
#define VELK_IO_FILESYSTEMBASICIMPL_H

#include <fstream>

#include "velk/io/filesystemimpl.h"

namespace velk {

class CFileSystemBasicImpl : public IFileSystemImpl
{
public:
    // Makes the process's current directory the working directory of paths
    // (unchanged when it cannot be read).
    CFileSystemBasicImpl();

    // The path as a file name; the second path is not used.
    CFileName GetFileName(const CPath& path, const CPath& secondPath) override;
    // A directory exists with size 0 and time 0; a size beyond 32 bits reads
    // as the largest 32-bit value.
    CFileInfo GetFileInfo(const CFileName& file) override;
    // Empty for a missing file, a file that cannot be read, and anything
    // but a regular file (a directory, a pipe, a device).
    CSmartPtr<IAbstractObject> Open(const CFileName& file) override;
    void Read(const CSmartPtr<IAbstractObject>& handle, char* buffer,
              std::size_t count) override;
    void Close(CSmartPtr<IAbstractObject>& handle) override;
};

// An open file of the basic implementation; closed when deleted.
class CFileHandleImpl : public IAbstractObject
{
public:
    std::ifstream stream;
};

}  // namespace velk

#endif
