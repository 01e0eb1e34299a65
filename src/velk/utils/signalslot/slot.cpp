// One signal connection.
#include "velk/utils/signalslot/slot.h"

#include "velk/utils/signalslot/signal.h"

namespace velk {

CSlot::CSlot(const CSlot* prototype)
{
    if (prototype == nullptr)
        return;
    // The clone keeps the prototype's target too; BindTo sets the real one.
    if (prototype->mEvent != nullptr)
        mEvent.reset(prototype->mEvent->Clone());
    mSerialisable = prototype->mSerialisable;
}

CSlot::~CSlot()
{
    // An owner that is being destroyed clears its pointer here first, so null means there is
    // nothing to leave on that side.
    if (mSignal != nullptr)
        mSignal->Unlink(this);
    if (mTargetList != nullptr)
        mTargetList->Remove(this);
    // The two differ when the connection was later added to another list, since Add overwrites
    // mList but not mTargetList.
    if (mList != nullptr && mList != mTargetList)
        mList->Remove(this);
}

void CSlot::Call()
{
    if (mEvent != nullptr)
        mEvent->Call();
}

void CSlot::Call(int a1)
{
    const CAnyContainer first(a1);
    if (mEvent != nullptr)
        mEvent->Call(first);
}

void CSlot::Call(int a1, int a2)
{
    const CAnyContainer first(a1);
    const CAnyContainer second(a2);
    if (mEvent != nullptr)
        mEvent->Call(first, second);
}

void CSlot::BindTo(ICCSSObject* target, CSlotList& targets)
{
    if (mEvent != nullptr)
        mEvent->SetObject(target);
    targets.Add(this);
    mTargetList = &targets;
}

}  // namespace velk
