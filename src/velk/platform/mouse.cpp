// The mouse singleton's walks over its listeners and hit-tested mouseables.
#include "velk/platform/mouse.h"

#include <algorithm>

#include "velk/utils/eventbridge/eventbridge.h"

namespace velk {

namespace {

// Erases the first match and leaves later duplicates in place, so an object added twice needs two
// removals. The end() check matters because erasing the end iterator is undefined.
void EraseFirst(std::vector<IMouseable*>& list, IMouseable* object)
{
    const auto found = std::find(list.begin(), list.end(), object);
    if (found != list.end())
        list.erase(found);
}

void EraseAll(std::vector<IMouseable*>& list, IMouseable* object)
{
    list.erase(std::remove(list.begin(), list.end(), object), list.end());
}

bool Contains(const std::vector<IMouseable*>& list, IMouseable* object)
{
    return std::find(list.begin(), list.end(), object) != list.end();
}

}  // namespace

// Runs after the derived part of the object is gone, so ForgetMouseable may only compare the
// pointer; a call to one of the pure virtual methods from there would have no implementation to
// reach.
IMouseable::~IMouseable()
{
    CMouse::GetSingletonPtr()->ForgetMouseable(this);
}

CMouse::CMouse()
{
    CEventBridge::GetSingletonPtr()->AddMouseListener(this);
}

CMouse::~CMouse() = default;

void CMouse::AddMouseable(IMouseable* object)
{
    mMouseables.push_back(object);
}

void CMouse::AddMouseListener(IMouseable* object)
{
    mListeners.push_back(object);
}

void CMouse::RemoveMouseListener(IMouseable* object)
{
    EraseFirst(mListeners, object);
}

void CMouse::RemoveMouseable(IMouseable* object)
{
    EraseFirst(mMouseables, object);
    RemoveMouseListener(object);
    if (mPressed == object)
        mPressed = nullptr;
    if (mOver == object)
        mOver = nullptr;
    if (mCurrent == object)
        mCurrent = nullptr;
}

// EraseAll clears the duplicates that RemoveMouseable would leave behind. The final call then
// finds nothing in the lists and is there to clear mPressed, mOver and mCurrent.
void CMouse::ForgetMouseable(IMouseable* object)
{
    EraseAll(mMouseables, object);
    EraseAll(mListeners, object);
    RemoveMouseable(object);
}

void CMouse::HideCursor()
{
    CEventBridge::GetSingletonPtr()->HideCursor();
}

void CMouse::ShowCursor()
{
    CEventBridge::GetSingletonPtr()->ShowCursor();
}

bool CMouse::IsMouseable(IMouseable* object) const
{
    return Contains(mMouseables, object);
}

bool CMouse::IsListener(IMouseable* object) const
{
    return Contains(mListeners, object);
}

void CMouse::OnMouseMove(int x, int y)
{
    // Every walk goes over a snapshot and skips what left meanwhile.
    const std::vector<IMouseable*> listeners = mListeners;
    // The snapshot keeps the iteration valid when a handler changes mListeners. The lookup in the
    // live list comes before the call because a removed pointer may already be dangling. A
    // listener added during the walk first hears the next event.
    for (IMouseable* listener : listeners) {
        if (IsListener(listener))
            listener->OnMouseMove(x, y);
    }

    IMouseable* endedAt = nullptr;
    const std::vector<IMouseable*> mouseables = mMouseables;
    for (IMouseable* object : mouseables) {
        // Membership is tested first so that GetRect is not called on an object that an earlier
        // handler destroyed.
        if (!IsMouseable(object) || !IsPointInsideRect(object->GetRect(), x, y))
            continue;
        object->OnMouseMove(x, y);
        // The move handler may have removed or destroyed the object, so membership is checked
        // again before IsBlocking. With A not blocking and B and C blocking, registered in that
        // order and all under the pointer, A and B get the move, endedAt becomes B and C hears
        // nothing.
        if (IsMouseable(object) && object->IsBlocking()) {
            endedAt = object;
            break;
        }
    }

    // Only a blocking object can become mOver, so one that does not block gets no OnMouseOut. If B
    // was over and the walk now ends at nothing, B is told; if it ends at B again, nobody is.
    IMouseable* left = mOver != endedAt ? mOver : nullptr;
    // Recorded first: a destroyed object is forgotten as over, also when it
    // is destroyed by the notice below.
    mOver = endedAt;
    if (left != nullptr)
        left->OnMouseOut(x, y);
    // Stored after all notices, so handlers called above still read the previous position through
    // GetX and GetY.
    mLastX = x;
    mLastY = y;
}

void CMouse::OnMouseMoveRelative(int dx, int dy)
{
    const std::vector<IMouseable*> listeners = mListeners;
    for (IMouseable* listener : listeners) {
        if (IsListener(listener))
            listener->OnMouseMoveRelative(dx, dy);
    }
}

template <class F>
void CMouse::WalkListenersForButton(F notify)
{
    const std::vector<IMouseable*> listeners = mListeners;
    for (IMouseable* listener : listeners) {
        if (!IsListener(listener))
            continue;
        mCurrent = listener;
        notify(listener);
        // RemoveMouseable clears mCurrent when the listener leaves that way or is destroyed. A
        // listener that only calls RemoveMouseListener on itself leaves mCurrent set, and the walk
        // goes on.
        if (mCurrent == nullptr)
            break;
    }
    mCurrent = nullptr;
}

void CMouse::OnMouseButtonDown(int mask)
{
    WalkListenersForButton([mask](IMouseable* listener) { listener->OnMouseButtonDown(mask); });

    const std::vector<IMouseable*> mouseables = mMouseables;
    for (IMouseable* object : mouseables) {
        if (!IsMouseable(object) || !IsPointInsideRect(object->GetRect(), mLastX, mLastY))
            continue;
        mCurrent = object;
        // Read before the handler runs, because the object may no longer exist afterwards.
        const bool blocking = object->IsBlocking();
        object->OnMouseButtonDown(mask);
        if (mCurrent == nullptr)
            return;  // destroyed inside its own handler
        mCurrent = nullptr;
        if (blocking) {
            mPressed = object;
            return;
        }
    }
}

void CMouse::OnMouseButtonUp(int mask)
{
    WalkListenersForButton([mask](IMouseable* listener) { listener->OnMouseButtonUp(mask); });

    bool pressedReceived = false;
    const std::vector<IMouseable*> mouseables = mMouseables;
    for (IMouseable* object : mouseables) {
        if (!IsMouseable(object) || !IsPointInsideRect(object->GetRect(), mLastX, mLastY))
            continue;
        object->OnMouseButtonUp(mask);
        if (!IsMouseable(object))
            continue;  // gone: it hides nothing any more
        // Noted only for objects that are still registered. If the pressed object was removed in
        // its handler, mPressed is already null and the block after the loop has nothing to send.
        pressedReceived = pressedReceived || object == mPressed;
        if (object->IsBlocking())
            break;
    }

    if (!pressedReceived && mPressed != nullptr) {
        // A release outside the pressed object.
        IMouseable* pressed = mPressed;
        // Cleared before the call, since the handler may destroy the object; the local copy is
        // what the call goes through.
        mPressed = nullptr;
        pressed->OnMouseButtonUp(mask);
    }
}

}  // namespace velk
