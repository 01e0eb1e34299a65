// The callable of one signal connection: a member function of one target
// (or a free function) taking 0, 1 or 2 arguments, which arrive as
// CAnyContainer values and are cast to the function's parameter types. A
// call with another number of arguments than the function takes does
// nothing; so does a call on an event without target.
#ifndef VELK_UTILS_SIGNALSLOT_GENERICEVENT_H
#define VELK_UTILS_SIGNALSLOT_GENERICEVENT_H

#include <functional>
#include <type_traits>
#include <typeinfo>

#include "velk/utils/containers/anycontainer/anycontainer.h"

namespace velk {

class ICCSSObject;

class CGenericEventBase
{
public:
    explicit CGenericEventBase(int arity) : mArity(arity) {}
    virtual ~CGenericEventBase() = default;

    virtual void Call(const CAnyContainer& a1, const CAnyContainer& a2)
    {
        (void)a1;
        (void)a2;
    }
    virtual void Call(const CAnyContainer& a1) { (void)a1; }
    virtual void Call() {}

    // The concrete event class.
    virtual const std::type_info& GetType() const = 0;
    // The target (not owned); null for a free function or a prototype.
    virtual void* GetObject() const = 0;
    // The target when it is a named object, else null.
    virtual ICCSSObject* GetNamedObject() const = 0;
    // Retargets an event whose target class is a named object class; other
    // events ignore it. A target of another class gives no target.
    virtual void SetObject(ICCSSObject* target) { (void)target; }
    // Same event class and same function; targets are not compared.
    virtual bool Compare(const CGenericEventBase& other) const = 0;
    // A new event (the caller owns it) with the same function and target.
    virtual CGenericEventBase* Clone() const = 0;

    int GetArity() const { return mArity; }

private:
    int mArity;
};

namespace detail {

// What the member-function events share; Event is the concrete class.
template <class Event, class T, class Function>
class CMemberEvent : public CGenericEventBase
{
public:
    CMemberEvent(int arity, T* object, Function function)
        : CGenericEventBase(arity), mObject(object), mFunction(function)
    {
    }

    const std::type_info& GetType() const override { return typeid(Event); }
    void* GetObject() const override { return mObject; }
    ICCSSObject* GetNamedObject() const override
    {
        if constexpr (std::is_base_of_v<ICCSSObject, T>)
            return mObject;
        else
            return nullptr;
    }
    void SetObject(ICCSSObject* target) override
    {
        if constexpr (std::is_base_of_v<ICCSSObject, T>)
            mObject = dynamic_cast<T*>(target);
        else
            (void)target;
    }
    bool Compare(const CGenericEventBase& other) const override
    {
        return other.GetType() == GetType() &&
               static_cast<const CMemberEvent&>(other).mFunction == mFunction;
    }
    CGenericEventBase* Clone() const override
    {
        return new Event(mObject, mFunction);
    }

protected:
    T* mObject;  // not owned
    Function mFunction;
};

template <class A>
std::decay_t<A> CastArgument(const CAnyContainer& value)
{
    return CAnyContainerCast<std::decay_t<A>>(value);
}

}  // namespace detail

template <class T, class R>
class CGenericEvent0 : public detail::CMemberEvent<CGenericEvent0<T, R>, T, R (T::*)()>
{
    using Base = detail::CMemberEvent<CGenericEvent0, T, R (T::*)()>;

public:
    CGenericEvent0(T* object, R (T::*function)()) : Base(0, object, function) {}

    using CGenericEventBase::Call;
    void Call() override
    {
        if (this->mObject != nullptr)
            std::invoke(this->mFunction, this->mObject);
    }
};

template <class T, class R, class A1>
class CGenericEvent1 : public detail::CMemberEvent<CGenericEvent1<T, R, A1>, T, R (T::*)(A1)>
{
    using Base = detail::CMemberEvent<CGenericEvent1, T, R (T::*)(A1)>;

public:
    CGenericEvent1(T* object, R (T::*function)(A1)) : Base(1, object, function) {}

    using CGenericEventBase::Call;
    void Call(const CAnyContainer& a1) override
    {
        if (this->mObject != nullptr)
            std::invoke(this->mFunction, this->mObject, detail::CastArgument<A1>(a1));
    }
};

template <class T, class R, class A1, class A2>
class CGenericEvent2
    : public detail::CMemberEvent<CGenericEvent2<T, R, A1, A2>, T, R (T::*)(A1, A2)>
{
    using Base = detail::CMemberEvent<CGenericEvent2, T, R (T::*)(A1, A2)>;

public:
    CGenericEvent2(T* object, R (T::*function)(A1, A2)) : Base(2, object, function) {}

    using CGenericEventBase::Call;
    void Call(const CAnyContainer& a1, const CAnyContainer& a2) override
    {
        if (this->mObject != nullptr) {
            std::invoke(this->mFunction, this->mObject, detail::CastArgument<A1>(a1),
                                              detail::CastArgument<A2>(a2));
        }
    }
};

// A free function of two arguments; it has no target.
template <class R, class A1, class A2>
class CSGenericEvent2 : public CGenericEventBase
{
public:
    explicit CSGenericEvent2(R (*function)(A1, A2)) : CGenericEventBase(2), mFunction(function) {}

    using CGenericEventBase::Call;
    void Call(const CAnyContainer& a1, const CAnyContainer& a2) override
    {
        if (mFunction != nullptr)
            mFunction(detail::CastArgument<A1>(a1), detail::CastArgument<A2>(a2));
    }
    const std::type_info& GetType() const override { return typeid(CSGenericEvent2); }
    void* GetObject() const override { return nullptr; }
    ICCSSObject* GetNamedObject() const override { return nullptr; }
    bool Compare(const CGenericEventBase& other) const override
    {
        return other.GetType() == GetType() &&
               static_cast<const CSGenericEvent2&>(other).mFunction == mFunction;
    }
    CGenericEventBase* Clone() const override { return new CSGenericEvent2(mFunction); }

private:
    R (*mFunction)(A1, A2);
};

}  // namespace velk

#endif
