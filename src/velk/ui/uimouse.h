// The mouse as the widgets see it: position, held buttons and the cursor.
// The ui task supplies the one implementation and puts it into every mouse
// event it makes; events made elsewhere may carry none.
#ifndef VELK_UI_UIMOUSE_H
#define VELK_UI_UIMOUSE_H

#include "velk/utils/rect/rect.h"

namespace velk::ui {

// The cursor types of the event task that the widgets use.
enum CursorType
{
    kCursorArrow = 1,
    kCursorTextBeam = 3,
    kCursorResizeHorizontal = 6,
    kCursorResizeVertical = 7,
    kCursorResizeFalling = 8,  // top left to bottom right
    kCursorResizeRising = 9,   // top right to bottom left
};

class IMouse
{
public:
    virtual ~IMouse() = default;
    virtual CPoint<int> GetPosition() = 0;
    // The position before the last move minus the last position.
    virtual CPoint<int> GetDelta() = 0;
    // The held-button mask.
    virtual int GetButtons() = 0;
    virtual void HideCursor() = 0;
    virtual void ShowCursor() = 0;
    // A cursor type of the event task (see CursorType).
    virtual void SetCursor(int type) = 0;
};

// Told every key that goes down and up.
class IKeyboard
{
public:
    virtual ~IKeyboard() = default;
    virtual void OnKeyDown(int key) = 0;
    virtual void OnKeyUp(int key) = 0;
};

}  // namespace velk::ui

#endif
