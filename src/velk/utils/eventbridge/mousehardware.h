// What plays the mouse hardware (the platform's event task): the event bridge
// forwards cursor requests to it, so engine code never calls the platform.
#ifndef VELK_UTILS_EVENTBRIDGE_MOUSEHARDWARE_H
#define VELK_UTILS_EVENTBRIDGE_MOUSEHARDWARE_H

namespace velk {

class IMouseHardware
{
public:
    virtual ~IMouseHardware() = default;

    virtual void ShowCursor() = 0;
    virtual void HideCursor() = 0;
    // Cursor types 0 to 9.
    virtual void SetCursor(int type) = 0;
    // Keeps the pointer and keyboard inside the window while on.
    virtual void GrabInput(bool on) = 0;
};

}  // namespace velk

#endif
