// Button clicks, double clicks and drags.
#include "velk/ui/buttonwidget.h"

#include <utility>

#include "velk/ui/gfxhandler.h"

namespace velk::ui {

CButtonWidget::CButtonWidget()
{
    SetLayoutMode(kLayoutCentre);
}

CButtonWidget::CButtonWidget(CWidget* parent, CRect<int> rect, bool relative, std::string name,
                             std::string spriteFile)
    : CWidget(parent, rect, relative, std::move(name), std::move(spriteFile))
{
    SetLayoutMode(kLayoutCentre);
}

// The sprite handler ignores an empty sprite pointer, so a button without a picture goes through
// the same calls and still emits its signals.
void CButtonWidget::Play(const std::string& animation)
{
    CSpriteHandler::GetSingletonPtr()->PlayAnimation(GetSprite(), animation);
}

void CButtonWidget::OnMouseEvent(CMouseEvent& event)
{
    switch (event.type) {
    case kEventMouseMove:
        if (mDragging) {
            const CRect<int> rect = GetRect();
            // With the corner at 100 and a press at 110 the offset is -10; a move to 115 gives -10
            // + 115 - 100 = 5. The rect is read afresh on each move, so once a slot has moved the
            // button by 5, the same pointer position gives 0.
            drag.Emit(mDragOffsetX + event.x - rect.x, mDragOffsetY + event.y - rect.y);
        }
        break;
    case kEventMouseOut:
        Play("mouse_out");
        // Only the click and the armed double click end here. mDragging stays set, because the
        // pointer may leave the button in the middle of a drag.
        mPressed = false;
        mArmed = false;
        break;
    case kEventMouseOver:
        Play("mouse_over");
        break;
    case kEventMouseButtonDown:
        OnButtonDown(event);
        break;
    case kEventMouseButtonUp:
        OnButtonUp(event);
        break;
    default:
        break;
    }
}

void CButtonWidget::OnButtonDown(const CMouseEvent& event)
{
    if (event.buttons & mClickButtons) {
        Play("mouse_button_down");
        mPressed = true;
    }
    if (mDraggable && (event.buttons & mDragButtons)) {
        mDragging = true;
        mDragOffsetX = GetRect().x - event.x;
        mDragOffsetY = GetRect().y - event.y;
        // The capture keeps moves and the release coming while the pointer is outside the button;
        // without it a quick drag would lose them.
        AddMouseCapture(this);
    }
    if (mDoubleClickable && (event.buttons & mDoubleClickButtons)) {
        if (mArmed) {
            // The second press uses up the arm whether or not it was in time: 299 ms emits, 300 ms
            // does not, and the next press starts a new pair.
            mArmed = false;
            if (mDoubleClickTimer.GetTime() < kDoubleClickMs)
                doubleClick.Emit();
        } else {
            mDoubleClickTimer.Reset();
            mDoubleClickTimer.Resume();
            mArmed = true;
        }
    }
}

void CButtonWidget::OnButtonUp(const CMouseEvent& event)
{
    // Worked out before mPressed is cleared below, since the signal goes out only after that.
    const bool clicked = mPressed && (event.buttons & mClickButtons);
    if (clicked)
        Play("mouse_button_up");
    if (mDraggable && (event.buttons & mDragButtons)) {
        mDragging = false;
        RemoveMouseCapture(this);
    }
    mPressed = false;
    // Emitted once the button is done with the release, so that a slot may
    // delete the button.
    if (clicked)
        click.Emit();
}

}  // namespace velk::ui
