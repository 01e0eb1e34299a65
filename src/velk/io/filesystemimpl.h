// The exchangeable implementation behind CFileSystem. Handles it opens are
// read and closed only by the same implementation.
#ifndef VELK_IO_FILESYSTEMIMPL_H
#define VELK_IO_FILESYSTEMIMPL_H

#include <cstddef>

#include "velk/io/abstractobject.h"
#include "velk/io/fileinfo.h"
#include "velk/io/filename.h"
#include "velk/utils/smartptr/smartptr.h"

namespace velk {

class IFileSystemImpl
{
public:
    virtual ~IFileSystemImpl() = default;

    virtual CFileName GetFileName(const CPath& path, const CPath& secondPath) = 0;
    virtual CFileInfo GetFileInfo(const CFileName& file) = 0;
    // The open file, shared; empty when it cannot be opened.
    virtual CSmartPtr<IAbstractObject> Open(const CFileName& file) = 0;
    // Reads up to count bytes into buffer; what is not read stays untouched.
    virtual void Read(const CSmartPtr<IAbstractObject>& handle, char* buffer,
                      std::size_t count) = 0;
    // Lets go of the handle (the file closes with its last holder).
    virtual void Close(CSmartPtr<IAbstractObject>& handle) = 0;
};

}  // namespace velk

#endif
