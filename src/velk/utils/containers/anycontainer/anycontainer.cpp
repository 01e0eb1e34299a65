// Copying and reading any containers: copies share the stored value and
// take over the owner's part.
#include "velk/utils/containers/anycontainer/anycontainer.h"

namespace velk {

CAnyContainer::CAnyContainer(const CAnyContainer& other)
    : mEmpty(other.mEmpty),
      mNonOwning(other.mNonOwning),
      mContainer(other.mContainer),
      mVarRef(other.mVarRef)
{
    other.mNonOwning = true;
}

CAnyContainer& CAnyContainer::operator=(const CAnyContainer& other)
{
    if (this != &other) {
        mEmpty = other.mEmpty;
        mNonOwning = other.mNonOwning;
        mContainer = other.mContainer;
        mVarRef = other.mVarRef;
        other.mNonOwning = true;
    }
    return *this;
}

std::string CAnyContainer::GetString() const
{
    return mVarRef ? mVarRef->GetValue() : std::string();
}

std::string CAnyContainer::GetTypeName() const
{
    return mVarRef ? mVarRef->GetTypeName() : std::string();
}

}  // namespace velk
