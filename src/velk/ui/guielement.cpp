// Dragging a wrapped sprite with the mouse singleton.
#include "velk/ui/guielement.h"

#include "velk/platform/mouse.h"

namespace velk::k4gui {

namespace {

// Turns mouse events into positions for the wrapped sprite. A left press stores the visual's
// position minus the pointer's and adds the element as a mouse listener. While the drag lasts, a
// move adds that offset to the pointer, and the left release ends the listening. Depth and
// rectangle queries are passed on to the visual.
constexpr int kLeftButton = 1;

}  // namespace

CGuiElement::CGuiElement(CSprite* visual) : mVisual(visual)
{
    CMouse::GetSingletonPtr()->AddMouseable(this);
}

CGuiElement::~CGuiElement()
{
    CMouse::GetSingletonPtr()->RemoveMouseable(this);
    delete mVisual;
}

int CGuiElement::GetZ() const
{
    return mVisual == nullptr ? 0 : mVisual->GetZ();
}

CRect<int> CGuiElement::GetRect() const
{
    return mVisual == nullptr ? CRect<int>(0, 0, 0, 0) : mVisual->GetRect();
}

CRect<int> CGuiElement::GetRect()
{
    // The cast selects the const overload; a plain call would resolve to this same method and
    // recurse forever.
    return static_cast<const CGuiElement*>(this)->GetRect();
}

int CGuiElement::GetZ()
{
    return static_cast<const CGuiElement*>(this)->GetZ();
}

void CGuiElement::OnMouseButtonDown(int mask)
{
    if (!mDraggable || mask != kLeftButton || mVisual == nullptr)
        return;
    CMouse* mouse = CMouse::GetSingletonPtr();
    mDragging = true;
    // With the visual at x 100 and the pointer at 130 the offset is -30, so a move to 150 puts the
    // visual at 120.
    mDragOffsetX = mVisual->GetX() - mouse->GetX();
    mDragOffsetY = mVisual->GetY() - mouse->GetY();
    mouse->AddMouseListener(this);
}

void CGuiElement::OnMouseMove(int x, int y)
{
    if (mDragging && mVisual != nullptr)
        mVisual->SetPosition(x + mDragOffsetX, y + mDragOffsetY);
}

void CGuiElement::OnMouseButtonUp(int mask)
{
    if (!mDraggable || mask != kLeftButton)
        return;
    mDragging = false;
    CMouse::GetSingletonPtr()->RemoveMouseListener(this);
}

}  // namespace velk::k4gui
