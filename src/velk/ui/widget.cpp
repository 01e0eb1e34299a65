// The widget base: routing, depth order, moves, resizes and layouts.
#include "velk/ui/widget.h"

#include <algorithm>
#include <utility>

#include "velk/ui/gfxhandler.h"
#include "velk/ui/layoutexpression.h"

namespace velk::ui {

namespace {

CSpriteHandler* Gfx()
{
    return CSpriteHandler::GetSingletonPtr();
}

// Mouse-out and mouse-over are left out on purpose: RouteMouseEvent makes those itself and hands
// them straight to OnMouseEvent, so they never travel down the tree.
bool IsMouseRoutingType(int type)
{
    return type == kEventMouseMove || type == kEventMouseButtonDown ||
           type == kEventMouseButtonUp;
}

}  // namespace

bool IsPointInside(const CPoint<int>& point, const CRect<int>& rect)
{
    return IsPointInsideRect(rect, point.x, point.y);
}

// --- layout and depth records ---------------------------------------------

CWidget::CLayout::CLayout(std::string lx, std::string ly, std::string lw, std::string lh)
    : x(std::move(lx)), y(std::move(ly)), w(std::move(lw)), h(std::move(lh))
{
}

// All four expressions are worked out before anything is stored, so one that refers to the
// widget's own rect sees the old values, not the results of the others.
CRect<int> CWidget::CLayout::Evaluate(const CWidget* widget, const CWidget* parent) const
{
    const int rx = EvaluateLayoutExpression(x, widget, parent);
    const int ry = EvaluateLayoutExpression(y, widget, parent);
    const int rw = EvaluateLayoutExpression(w, widget, parent);
    const int rh = EvaluateLayoutExpression(h, widget, parent);
    return CRect<int>(rx, ry, rw, rh);
}

// The whole subtree moves by the same amount, so the distances inside it and every range in it
// stay valid and need no new packing.
void CWidget::CDepth::Shift(int delta)
{
    if (delta == 0)
        return;
    mZ += delta;
    mOwner->UpdateSpriteDepth();
    for (CWidget* child : mOwner->mChildren)
        child->mDepth->Shift(delta);
}

// Walks from the tail, the rearmost child, to the head and trusts each child's own range to be
// right already. With z -1, a tail child of range 3 and a head child of range 1, the tail goes to
// -2, next becomes -5, the head goes to -5 and next ends at -6, which gives a range of 5. Without
// children the range is 1.
void CWidget::CDepth::Recalculate(bool propagate)
{
    int next = mZ - 1;
    const auto& children = mOwner->mChildren;
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        CDepth& child = *(*it)->mDepth;
        child.Shift(next - child.mZ);
        next = child.mZ - child.mRange;
    }
    mRange = mZ - next;
    if (propagate && mOwner->mParent != nullptr)
        mOwner->mParent->mDepth->UpdateParents(mOwner);
}

// Children behind the changed one have higher z values and are not affected, so each level
// re-packs only those in front of it. If a child at z -1 grows from range 1 to 2, next is -3 and
// the sibling in front moves from -2 to -3. The parent's range is then set, and the same is done
// one level up with the parent as the changed child.
void CWidget::CDepth::UpdateParents(CWidget* child)
{
    CWidget* parent = mOwner;
    while (true) {
        const CDepth& childDepth = *child->mDepth;
        int next = childDepth.mZ - childDepth.mRange;
        auto& siblings = parent->mChildren;
        auto at = std::find(siblings.begin(), siblings.end(), child);
        while (at != siblings.begin()) {
            --at;
            CDepth& sibling = *(*at)->mDepth;
            sibling.Shift(next - sibling.mZ);
            next = sibling.mZ - sibling.mRange;
        }
        parent->mDepth->SetRange(parent->mDepth->mZ - next);
        if (parent->mParent == nullptr)
            return;
        child = parent;
        parent = parent->mParent;
    }
}

void CWidget::CDepth::BringChildToFront(CWidget* child)
{
    auto& children = mOwner->mChildren;
    auto at = std::find(children.begin(), children.end(), child);
    if (at == children.end())
        return;
    children.splice(children.begin(), children, at);
    // A new order leaves the sum of the children's ranges as it was, so the owner's range does not
    // change and the ancestors need no update.
    Recalculate(false);
}

// --- construction ---------------------------------------------------------

CWidget::CWidget() : mDepth(std::make_unique<CDepth>(this))
{
    InitEventMask();
}

CWidget::CWidget(CWidget* parent, CRect<int> rect, bool relative, std::string name,
                 std::string spriteFile)
    : mParent(parent), mName(std::move(name))
{
    mSprite = Gfx()->LoadSprite(spriteFile);
    if (relative && parent != nullptr) {
        rect.x += parent->mRect.x;
        rect.y += parent->mRect.y;
    }
    // Clamping works in screen pixels, so a relative rect must be offset first: 5, 5 under a
    // parent at 100, 50 is clamped as 105, 55.
    if (parent != nullptr)
        rect = parent->ClampChildRect(rect);
    SetRect(rect);
    // Must exist before AddChild, which re-packs the parent's children and shifts this record. The
    // sprite is loaded earlier still so that SetRect can place it.
    mDepth = std::make_unique<CDepth>(this);
    if (parent != nullptr)
        parent->AddChild(this);
    InitEventMask();
}

CWidget::~CWidget()
{
    // The shared mouse-over and focus pointers are cleared first so that they never point to a
    // destroyed widget. The focus goes without a focus-lost event.
    if (GetMouseOverWidget() == this)
        SetMouseOverWidget(nullptr);
    if (GetFocusedWidget() == this)
        SetFocusedWidget(nullptr);
    // Each child's destructor takes itself out of this list, so the loop always reads the new head
    // instead of holding an iterator that the erase would invalidate.
    while (!mChildren.empty())
        delete mChildren.front();  // leaves the list through RemoveChild
    if (mParent != nullptr)
        mParent->RemoveChild(this);
}

void CWidget::InitEventMask()
{
    // This runs inside the constructor, where the virtual call reaches CWidget's own MaskEvent
    // even if a derived class overrides it. A derived class that accepts the focus has to unmask
    // the types afterwards.
    MaskEvent(kEventFocusLost, true);
    MaskEvent(kEventFocusGained, true);
}

// --- tree -----------------------------------------------------------------

void CWidget::AddChild(CWidget* child)
{
    // Only the list and depths change here; the child's parent pointer is set by its constructor.
    mChildren.push_front(child);
    mDepth->Recalculate(true);
}

void CWidget::RemoveChild(CWidget* child)
{
    auto at = std::find(mChildren.begin(), mChildren.end(), child);
    if (at == mChildren.end())
        return;
    mChildren.erase(at);
    mDepth->Recalculate(true);
}

void CWidget::BringToFront()
{
    if (mParent != nullptr)
        mParent->mDepth->BringChildToFront(this);
}

// The routing loops call this repeatedly, passing the last result as after, to go through the
// candidates from front to back. With A and B under the point, the calls give A, B, this widget
// and then null. If after is no longer in the list, no child qualifies and this widget comes next.
CWidget* CWidget::FindChildAt(CPoint<int> point, const CWidget* after) const
{
    if (!IsPointInside(point, mRect))
        return nullptr;
    bool searching = after == nullptr;
    for (CWidget* child : mChildren) {
        if (searching && IsPointInside(point, child->mRect))
            return child;
        if (child == after)
            searching = true;
    }
    return after == this ? nullptr : const_cast<CWidget*>(this);
}

// --- events ---------------------------------------------------------------

bool CWidget::IsEventMasked(int type) const
{
    return std::find(mMaskedTypes.begin(), mMaskedTypes.end(), type) != mMaskedTypes.end();
}

// A type is stored at most once, so repeated masking does not add up and one unmask is enough.
void CWidget::MaskEvent(int type, bool on)
{
    auto at = std::find(mMaskedTypes.begin(), mMaskedTypes.end(), type);
    if (on && at == mMaskedTypes.end())
        mMaskedTypes.push_back(type);
    else if (!on && at != mMaskedTypes.end())
        mMaskedTypes.erase(at);
}

void CWidget::OnEvent(IEvent& event)
{
    if (IsMouseRoutingType(event.type)) {
        // The cast checks that the object really has the class its type number promises; an event
        // where they disagree is ignored.
        if (auto* mouse = dynamic_cast<CMouseEvent*>(&event))
            RouteMouseEvent(*mouse);
    } else if (event.type == kEventFocusGained) {
        if (auto* focus = dynamic_cast<CFocusEvent*>(&event))
            RouteFocusRequest(*focus);
    }
}

void CWidget::RouteMouseEvent(CMouseEvent& event)
{
    const CPoint<int> point(event.x, event.y);
    CWidget* target = FindChildAt(point, nullptr);
    while (target != nullptr) {
        // A child that masks the type is passed over together with its own children, and the event
        // goes to whatever lies behind it. The first unmasked child gets it for good and routes it
        // further in its own subtree.
        if (!target->IsEventMasked(event.type)) {
            if (target != this) {
                target->OnEvent(event);
                return;
            }
            CWidget* previous = GetMouseOverWidget();
            if (previous != this) {
                CMouseEvent out(kEventMouseOut, &event);
                CMouseEvent over(kEventMouseOver, &event);
                if (previous != nullptr && !previous->IsEventMasked(kEventMouseOut))
                    previous->OnMouseEvent(out);
                if (!IsEventMasked(kEventMouseOver))
                    OnMouseEvent(over);
            }
            // Set after mouse-out and mouse-over, so those handlers still see the previous widget,
            // but before the event itself. Should that handler destroy this widget, the destructor
            // clears the pointer, and nothing here touches the widget afterwards.
            SetMouseOverWidget(this);
            OnMouseEvent(event);
            return;
        }
        if (target == this)
            return;
        target = FindChildAt(point, target);
    }
}

void CWidget::RouteFocusRequest(CFocusEvent& event)
{
    const CPoint<int> point(event.x, event.y);
    CWidget* target = FindChildAt(point, nullptr);
    while (target != nullptr) {
        if (target == GetFocusedWidget()) {
            event.handled = true;
            return;
        }
        // A child that accepts the focus takes it without its own children being asked. Unlike in
        // the mouse routing, a child that masks the request is still searched, and if nothing in
        // it takes the focus the siblings behind it are tried.
        if (!target->IsEventMasked(kEventFocusGained)) {
            TakeFocus(target, event);
            return;
        }
        // Passing the event to this widget again would recurse without end.
        if (target != this) {
            target->OnEvent(event);
            if (event.handled)
                return;
        }
        target = FindChildAt(point, target);
    }
}

void CWidget::TakeFocus(CWidget* widget, CFocusEvent& event)
{
    CWidget* previous = GetFocusedWidget();
    // The old holder is told before the new one, and the focused widget is changed last, so both
    // handlers still see the previous holder. The caller has already ruled out that widget holds
    // the focus.
    if (previous != nullptr && !previous->IsEventMasked(kEventFocusLost)) {
        CFocusEvent lost(kEventFocusLost, 0, 0);
        previous->OnFocusEvent(lost);
    }
    widget->OnFocusEvent(event);
    SetFocusedWidget(widget);
    event.handled = true;
}

// --- geometry -------------------------------------------------------------

void CWidget::MoveTo(CPoint<int> point)
{
    MoveBy(CPoint<int>(point.x - mRect.x, point.y - mRect.y));
}

void CWidget::MoveBy(CPoint<int> delta)
{
    if (delta.x == 0 && delta.y == 0)
        return;
    // The sum is made in long long so that it cannot overflow an int before it is limited.
    CRect<int> moved(LimitToLayoutRange(static_cast<long long>(mRect.x) + delta.x),
                     LimitToLayoutRange(static_cast<long long>(mRect.y) + delta.y), mRect.w,
                     mRect.h);
    if (mParent != nullptr)
        moved = mParent->ClampChildRect(moved);
    // Children follow the distance left after clamping, not the one asked for: if 20 was asked and
    // the parent allows 5, they move by 5 and keep their place inside this widget.
    const CPoint<int> actual(moved.x - mRect.x, moved.y - mRect.y);
    if (actual.x == 0 && actual.y == 0)
        return;
    SetRect(moved);
    // A copy of the list is walked, so a child that changes the order of its siblings while moving
    // does not upset the loop.
    for (CWidget* child : std::list<CWidget*>(mChildren))
        child->MoveBy(actual);
}

void CWidget::Resize(CPoint<int> size)
{
    if (size.x == mRect.w && size.y == mRect.h)
        return;
    CRect<int> resized(mRect.x, mRect.y, LimitToLayoutRange(size.x),
                       LimitToLayoutRange(size.y));
    if (mParent != nullptr)
        resized = mParent->ClampChildRect(resized);
    if (resized.w == mRect.w && resized.h == mRect.h)
        return;
    // Children that scale need the old size for their ratio, and SetRect overwrites it.
    const CRect<int> previous = mRect;
    SetRect(resized);
    for (CWidget* child : std::list<CWidget*>(mChildren))
        child->Relayout(previous);
}

void CWidget::Relayout(CRect<int> previous)
{
    if (mParent == nullptr)
        return;
    if (mLayout != nullptr) {
        // Evaluated once, before the move, so the move cannot influence the size. MoveBy and
        // Resize are used rather than SetRect so that the parent's clamping applies and the
        // children follow.
        const CRect<int> placed = mLayout->Evaluate(this, mParent);
        MoveBy(placed.x - mRect.x, placed.y - mRect.y);
        Resize(placed.w, placed.h);
        return;
    }
    const CRect<int> parentRect = mParent->mRect;
    const int mode = GetLayoutMode();
    if (mode == kLayoutKeep) {
        const CRect<int> kept = mParent->ClampChildRect(mRect);
        MoveBy(kept.x - mRect.x, kept.y - mRect.y);
        Resize(kept.w, kept.h);
        return;
    }
    if (mode != kLayoutScale && mode != kLayoutCentre)
        return;
    // A parent that had no width or height gives no ratio: stay put.
    if (previous.w == 0 || previous.h == 0)
        return;
    const double sx = static_cast<double>(parentRect.w) / previous.w;
    const double sy = static_cast<double>(parentRect.h) / previous.h;
    // Scales offset and size by the parent's growth. If the parent goes from width 200 to 300, the
    // ratio is 1.5: an offset of 10 becomes 15, so the widget moves by 5, and a width of 30
    // becomes 45.
    if (mode == kLayoutScale) {
        const int w = TruncateToLayoutRange(mRect.w * sx);
        const int h = TruncateToLayoutRange(mRect.h * sy);
        const CRect<int> relative = GetRelativeRect();
        MoveBy(TruncateToLayoutRange(relative.x * sx) - relative.x,
               TruncateToLayoutRange(relative.y * sy) - relative.y);
        Resize(w, h);
    } else {
        // The size stays and only the centre is scaled. With a parent at x 0 growing from width
        // 200 to 300, a widget at x 40 of width 20 has its centre at 50; that goes to 75, so the
        // widget moves by 25 to x 65.
        const int cx = mRect.x + mRect.w / 2;
        const int cy = mRect.y + mRect.h / 2;
        MoveBy(TruncateToLayoutRange(cx * sx - cx), TruncateToLayoutRange(cy * sy - cy));
    }
}

CRect<int> CWidget::GetRelativeRect() const
{
    if (mParent == nullptr)
        return mRect;
    return CRect<int>(mRect.x - mParent->mRect.x, mRect.y - mParent->mRect.y, mRect.w, mRect.h);
}

void CWidget::SetRect(CRect<int> rect)
{
    mRect = rect;
    UpdateSpritePosition();
}

void CWidget::UpdateSpritePosition()
{
    if (!mSprite)
        return;
    Gfx()->SetPosition(mSprite, mRect.x, mRect.y);
    Gfx()->SetSize(mSprite, mRect.w, mRect.h);
}

// Needs the depth record, which the constructor's first SetRect does not have yet; that call
// updates only position and size.
void CWidget::UpdateSpriteDepth()
{
    if (mSprite)
        Gfx()->SetZ(mSprite, mDepth->GetZ());
}

void CWidget::SetSprite(CSmartPtr<CSprite> sprite)
{
    mSprite = sprite;
    if (!mSprite)
        return;
    Gfx()->SetPosition(mSprite, mRect.x, mRect.y);
    Gfx()->SetSize(mSprite, mRect.w, mRect.h);
    Gfx()->SetZ(mSprite, mDepth->GetZ());
}

void CWidget::SetLayout(const std::string& x, const std::string& y, const std::string& w,
                        const std::string& h)
{
    // One expression is enough to keep all four as a layout, the plain numbers among them
    // included.
    if (IsNotANumber(x) || IsNotANumber(y) || IsNotANumber(w) || IsNotANumber(h)) {
        if (mLayout == nullptr)
            mLayout = std::make_unique<CLayout>(x, y, w, h);
        else
            *mLayout = CLayout(x, y, w, h);
        SetRect(mLayout->Evaluate(this, mParent));
        return;
    }
    // Without a layout, later resizes of the parent are followed by the layout mode again.
    mLayout.reset();
    SetRect(CRect<int>(ReadLayoutNumber(x), ReadLayoutNumber(y), ReadLayoutNumber(w),
                       ReadLayoutNumber(h)));
}

}  // namespace velk::ui
