// CButtonWidget: a picture that plays the mouse-state animations
// "mouse_over", "mouse_out", "mouse_button_down" and "mouse_button_up" (an
// animated sprite turns them into animations; other sprites ignore them)
// and tells its owner through signals:
//
//     click         a click button pressed and released without leaving
//     doubleClick   two presses of a double-click button < 300 ms apart
//     drag (dx, dy) while dragged: the move that keeps the button's corner
//                   at the pointer plus the offset of the press
//
// A drag holds the mouse capture from the press to the release. Leaving the
// button cancels a click and a pending double click. Owned by its parent.
#ifndef VELK_UI_BUTTONWIDGET_H
#define VELK_UI_BUTTONWIDGET_H

#include <string>

#include "velk/ui/widget.h"
#include "velk/utils/signalslot/signal.h"
#include "velk/utils/timer/timer.h"

namespace velk::ui {

class CButtonWidget : public CWidget
{
public:
    // The longest gap, exclusive, between the presses of a double click.
    static constexpr unsigned kDoubleClickMs = 300;

    CButtonWidget();
    CButtonWidget(CWidget* parent, CRect<int> rect, bool relative, std::string name,
                  std::string spriteFile);

    void OnMouseEvent(CMouseEvent& event) override;

    void SetDoubleClickable(bool on) { mDoubleClickable = on; }
    void SetDraggable(bool on) { mDraggable = on; }

    CSignal click;
    CSignal drag;  // (dx, dy)
    CSignal doubleClick;

private:
    void Play(const std::string& animation);
    void OnButtonDown(const CMouseEvent& event);
    void OnButtonUp(const CMouseEvent& event);

    int mClickButtons = 1;
    bool mPressed = false;
    bool mDoubleClickable = true;
    int mDoubleClickButtons = 1;
    CTimer mDoubleClickTimer;  // on the global clock
    bool mArmed = false;
    bool mDraggable = true;
    int mDragButtons = 1;
    bool mDragging = false;
    int mDragOffsetX = 0;
    int mDragOffsetY = 0;
};

}  // namespace velk::ui

#endif
