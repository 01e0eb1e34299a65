// Reading from a file opened by the file system. Copies share the open
// file, which closes when its last holder closes or dies. A stream without
// implementation (a file that could not be opened) reads nothing.
#ifndef VELK_IO_INPUTSTREAM_H
#define VELK_IO_INPUTSTREAM_H

#include <cstddef>

#include "velk/io/abstractobject.h"
#include "velk/utils/smartptr/smartptr.h"

namespace velk {

class IFileSystemImpl;

class CInputStream
{
public:
    CInputStream() = default;
    CInputStream(const CInputStream& other) = default;
    CInputStream& operator=(const CInputStream& other) = default;
    // Closes.
    virtual ~CInputStream();

    // Up to count bytes into buffer; the rest of the buffer stays untouched.
    void Read(char* buffer, std::size_t count);
    // Lets go of the file; closing again does nothing.
    void Close();

protected:
    CSmartPtr<IFileSystemImpl> mImpl;      // shared
    CSmartPtr<IAbstractObject> mHandle;    // shared
};

// A stream on a handle that impl opened.
class CInputStreamCreator : public CInputStream
{
public:
    CInputStreamCreator(const CSmartPtr<IFileSystemImpl>& impl,
                        const CSmartPtr<IAbstractObject>& handle);
};

}  // namespace velk

#endif
