// Receives the window's resize and focus events from the event bridge.
#ifndef VELK_UTILS_EVENTBRIDGE_WINDOWLISTENER_H
#define VELK_UTILS_EVENTBRIDGE_WINDOWLISTENER_H

namespace velk {

class IWindowListener
{
public:
    // Unregisters from the event bridge (creating the bridge if need be).
    virtual ~IWindowListener();

    // The window's new client size in pixels.
    virtual void OnResize(int width, int height) = 0;
    // The window gained (true) or lost (false) the input focus.
    virtual void OnFocus(bool gained) = 0;
};

}  // namespace velk

#endif
