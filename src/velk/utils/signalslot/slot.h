// One connection from a signal to a target: it owns the event that calls
// the target's member function, sits in the target's slot list from its
// construction on, and in a signal's list once connected.
//
//     auto* connection = new velk::CSlot(&window, &CWindowWidget::Close);
//     button.clicked.Connect(connection);  // the signal now holds it
//
// A connection is deleted by whichever side dies first: the signal, or the
// target's slot list. Deleting it directly disconnects it from both, and
// may be done at any time, also from inside the call it makes.
#ifndef VELK_UTILS_SIGNALSLOT_SLOT_H
#define VELK_UTILS_SIGNALSLOT_SLOT_H

#include <memory>

#include "velk/utils/signalslot/cssobjectmeta.h"
#include "velk/utils/signalslot/genericevent.h"
#include "velk/utils/signalslot/slotlist.h"

namespace velk {

class CSignal;

class CSlot
{
public:
    // A connection to a member function of target, which must have a public
    // CSlotList member named slots; the connection is added to it. A null
    // target makes a prototype (see css::RegisterNamedSlot).
    template <class T, class R>
    CSlot(T* target, R (T::*function)())
        : CSlot(new CGenericEvent0<T, R>(target, function), css::CSSObject<T>::GetSingletonPtr())
    {
        AttachTo(target);
    }
    template <class T, class R, class A1>
    CSlot(T* target, R (T::*function)(A1))
        : CSlot(new CGenericEvent1<T, R, A1>(target, function),
                css::CSSObject<T>::GetSingletonPtr())
    {
        AttachTo(target);
    }
    template <class T, class R, class A1, class A2>
    CSlot(T* target, R (T::*function)(A1, A2))
        : CSlot(new CGenericEvent2<T, R, A1, A2>(target, function),
                css::CSSObject<T>::GetSingletonPtr())
    {
        AttachTo(target);
    }
    // A connection to a free function; it has no target and is never saved.
    template <class R, class A1, class A2>
    explicit CSlot(R (*function)(A1, A2)) : mEvent(new CSGenericEvent2<R, A1, A2>(function))
    {
    }
    // A copy of a registered prototype (null gives a connection without
    // event): the event is cloned, the connection is in no list yet.
    explicit CSlot(const CSlot* prototype);

    // Leaves the target's list and the signal, then deletes the event.
    ~CSlot();

    CSlot(const CSlot&) = delete;
    CSlot& operator=(const CSlot&) = delete;

    // Wrap the values and call the event; a call whose number of arguments
    // the event does not take does nothing.
    void Call();
    void Call(int a1);
    void Call(int a1, int a2);

    // Owned; null only for a copy of a null prototype.
    CGenericEventBase* GetEvent() const { return mEvent.get(); }
    // The signal that holds the connection, null while unconnected.
    CSignal* GetSignal() const { return mSignal; }
    // The list the connection was added to, null while in none.
    CSlotList* GetList() const { return mList; }
    bool IsSerialisable() const { return mSerialisable; }
    void SetSerialisable(bool serialisable) { mSerialisable = serialisable; }

    // Points the event at target and adds the connection to targets, the
    // target's own list, which then deletes it with the target.
    void BindTo(ICCSSObject* target, CSlotList& targets);

private:
    friend class CSignal;
    friend class CSlotList;

    template <class T>
    CSlot(CGenericEventBase* event, const css::CSSObject<T>* meta)
        : mEvent(event), mSerialisable(meta->serialisable)
    {
    }

    template <class T>
    void AttachTo(T* target)
    {
        if (target != nullptr) {
            target->slots.Add(this);
            mTargetList = &target->slots;
        }
    }

    std::unique_ptr<CGenericEventBase> mEvent;
    CSlotList* mTargetList = nullptr;  // the target's list; not owned
    CSlotList* mList = nullptr;        // the list that holds it; not owned
    CSignal* mSignal = nullptr;        // not owned
    bool mSerialisable = false;
};

}  // namespace velk

#endif
