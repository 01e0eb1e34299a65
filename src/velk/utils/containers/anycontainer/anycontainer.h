// CAnyContainer carries one value of any type together with a read-only text
// view of it: XML attribute values, signal arguments and surface parameters
// travel in it. Readers take the value out with CAnyContainerCast<T>, which
// returns the stored value when T is the stored type and otherwise parses the
// value's text form into a T (so an int 1 reads as the float 1.0, the string
// "1" and the bool true).
//
// Ownership: the stored value is shared by reference count between a container
// and its copies, so every copy stays readable for as long as it lives. A
// container also reports whether it is the owning one (IsNonOwning): a default
// constructed container and the source of a copy are non-owning views, the
// newest copy and a container given a value are owners.
#ifndef VELK_UTILS_CONTAINERS_ANYCONTAINER_ANYCONTAINER_H
#define VELK_UTILS_CONTAINERS_ANYCONTAINER_ANYCONTAINER_H

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "velk/utils/string/stringstream.h"
#include "velk/utils/containers/anycontainer/varref.h"

namespace velk {

class CContainerBase
{
public:
    virtual ~CContainerBase() = default;
    virtual const std::type_info& GetType() const = 0;
};

template <class T>
class CContainer : public CContainerBase
{
public:
    explicit CContainer(const T& initial) : value(initial) {}
    const std::type_info& GetType() const override { return typeid(T); }

    T value;
};

class CAnyContainer
{
    // Text literals are stored as std::string, never as a pointer or a bool.
    template <class T>
    using Stored = std::conditional_t<std::is_convertible_v<T, const char*> &&
                                          !std::is_same_v<std::decay_t<T>, bool>,
                                      std::string, std::decay_t<T>>;
    template <class T>
    using EnableForValue =
        std::enable_if_t<!std::is_same_v<std::decay_t<T>, CAnyContainer>>;

public:
    // Empty and non-owning.
    CAnyContainer() = default;

    template <class T, class = EnableForValue<T>>
    CAnyContainer(const T& value)  // NOLINT: implicit, values convert freely
    {
        Store<Stored<T>>(value);
    }

    // The copy shares the value and becomes its owner; the source turns into
    // a view of it. A copy of a view is a view.
    CAnyContainer(const CAnyContainer& other);
    // Shares other's value; ownership moves as for the copy constructor.
    CAnyContainer& operator=(const CAnyContainer& other);
    ~CAnyContainer() = default;

    template <class T, class = EnableForValue<T>>
    CAnyContainer& operator=(const T& value)
    {
        Store<Stored<T>>(value);
        return *this;
    }

    bool IsEmpty() const { return mEmpty; }
    bool IsNonOwning() const { return mNonOwning; }

    // The value as text; "" when there is none.
    std::string GetString() const;
    // The readable name of the stored type; "" when there is none.
    std::string GetTypeName() const;

    // The stored value, null when there is none.
    const CContainerBase* GetContainer() const { return mContainer.get(); }

    // The text form read into a default-initialised T (zero, false, "").
    template <class T>
    T Parse() const
    {
        T value{};
        ConvertFromString(GetString(), value);
        return value;
    }

private:
    template <class S, class T>
    void Store(const T& value)
    {
        auto container = std::make_shared<CContainer<S>>(S(value));
        mVarRef.reset(NewVarRefConst<S>(&container->value, ""));
        mContainer = std::move(container);
        mEmpty = false;
        mNonOwning = false;
    }

    bool mEmpty = true;
    mutable bool mNonOwning = true;
    std::shared_ptr<CContainerBase> mContainer;
    // Points into *mContainer; shared with it.
    std::shared_ptr<CVarRefBase> mVarRef;
};

// The stored value when its type is T, else null. Valid while the container
// (or a copy sharing its value) lives.
template <class T>
const T* CAnyContainerCastPtr(const CAnyContainer& any)
{
    const CContainerBase* stored = any.GetContainer();
    if (stored == nullptr || stored->GetType() != typeid(T))
        return nullptr;
    return &static_cast<const CContainer<T>*>(stored)->value;
}

// The stored value when its type is T, else the text form parsed as a T.
template <class T>
T CAnyContainerCast(const CAnyContainer& any)
{
    if (const T* stored = CAnyContainerCastPtr<T>(any))
        return *stored;
    return any.Parse<T>();
}

template <class T>
T CAnyContainerValue(const CAnyContainer& any)
{
    return CAnyContainerCast<T>(any);
}

}  // namespace velk

#endif
