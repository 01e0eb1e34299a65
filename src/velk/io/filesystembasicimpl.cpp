// The basic file system over the platform's file queries and file streams.
#include "velk/io/filesystembasicimpl.h"

#include <algorithm>
#include <limits>

#include "velk/io/platformfiles.h"
#include "velk/utils/file/regularfile.h"

namespace velk {

CFileSystemBasicImpl::CFileSystemBasicImpl()
{
    const std::string current = ReadCurrentDirectory();
    // When the current directory cannot be read, the working directory of paths stays as it was.
    if (!current.empty())
        CPath::SetWorkingDirectory(current);
}

CFileName CFileSystemBasicImpl::GetFileName(const CPath& path, const CPath& secondPath)
{
    (void)secondPath;
    // The second path plays no part here; the result is always the first.
    return CFileName(path);
}

CFileInfo CFileSystemBasicImpl::GetFileInfo(const CFileName& file)
{
    const CPlatformFileStatus status = ReadFileStatus(file.GetFullPath());
    CFileInfo info;
    if (!status.exists)
        return info;
    info.exists = true;
    // A directory is reported as existing, with size and time left at zero.
    if (!status.directory) {
        constexpr std::uint64_t kLargest = std::numeric_limits<std::uint32_t>::max();
        // Larger sizes stop at 4294967295. A plain cast would turn 5 GiB into 1 GiB.
        info.size = static_cast<std::uint32_t>(std::min(status.size, kLargest));
        info.modificationTime = static_cast<std::uint32_t>(status.modified);
    }
    return info;
}

CSmartPtr<IAbstractObject> CFileSystemBasicImpl::Open(const CFileName& file)
{
    // A pipe would block the open until another process took its other end,
    // and a device may read without end: only a regular file is opened.
    if (!IsRegularFile(file.GetFullPath()))
        return CSmartPtr<IAbstractObject>();
    auto* handle = new CFileHandleImpl;
    handle->stream.open(file.GetFullPath());
    if (!handle->stream.good()) {
        delete handle;
        return CSmartPtr<IAbstractObject>();
    }
    return CSmartPtr<IAbstractObject>(handle);
}

void CFileSystemBasicImpl::Read(const CSmartPtr<IAbstractObject>& handle, char* buffer,
                                std::size_t count)
{
    // An empty handle, or one of another type, gives null here and leaves the buffer untouched.
    auto* file = dynamic_cast<CFileHandleImpl*>(handle.Get());
    if (file != nullptr && buffer != nullptr)
        file->stream.read(buffer, static_cast<std::streamsize>(count));
}

void CFileSystemBasicImpl::Close(CSmartPtr<IAbstractObject>& handle)
{
    // Gives up this share; the stream closes when the last share of the handle is gone.
    handle = nullptr;
}

}  // namespace velk
