// The file system: answers questions about files and opens them for reading
// through the installed implementation. The basic implementation is
// installed during start-up (and sets the working directory of paths to
// the process's current directory); tests may install their own.
//
//     CInputStream in = CFileSystem::GetSingletonPtr()->Open("data/a.txt");
//     in.Read(buffer, sizeof buffer);
#ifndef VELK_IO_FILESYSTEM_H
#define VELK_IO_FILESYSTEM_H

#include "velk/designpatterns/singleton.h"
#include "velk/io/filesystemimpl.h"
#include "velk/io/inputstream.h"

namespace velk {

class CFileSystem : public CStaticSingleton<CFileSystem>
{
public:
    // Takes a share of the implementation and drops the previous one; null
    // leaves the file system without implementation.
    void SetImpl(IFileSystemImpl* impl);

    // Without implementation: an empty file name, all-zero information and
    // a stream that reads nothing.
    CFileName GetFileName(const CPath& path, const CPath& secondPath);
    CFileInfo GetFileInfo(const CFileName& file);
    CInputStream Open(const CFileName& file);

private:
    CSmartPtr<IFileSystemImpl> mImpl;  // shared
};

// Installs an implementation when constructed.
class CFileSystemImplInstaller
{
public:
    explicit CFileSystemImplInstaller(IFileSystemImpl* impl);
};

// Installs a new basic implementation; done once by a static initialiser.
bool InstallDefaultFileSystem();

}  // namespace velk

#endif
