// The events of the widget toolkit. Every event carries its type; the three
// event classes add plain fields. The ui task makes them from platform input
// (mouse and keyboard), the desktop makes focus requests from left clicks.
#ifndef VELK_UI_UIEVENT_H
#define VELK_UI_UIEVENT_H

#include <cstdint>

namespace velk::ui {

class IMouse;

// The values of IEvent::type.
enum EventType
{
    kEventMouseMove = 1,
    kEventMouseOut = 2,   // the pointer left the widget that had it
    kEventMouseOver = 3,  // the pointer entered a widget
    kEventMouseButtonDown = 4,
    kEventMouseButtonUp = 5,
    kEventKeyDown = 6,
    kEventKeyUp = 7,
    kEventFocusGained = 8,  // also the request to take the focus
    kEventFocusLost = 9,
};

class IEvent
{
public:
    explicit IEvent(int eventType = 0) : type(eventType) {}
    virtual ~IEvent() = default;

    int type;
};

// Types 1 to 5.
class CMouseEvent : public IEvent
{
public:
    CMouseEvent(int eventType, int px, int py, int mask, IMouse* source)
        : IEvent(eventType), x(px), y(py), buttons(mask), mouse(source)
    {
    }
    // A copy of from's position, buttons and mouse with another type; without
    // from those are 0 and null.
    CMouseEvent(int eventType, const CMouseEvent* from)
        : IEvent(eventType),
          x(from ? from->x : 0),
          y(from ? from->y : 0),
          buttons(from ? from->buttons : 0),
          mouse(from ? from->mouse : nullptr)
    {
    }

    int x;        // screen pixels
    int y;
    int buttons;  // 1 left, 2 middle, 4 right, 8 wheel up, 16 wheel down
    IMouse* mouse;  // not owned; may be null
};

// Types 6 and 7.
class CKeyboardEvent : public IEvent
{
public:
    CKeyboardEvent(int eventType, int keySymbol, std::uint8_t typed)
        : IEvent(eventType), key(keySymbol), character(typed)
    {
    }

    int key;                 // an SDL 1.2 key symbol
    std::uint8_t character;  // the typed character; 0 when the key types none
};

// Types 8 and 9.
class CFocusEvent : public IEvent
{
public:
    CFocusEvent(int eventType, int px, int py) : IEvent(eventType), x(px), y(py) {}

    bool handled = false;  // set by whoever takes or already holds the focus
    int x;                 // the point asking for the focus; 0, 0 when lost
    int y;
};

}  // namespace velk::ui

#endif
