// Window parts, moving, edge resizing and maximising.
#include "velk/ui/windowwidget.h"

#include <algorithm>
#include <utility>

#include "velk/ui/buttonwidget.h"
#include "velk/ui/uimouse.h"
#include "velk/utils/signalslot/slot.h"

namespace velk::ui {

namespace {

// Builds a window from child widgets and turns mouse input into moving, resizing and maximising.
// Signals from the title bar and buttons call the window's own methods, while a press on the frame
// goes through OnMouseEvent, which picks the edges, captures the mouse and passes later moves to
// ResizeByEdges until the button is released. The edges and the pointer offset are fixed at the
// press and read on each move. Maximising saves the rect and turns edge resizing off; the second
// toggle puts both back.
constexpr int kEdgeBand = 3;
constexpr int kCornerBand = 20;

}  // namespace

CWindowWidget::CWindowWidget()
{
    CreateParts();
}

CWindowWidget::CWindowWidget(CWidget* parent, CRect<int> rect, bool relative, std::string name,
                             std::string backgroundFile)
    : CWidget(parent, rect, relative, std::move(name), std::move(backgroundFile))
{
    CreateParts();
}

void CWindowWidget::CreateParts()
{
    // A placeholder: the real place of each part comes from the expressions given to SetLayout.
    const CRect<int> unit(0, 0, 1, 1);
    mTitleBar = new CButtonWidget(this, unit, false, "", "data/gui/titlebar.gif");
    mTitleBar->SetLayout("parent.x + 2", "parent.y + 2", "parent.w - 4", "20");

    mMaximiseButton = new CButtonWidget(this, unit, false, "", "data/gui/maximize.gif");
    mMaximiseButton->SetLayout("parent.x + parent.w - 50", "parent.y + 2", "20", "20");
    mMaximiseButton->SetDraggable(false);
    mMaximiseButton->SetDoubleClickable(false);

    mCloseButton = new CButtonWidget(this, unit, false, "", "data/gui/close.gif");
    mCloseButton->SetLayout("parent.x + parent.w - 25", "parent.y + 2", "20", "20");
    mCloseButton->SetDoubleClickable(false);
    mCloseButton->SetDraggable(false);

    mTitleBar->click.Connect(new CSlot(this, &CWindowWidget::OnTitleClick));
    mTitleBar->drag.Connect(new CSlot(this, &CWindowWidget::OnTitleDrag));
    mTitleBar->doubleClick.Connect(new CSlot(this, &CWindowWidget::ToggleMaximize));
    mMaximiseButton->click.Connect(new CSlot(this, &CWindowWidget::ToggleMaximize));
    // Close just sets a flag, so the button is not destroyed while its own click signal is still
    // running.
    mCloseButton->click.Connect(new CSlot(this, &CWindowWidget::Close));

    mClient = new CWidget(this, unit, false, "", "");
    mClient->SetLayout("parent.x + 2", "parent.y + 22", "parent.w - 4", "parent.h - 24");

    SetLayoutMode(kLayoutKeep);
}

void CWindowWidget::OnTitleClick()
{
    BringToFront();
}

void CWindowWidget::OnTitleDrag(int dx, int dy)
{
    MoveBy(dx, dy);
}

void CWindowWidget::OnEvent(IEvent& event)
{
    // Raised first, so the window is already in front when the base class handles the press.
    if (event.type == kEventMouseButtonDown)
        BringToFront();
    CWidget::OnEvent(event);
}

void CWindowWidget::ToggleMaximize()
{
    mMaximised = !mMaximised;
    CWidget* parent = GetParent();
    if (mMaximised) {
        // Taken before MoveTo and Resize change the rect, as the second toggle restores from it.
        mSavedRect = GetRect();
        mResizable = false;
        SetLayoutMode(kLayoutScale);
        // Without a parent the flags and the layout mode still change, but the rect stays as it
        // is.
        if (parent != nullptr) {
            const CRect<int> area = parent->GetRect();
            MoveTo(area.x, area.y);
            Resize(area.w, area.h);
        }
    } else {
        mResizable = true;
        SetLayoutMode(kLayoutKeep);
        Resize(mSavedRect.w, mSavedRect.h);
        MoveTo(mSavedRect.x, mSavedRect.y);
    }
    // Comes last, so the layout is worked out with the new mode and rect.
    if (parent != nullptr)
        Relayout(parent->GetRect());
}

// --- edges ----------------------------------------------------------------

int CWindowWidget::GetResizeEdges(int px, int py) const
{
    const CRect<int> r = GetRect();
    if (!IsPointInsideRect(r, px, py))
        return 0;
    int flags = 0;
    if (px < r.x + kEdgeBand)
        flags = kEdgeLeft;
    // Both flags are kept when the window is under 6 pixels wide: with w = 5, a point 2 pixels in
    // lies in both bands.
    if (px >= r.x + r.w - kEdgeBand)
        flags = flags == kEdgeLeft ? kEdgeLeft | kEdgeRight : kEdgeRight;
    if (py < r.y + kEdgeBand)
        flags |= kEdgeTop;
    if (py >= r.y + r.h - kEdgeBand)
        flags |= kEdgeBottom;
    // The corner test only widens a hit on the edge band. In a window at (0, 0), the point (10,
    // 10) stops here with 0, while (1, 10) goes on to become left and top.
    if (flags == 0)
        return 0;
    if (px < r.x + kCornerBand)
        flags |= kEdgeLeft;
    if (px >= r.x + r.w - kCornerBand)
        flags |= kEdgeRight;
    if (py < r.y + kCornerBand)
        flags |= kEdgeTop;
    if (py >= r.y + r.h - kCornerBand)
        flags |= kEdgeBottom;
    return flags;
}

int CWindowWidget::GetResizeCursor(int px, int py) const
{
    // The cases match whole combinations. In a window under 40 pixels wide or high the corner
    // bands overlap, and three or four flags together take the default.
    switch (GetResizeEdges(px, py)) {
    case kEdgeLeft:
    case kEdgeRight:
        return kCursorResizeHorizontal;
    case kEdgeTop:
    case kEdgeBottom:
        return kCursorResizeVertical;
    case kEdgeTop | kEdgeLeft:
    case kEdgeBottom | kEdgeRight:
        return kCursorResizeFalling;
    case kEdgeTop | kEdgeRight:
    case kEdgeBottom | kEdgeLeft:
        return kCursorResizeRising;
    default:
        return 0;
    }
}

void CWindowWidget::ResizeByEdges(int edges, int px, int py)
{
    const CRect<int> current = GetRect();
    CRect<int> r = current;
    if (edges & kEdgeLeft)
        r.x = px;
    if (edges & kEdgeTop)
        r.y = py;
    // The point passed in includes the offset, which keeps a dragged left or top edge at its
    // starting distance from the pointer. Right and bottom take the offset off again and so follow
    // the pointer itself.
    if (edges & kEdgeRight)
        r.w = px - mResizeOffsetX - r.x;
    if (edges & kEdgeBottom)
        r.h = py - mResizeOffsetY - r.y;
    r.w = std::max(r.w, mMinimumWidth);
    r.h = std::max(r.h, mMinimumHeight);
    // Makes up for a moved left or top edge so that the opposite edge stays put: with x 100 and w
    // 200, a left drag to x 50 gives w 250, and the right edge remains at 300.
    r.w += current.x - r.x;
    r.h += current.y - r.y;
    if (GetParent() != nullptr)
        r = GetParent()->ClampChildRect(r);
    // Checked again because the shift above and the parent's clamp can both shrink the rect.
    // Dragging that same left edge to x 250 gives w 50, so x goes back to 200 and w to 100, with
    // the right edge still at 300.
    if (r.w < mMinimumWidth) {
        r.x += r.w - mMinimumWidth;
        r.w = mMinimumWidth;
    }
    if (r.h < mMinimumHeight) {
        r.y += r.h - mMinimumHeight;
        r.h = mMinimumHeight;
    }
    MoveTo(r.x, r.y);
    Resize(r.w, r.h);
}

// --- mouse ----------------------------------------------------------------

void CWindowWidget::RestoreCursor(CMouseEvent& event)
{
    // Resets only a cursor this window has changed, so one set by another widget is left alone.
    if (!mCursorChanged)
        return;
    if (event.mouse != nullptr)
        event.mouse->SetCursor(kCursorArrow);
    mCursorChanged = false;
}

void CWindowWidget::OnMouseEvent(CMouseEvent& event)
{
    switch (event.type) {
    case kEventMouseButtonDown:
        if (mResizable && (event.buttons & mResizeButtons) &&
            GetResizeEdges(event.x, event.y) != 0) {
            mResizing = true;
            mResizeOffsetX = GetRect().x - event.x;
            mResizeOffsetY = GetRect().y - event.y;
            // Keeps the moves coming here once the pointer has left the window during the drag.
            AddMouseCapture(this);
            // Fixed for the whole drag: at the minimum size or the parent's limit the pointer
            // leaves the band, and testing again would lose the edge.
            mResizeEdges = GetResizeEdges(event.x, event.y);
        }
        break;
    case kEventMouseMove:
        if (mResizing) {
            ResizeByEdges(mResizeEdges, event.x + mResizeOffsetX, event.y + mResizeOffsetY);
        } else if (GetResizeEdges(event.x, event.y) != 0) {
            if (event.mouse != nullptr)
                event.mouse->SetCursor(GetResizeCursor(event.x, event.y));
            mCursorChanged = true;
        } else {
            RestoreCursor(event);
        }
        break;
    case kEventMouseButtonUp:
        if (mResizable && (event.buttons & mResizeButtons)) {
            mResizing = false;
            RemoveMouseCapture(this);
        }
        RestoreCursor(event);
        break;
    case kEventMouseOut:
        // During a drag the resize cursor stays when the pointer leaves; the button up resets it.
        if (!mResizing)
            RestoreCursor(event);
        break;
    default:
        break;
    }
}

}  // namespace velk::ui
