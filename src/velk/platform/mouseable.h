// Objects that the mouse singleton (mouse.h) serves: hit-tested by their
// rectangle as mouseables, or told every event as its mouse listeners.
// Button masks: 1 left, 2 middle, 4 right, 8 wheel up, 16 wheel down.
#ifndef VELK_PLATFORM_MOUSEABLE_H
#define VELK_PLATFORM_MOUSEABLE_H

#include "velk/utils/rect/rect.h"

namespace velk {

class IMouseable
{
public:
    // Removes every registration of the object from the mouse singleton
    // (creating the singleton if need be), so it is never called again.
    virtual ~IMouseable();

    virtual void OnMouseMove(int x, int y) = 0;
    virtual void OnMouseMoveRelative(int dx, int dy) = 0;
    // The pointer has left this object; x, y is the new position.
    virtual void OnMouseOut(int x, int y) = 0;
    virtual void OnMouseButtonDown(int mask) = 0;
    virtual void OnMouseButtonUp(int mask) = 0;
    // A blocking object hides the mouseables registered after it.
    virtual bool IsBlocking() = 0;
    // The hit area {x, y, w, h}; the right and bottom edges lie outside.
    virtual CRect<int> GetRect() = 0;
    // Not used by the mouse singleton.
    virtual int GetZ() = 0;
};

// The defaults: every notice ignored, not blocking, never hit, z 0.
class CMouseableImpl : public IMouseable
{
public:
    void OnMouseMove(int, int) override {}
    void OnMouseMoveRelative(int, int) override {}
    void OnMouseOut(int, int) override {}
    void OnMouseButtonDown(int) override {}
    void OnMouseButtonUp(int) override {}
    bool IsBlocking() override { return false; }
    CRect<int> GetRect() override { return CRect<int>(0, 0, 0, 0); }
    int GetZ() override { return 0; }
};

}  // namespace velk

#endif
