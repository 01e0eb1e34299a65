// The meeting point of the platform's window and input events and the engine
// objects that consume them. Producers call one Fire operation per event; the
// bridge fans it out to the registered listeners of that kind, and forwards
// cursor requests to whatever plays the mouse hardware.
//
// Listeners of one kind are called in ascending order of their addresses, not
// in registration order; resize handlers are called in list order. Any
// listener may add or remove listeners (itself included) while it is being
// called: one removed before its turn is skipped, one added hears from the
// next event on. Only the main thread calls the bridge.
#ifndef VELK_UTILS_EVENTBRIDGE_EVENTBRIDGE_H
#define VELK_UTILS_EVENTBRIDGE_EVENTBRIDGE_H

#include <list>
#include <memory>
#include <set>
#include <type_traits>

#include "velk/designpatterns/singleton.h"
#include "velk/utils/eventbridge/keyboardlistener.h"
#include "velk/utils/eventbridge/mousehardware.h"
#include "velk/utils/eventbridge/mouselistener.h"
#include "velk/utils/eventbridge/windowlistener.h"
#include "velk/utils/rect/rect.h"

namespace velk {

class CEventBridge : public CStaticSingleton<CEventBridge>
{
public:
    class CEventResizeBase
    {
    public:
        virtual ~CEventResizeBase() = default;
        virtual void OnResize(int width, int height) = 0;
    };

    // Forwards a resize to a T it does not own: a rectangle takes the new
    // width and height (x and y stay); any other T gets OnResize(w, h).
    template <class T>
    class CEventResize : public CEventResizeBase
    {
    public:
        explicit CEventResize(T* object) : mObject(object) {}

        void OnResize(int width, int height) override
        {
            if constexpr (std::is_same_v<T, CRect<int>>) {
                mObject->w = width;
                mObject->h = height;
            } else {
                mObject->OnResize(width, height);
            }
        }

    private:
        T* mObject;  // not owned
    };

    CEventBridge() = default;
    // Deletes the resize handlers; listeners and hardware are not touched.
    ~CEventBridge() override;

    CEventBridge(const CEventBridge&) = delete;
    CEventBridge& operator=(const CEventBridge&) = delete;

    // Registration. Nothing is owned: a listener must stay alive until it is
    // removed (the listener interfaces remove themselves when destroyed). A
    // window listener also gets a resize entry at the end of the resize list;
    // registered twice it has two entries and is resized twice per event.
    // Removing what is not registered does nothing.
    void AddWindowListener(IWindowListener* listener);
    // Removes every resize entry of the listener, then the listener.
    void RemoveWindowListener(IWindowListener* listener);
    void AddKeyboardListener(IKeyboardListener* listener);
    void RemoveKeyboardListener(IKeyboardListener* listener);
    void AddMouseListener(IMouseListener* listener);
    void RemoveMouseListener(IMouseListener* listener);

    // Resize handlers for any object, keyed by its address; the object must
    // outlive its entry. AddResizeListenerFirst puts the entry at the front
    // (reserved for the window task, which must set the video mode before
    // anyone else sees the new size).
    template <class T>
    void AddResizeListener(T* object)
    {
        AddResizeEntry(object, std::make_unique<CEventResize<T>>(object), false);
    }
    template <class T>
    void AddResizeListenerFirst(T* object)
    {
        AddResizeEntry(object, std::make_unique<CEventResize<T>>(object), true);
    }
    // Removes every entry made for the object.
    template <class T>
    void RemoveResizeListener(T* object)
    {
        RemoveResizeEntries(object);
    }

    // The hardware is not owned; clear it before it dies.
    void SetMouseHardware(IMouseHardware* hardware) { mMouseHardware = hardware; }
    void ClearMouseHardware() { mMouseHardware = nullptr; }

    // Cursor requests; nothing happens while no hardware is set.
    void ShowCursor();
    void HideCursor();
    void SetCursor(int type);
    void CaptureInput(bool on);

    // Each listener first gets the event's character (SetUnicodeChar), then
    // the key.
    void FireKeyDown(int key, char c);
    void FireKeyUp(int key, char c);
    // Each listener gets OnMouseMove(x, y), then OnMouseMoveRelative(dx, dy),
    // before the next listener is served.
    void FireMouseMove(int x, int y, int dx, int dy);
    void FireMouseButtonDown(int mask);
    void FireMouseButtonUp(int mask);
    void FireWindowFocus(bool gained);
    // Stores the size as the last size, then calls every resize handler.
    void OnResize(int width, int height);

    // The size of the most recent resize; 0 until the first.
    int GetLastWidth() const { return mLastWidth; }
    int GetLastHeight() const { return mLastHeight; }

private:
    struct CResizeEntry
    {
        const void* key;  // address of the object the entry was made for
        unsigned long serial;  // tells entries apart during a fan-out
        // Shared only so that a handler removed from inside its own call
        // lives until the call returns.
        std::shared_ptr<CEventResizeBase> handler;
    };

    void AddResizeEntry(const void* key, std::unique_ptr<CEventResizeBase> handler, bool first);
    void RemoveResizeEntries(const void* key);

    std::list<CResizeEntry> mResizeHandlers;
    unsigned long mNextResizeSerial = 0;
    int mLastWidth = 0;
    int mLastHeight = 0;
    std::set<IWindowListener*> mWindowListeners;
    std::set<IKeyboardListener*> mKeyboardListeners;
    std::set<IMouseListener*> mMouseListeners;
    IMouseHardware* mMouseHardware = nullptr;  // not owned
};

}  // namespace velk

#endif
