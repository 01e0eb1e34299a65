// An opaque object handed out by one implementation and handed back to it,
// such as an open file of the file system.
#ifndef VELK_IO_ABSTRACTOBJECT_H
#define VELK_IO_ABSTRACTOBJECT_H

namespace velk {

class IAbstractObject
{
public:
    virtual ~IAbstractObject() = default;
};

}  // namespace velk

#endif
