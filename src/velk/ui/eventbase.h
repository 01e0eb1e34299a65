// The receiver interface of the toolkit and the process-wide ui state: the
// focused widget, the widget the pointer is over, the object that gets the
// keyboard, and the mouse-capture list. None of it is owned; every receiver
// takes itself out of the capture list and the keyboard focus as it dies,
// and a widget clears the focused and mouse-over widget when it is one.
#ifndef VELK_UI_EVENTBASE_H
#define VELK_UI_EVENTBASE_H

#include "velk/ui/uievent.h"

namespace velk::ui {

class CWidget;

class IEventBase
{
public:
    IEventBase() = default;
    // Leaves the capture list and releases the keyboard focus when held.
    virtual ~IEventBase();

    IEventBase(const IEventBase&) = delete;
    IEventBase& operator=(const IEventBase&) = delete;

    // The entry point for every event.
    virtual void OnEvent(IEvent& event) = 0;
    virtual void OnMouseEvent(CMouseEvent& event) { (void)event; }
    virtual void OnKeyboardEvent(CKeyboardEvent& event) { (void)event; }
    virtual void OnFocusEvent(CFocusEvent& event) { (void)event; }
};

// Keyboard-focus object := widget, then focused widget := widget.
void SetFocusedWidget(CWidget* widget);
CWidget* GetFocusedWidget();
void SetKeyboardFocus(IEventBase* object);
// Whether object gets the keyboard; HasKeyboardFocus(nullptr) is true while
// nobody does.
bool HasKeyboardFocus(const IEventBase* object);
// Clears the keyboard focus when object holds it.
void ReleaseKeyboardFocus(const IEventBase* object);
// The keyboard-focus object's OnKeyboardEvent; nothing without one.
void SendKeyboardEventToFocus(CKeyboardEvent& event);

// The widget that received the last routed mouse event, or null.
CWidget* GetMouseOverWidget();
void SetMouseOverWidget(CWidget* widget);

// The capture list: no duplicates, in the order of capture.
void AddMouseCapture(IEventBase* object);
void RemoveMouseCapture(const IEventBase* object);
bool HasMouseCapture(const IEventBase* object);
// Every capturing object, in list order, gets OnMouseEvent; an object may
// remove itself (or others) from the list during its call.
void SendToMouseCapture(CMouseEvent& event);

}  // namespace velk::ui

#endif
