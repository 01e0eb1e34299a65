// Receives mouse motion and buttons from the event bridge. Positions are
// absolute window coordinates; buttons are masks: 1 left, 2 middle, 4 right,
// 8 wheel up, 16 wheel down.
#ifndef VELK_UTILS_EVENTBRIDGE_MOUSELISTENER_H
#define VELK_UTILS_EVENTBRIDGE_MOUSELISTENER_H

namespace velk {

class IMouseListener
{
public:
    // Unregisters from the event bridge (creating the bridge if need be).
    virtual ~IMouseListener();

    virtual void OnMouseMove(int x, int y) = 0;
    // The same motion as the OnMouseMove just before, as a step.
    virtual void OnMouseMoveRelative(int dx, int dy);
    virtual void OnMouseButtonDown(int mask) = 0;
    virtual void OnMouseButtonUp(int mask) = 0;
};

}  // namespace velk

#endif
