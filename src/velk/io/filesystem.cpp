// The file-system singleton and its start-up installation.
#include "velk/io/filesystem.h"

#include "velk/io/filesystembasicimpl.h"

namespace velk {

void CFileSystem::SetImpl(IFileSystemImpl* impl)
{
    mImpl = impl;
}

CFileName CFileSystem::GetFileName(const CPath& path, const CPath& secondPath)
{
    return mImpl ? mImpl->GetFileName(path, secondPath) : CFileName();
}

CFileInfo CFileSystem::GetFileInfo(const CFileName& file)
{
    return mImpl ? mImpl->GetFileInfo(file) : CFileInfo();
}

CInputStream CFileSystem::Open(const CFileName& file)
{
    if (!mImpl)
        return CInputStream();
    // The stream gets the implementation along with the handle, since only the one that opened a
    // file can read from it.
    return CInputStreamCreator(mImpl, mImpl->Open(file));
}

CFileSystemImplInstaller::CFileSystemImplInstaller(IFileSystemImpl* impl)
{
    CFileSystem::GetSingletonPtr()->SetImpl(impl);
}

bool InstallDefaultFileSystem()
{
    // The installer lives only for this call; the implementation stays because CFileSystem holds a
    // share of it.
    CFileSystemImplInstaller installer(new CFileSystemBasicImpl);
    return true;
}

namespace {

// The value is unused: initialising it is what runs the installation.
[[maybe_unused]] const bool kDefaultFileSystemInstalled = InstallDefaultFileSystem();

}  // namespace

}  // namespace velk
