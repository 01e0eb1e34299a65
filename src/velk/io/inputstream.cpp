// Input streams over opened files.
#include "velk/io/inputstream.h"

#include "velk/io/filesystemimpl.h"

namespace velk {

CInputStream::~CInputStream()
{
    Close();
}

void CInputStream::Read(char* buffer, std::size_t count)
{
    if (mImpl)
        mImpl->Read(mHandle, buffer, count);
}

void CInputStream::Close()
{
    if (mImpl)
        mImpl->Close(mHandle);
    // Clearing mImpl is what lets a second Close, such as the destructor's after an explicit one,
    // skip the implementation. Other copies of the stream keep their own pointers and can go on
    // reading.
    mHandle = nullptr;
    mImpl = nullptr;
}

CInputStreamCreator::CInputStreamCreator(const CSmartPtr<IFileSystemImpl>& impl,
                                         const CSmartPtr<IAbstractObject>& handle)
{
    mImpl = impl;
    mHandle = handle;
}

}  // namespace velk
