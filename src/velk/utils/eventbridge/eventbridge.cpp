// Fan-out of platform events and the listener interfaces' unregistration.
#include "velk/utils/eventbridge/eventbridge.h"

#include <algorithm>
#include <vector>

namespace velk {

namespace {

// Calls call(listener) for every listener registered when the walk starts,
// in ascending address order, skipping any that was removed meanwhile.
template <class L, class F>
void ForEachRegistered(const std::set<L*>& listeners, F call)
{
    // The copy keeps the walk valid when a call inserts or erases, since erasing the element a set
    // iterator stands on invalidates that iterator. A listener added by a call is not in the copy
    // and so waits for the next event.
    const std::vector<L*> snapshot(listeners.begin(), listeners.end());
    for (L* listener : snapshot) {
        // The live set is asked by address alone, so a listener removed and destroyed by an
        // earlier call is never dereferenced. One removed and added again before its turn is still
        // called.
        if (listeners.count(listener) != 0)
            call(listener);
    }
}

}  // namespace

IWindowListener::~IWindowListener()
{
    // Here this is the same IWindowListener address that AddWindowListener stored, both in the set
    // and as the resize key, so one call clears both registrations.
    CEventBridge::GetSingletonPtr()->RemoveWindowListener(this);
}

IKeyboardListener::~IKeyboardListener()
{
    CEventBridge::GetSingletonPtr()->RemoveKeyboardListener(this);
}

IMouseListener::~IMouseListener()
{
    CEventBridge::GetSingletonPtr()->RemoveMouseListener(this);
}

void IMouseListener::OnMouseMoveRelative(int, int) {}

CEventBridge::~CEventBridge() = default;

void CEventBridge::AddWindowListener(IWindowListener* listener)
{
    AddResizeListener(listener);
    mWindowListeners.insert(listener);
}

void CEventBridge::RemoveWindowListener(IWindowListener* listener)
{
    RemoveResizeListener(listener);
    mWindowListeners.erase(listener);
}

void CEventBridge::AddKeyboardListener(IKeyboardListener* listener)
{
    mKeyboardListeners.insert(listener);
}

void CEventBridge::RemoveKeyboardListener(IKeyboardListener* listener)
{
    mKeyboardListeners.erase(listener);
}

void CEventBridge::AddMouseListener(IMouseListener* listener)
{
    mMouseListeners.insert(listener);
}

void CEventBridge::RemoveMouseListener(IMouseListener* listener)
{
    mMouseListeners.erase(listener);
}

void CEventBridge::AddResizeEntry(const void* key, std::unique_ptr<CEventResizeBase> handler,
                                  bool first)
{
    // Serials follow the order of registration, not the place in the list: two entries added at
    // the back and then one at the front stand as 2, 0, 1.
    CResizeEntry entry{key, mNextResizeSerial++, std::move(handler)};
    if (first)
        mResizeHandlers.push_front(std::move(entry));
    else
        mResizeHandlers.push_back(std::move(entry));
}

void CEventBridge::RemoveResizeEntries(const void* key)
{
    mResizeHandlers.remove_if([key](const CResizeEntry& entry) { return entry.key == key; });
}

void CEventBridge::ShowCursor()
{
    if (mMouseHardware != nullptr)
        mMouseHardware->ShowCursor();
}

void CEventBridge::HideCursor()
{
    if (mMouseHardware != nullptr)
        mMouseHardware->HideCursor();
}

void CEventBridge::SetCursor(int type)
{
    if (mMouseHardware != nullptr)
        mMouseHardware->SetCursor(type);
}

void CEventBridge::CaptureInput(bool on)
{
    if (mMouseHardware != nullptr)
        mMouseHardware->GrabInput(on);
}

void CEventBridge::FireKeyDown(int key, char c)
{
    ForEachRegistered(mKeyboardListeners, [&](IKeyboardListener* listener) {
        listener->SetUnicodeChar(c);
        listener->OnKeyDown(key);
    });
}

void CEventBridge::FireKeyUp(int key, char c)
{
    ForEachRegistered(mKeyboardListeners, [&](IKeyboardListener* listener) {
        listener->SetUnicodeChar(c);
        listener->OnKeyUp(key);
    });
}

void CEventBridge::FireMouseMove(int x, int y, int dx, int dy)
{
    ForEachRegistered(mMouseListeners, [&](IMouseListener* listener) {
        listener->OnMouseMove(x, y);
        // OnMouseMove may have removed or even destroyed the listener, and ForEachRegistered
        // checks only before the first of the two calls.
        if (mMouseListeners.count(listener) != 0)
            listener->OnMouseMoveRelative(dx, dy);
    });
}

void CEventBridge::FireMouseButtonDown(int mask)
{
    ForEachRegistered(mMouseListeners,
                      [mask](IMouseListener* listener) { listener->OnMouseButtonDown(mask); });
}

void CEventBridge::FireMouseButtonUp(int mask)
{
    ForEachRegistered(mMouseListeners,
                      [mask](IMouseListener* listener) { listener->OnMouseButtonUp(mask); });
}

void CEventBridge::FireWindowFocus(bool gained)
{
    ForEachRegistered(mWindowListeners,
                      [gained](IWindowListener* listener) { listener->OnFocus(gained); });
}

void CEventBridge::OnResize(int width, int height)
{
    // Stored before the walk, so a handler that asks GetLastWidth or GetLastHeight already sees
    // the new size.
    mLastWidth = width;
    mLastHeight = height;

    // Serials stay meaningful when entries are erased, where saved iterators would dangle. With
    // entries 0, 1 and 2, if handler 0 removes 1 and appends 3, this event reaches 0 and 2 only.
    std::vector<unsigned long> snapshot;
    for (const CResizeEntry& entry : mResizeHandlers)
        snapshot.push_back(entry.serial);
    for (unsigned long serial : snapshot) {
        // The search goes by serial, not key: an object removed and registered again during the
        // walk has its old key but a new serial, so it is not called for this event.
        auto entry = std::find_if(mResizeHandlers.begin(), mResizeHandlers.end(),
                                  [serial](const CResizeEntry& e) { return e.serial == serial; });
        if (entry == mResizeHandlers.end())
            continue;
        // This second owner keeps the forwarding handler alive if its own call erases the entry.
        // It does not extend the life of the object the handler forwards to.
        const std::shared_ptr<CEventResizeBase> handler = entry->handler;
        handler->OnResize(width, height);
    }
}

}  // namespace velk
