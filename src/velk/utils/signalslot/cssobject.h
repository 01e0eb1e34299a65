// Objects that can be found by name and connected to by slot name, so that
// connections can be saved to XML as (object name, slot name) pairs and
// rebuilt from them. A class T derives from CCSSObject<T>, names itself in
// GetName, and registers its named slots once from a static initialiser:
//
//     class CTarget : public velk::CCSSObject<CTarget>
//     {
//     public:
//         std::string GetName() const override { return mName; }
//         void Refresh();
//     };
//     static const bool registered =
//         velk::css::RegisterNamedSlot("CTarget", "Refresh", &CTarget::Refresh);
//
// Connections to a class with a registered slot are saved with their
// signals (see CSignal::Serialize).
#ifndef VELK_UTILS_SIGNALSLOT_CSSOBJECT_H
#define VELK_UTILS_SIGNALSLOT_CSSOBJECT_H

#include <string>
#include <utility>

#include "velk/utils/containers/autolist.h"
#include "velk/utils/signalslot/cssobjectmeta.h"
#include "velk/utils/signalslot/cssslotfactory.h"
#include "velk/utils/signalslot/slot.h"
#include "velk/utils/signalslot/slotlist.h"

namespace velk {

// Every live instance is listed (in creation order) for FindObjectByName.
class ICCSSObject : public CAutoList<ICCSSObject>
{
public:
    // Destroying the object first destroys slots, which disconnects and
    // deletes every connection to it.
    ~ICCSSObject() override = default;

    // A new connection to the slot registered under (GetClassName(),
    // slotName), bound to this object and in its slots; null when there is
    // no such slot. Owned like any connection: by the signal it is connected
    // to, else by slots.
    virtual CSlot* CreateSlot(const std::string& slotName) = 0;
    virtual std::string GetClassName() const = 0;
    virtual std::string GetName() const = 0;

    CSlotList slots;
};

template <class T>
class CCSSObject : public ICCSSObject
{
public:
    CSlot* CreateSlot(const std::string& slotName) override
    {
        const CSlot* prototype =
            css::CCSSSlotFactory::GetSingletonPtr()->GetSlot(GetClassName(), slotName);
        if (prototype == nullptr)
            return nullptr;
        auto* connection = new CSlot(prototype);
        connection->BindTo(this, slots);
        return connection;
    }

    // The name T's slots are registered under; "" before the first one.
    std::string GetClassName() const override
    {
        return css::CSSObject<T>::GetSingletonPtr()->className;
    }
};

namespace css {

// The first live named object, in creation order, called name; null when
// none is.
ICCSSObject* FindObjectByName(const std::string& name);

// (target name, slot name) of a connection to a named object's registered
// slot; empty strings when the connection's event is not registered, and an
// empty target name when its target is not a named object.
std::pair<std::string, std::string> GetSlotDescription(const CSlot* connection);

// Registers member as the slot slotName of the class className (T's name
// from now on), and marks connections to T as saved with their signals.
// Meant for a static initialiser; always true.
template <class T, class Member>
bool RegisterNamedSlot(const std::string& className, const std::string& slotName,
                       Member T::*member)
{
    auto* prototype = new CSlot(static_cast<T*>(nullptr), member);
    CSSObject<T>* meta = CSSObject<T>::GetSingletonPtr();
    meta->className = className;
    meta->serialisable = true;
    prototype->SetSerialisable(true);
    CCSSSlotFactory::GetSingletonPtr()->RegisterSlot(className, slotName, prototype);
    return true;
}

}  // namespace css
}  // namespace velk

#endif
