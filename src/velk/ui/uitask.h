// The "ui" task: feeds the platform's input to the widget toolkit. It
// listens to the event bridge for keys, mouse motion and buttons and window
// resizes, makes ui events of them for the desktop, keeps the desktop as
// large as the window and runs its key repeat on every pass. Among the
// keyboard's key events (priority 5) it consumes every key while a widget
// holds the keyboard focus, so bindings of priority 5 or more do not run
// while someone types into a widget.
//
//     starttask("ui", "ui", 10)     before the first widget is made
//
// Exit deletes the desktop and every widget on it. The key event stays in
// the keyboard's list for the rest of the run (the keyboard has no removal):
// a ui task must not be destroyed before the keyboard.
#ifndef VELK_UI_UITASK_H
#define VELK_UI_UITASK_H

#include "velk/platform/keyevent.h"
#include "velk/tasks/task.h"
#include "velk/ui/uievent.h"
#include "velk/ui/uimouse.h"
#include "velk/utils/eventbridge/keyboardlistener.h"
#include "velk/utils/eventbridge/mouselistener.h"
#include "velk/utils/eventbridge/windowlistener.h"

namespace velk {

// The widgets' view of the mouse: the held buttons and the last two
// positions as the ui task saw them; cursor requests go through the event
// bridge to the mouse hardware.
class CVelkToUiMouse : public ui::IMouse
{
public:
    CPoint<int> GetPosition() override { return CPoint<int>(x, y); }
    CPoint<int> GetDelta() override { return CPoint<int>(previousX - x, previousY - y); }
    int GetButtons() override { return buttons; }
    void HideCursor() override;
    void ShowCursor() override;
    void SetCursor(int type) override;

    int buttons = 0;
    int x = 0;
    int y = 0;
    int previousX = 0;
    int previousY = 0;
};

// The widgets' view of the keyboard; told every key, does nothing with it.
class CVelkToUiKeyboard : public ui::IKeyboard
{
public:
    void OnKeyDown(int key) override { (void)key; }
    void OnKeyUp(int key) override { (void)key; }
};

namespace detail {

// The key listener's press and release under names of their own: the key
// event base has operations of the same names that must keep their
// defaults.
class CUiKeyboardListener : public IKeyboardListener
{
public:
    void OnKeyDown(int key) final { OnKeyPressed(key); }
    void OnKeyUp(int key) final { OnKeyReleased(key); }

protected:
    virtual void OnKeyPressed(int key) = 0;
    virtual void OnKeyReleased(int key) = 0;
};

}  // namespace detail

class CUiTask : public CTask,
                public detail::CUiKeyboardListener,
                public IMouseListener,
                public IWindowListener,
                public IKeyEvent
{
public:
    CUiTask();
    // Deletes the adapters and leaves the event bridge.
    ~CUiTask() override;

    // Listens to the bridge, joins the keyboard's key events at priority 5
    // and sizes the desktop to the window; true.
    bool Init() override;
    // The desktop's key repeat.
    void Update() override;
    // Deletes the desktop and its widgets.
    void Exit() override;

    // Mouse listener: moves carry every held button, button events the one
    // that changed, at the last position seen.
    void OnMouseMove(int x, int y) override;
    void OnMouseMoveRelative(int dx, int dy) override;
    void OnMouseButtonDown(int mask) override;
    void OnMouseButtonUp(int mask) override;
    // Window listener: the desktop takes the size.
    void OnResize(int width, int height) override;
    void OnFocus(bool gained) override;

    // Key event: does nothing with a key but consumes it while some object
    // holds the keyboard focus.
    void Fire(int key) override;
    bool WantsKeyDown() const override { return true; }
    bool WantsKeyUp() const override { return true; }
    bool ConsumesKey() const override { return IsBlockingKeys(); }
    bool IsBlockingKeys() const;

    CVelkToUiMouse* GetMouse() const { return mMouse; }

protected:
    void OnKeyPressed(int key) override;
    void OnKeyReleased(int key) override;

private:
    void SendMouseEvent(int type, int buttons);
    // Gives the event to the desktop; an Exit during it deletes the desktop
    // after it.
    void Dispatch(ui::IEvent& event);

    CVelkToUiMouse* mMouse;        // owned
    CVelkToUiKeyboard* mKeyboard;  // owned
    int mDispatching = 0;          // events the desktop is handling now
    bool mExitPending = false;     // Exit came during one of them
};

}  // namespace velk

#endif
