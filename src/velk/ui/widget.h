// CWidget: the base of the widget toolkit. A widget is a rectangle in
// absolute screen pixels with a sprite, a parent and an owned list of
// children, and takes part in the event routing, the depth order and the
// layout of its parent.
//
// Children list and depth: the head of the list is the front. It is tried
// first by the mouse routing and drawn nearest: the tail child takes
// z = parent z - 1, and each sibling nearer the head takes the z values just
// below the subtree of the one behind it. range counts the z values that a
// widget and its subtree use (z down to z - range + 1):
//
//     desktop z 0 (range 5)
//       head  window B  z -3 (range 2)  -> its child z -4
//       tail  window A  z -1 (range 2)  -> its child z -2
//
// Ownership: a widget owns its children (from AddChild on), its layout and
// depth records and a share of its sprite; its parent is not owned.
#ifndef VELK_UI_WIDGET_H
#define VELK_UI_WIDGET_H

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "velk/gfx/sprite/sprite.h"
#include "velk/ui/eventbase.h"
#include "velk/ui/uievent.h"
#include "velk/utils/rect/rect.h"
#include "velk/utils/signalslot/slotlist.h"
#include "velk/utils/smartptr/smartptr.h"

namespace velk::ui {

// x <= px < x + w and y <= py < y + h.
bool IsPointInside(const CPoint<int>& point, const CRect<int>& rect);

class CWidget : public IEventBase
{
public:
    // How a widget without layout expressions follows a resize of its
    // parent (see Relayout).
    enum LayoutMode
    {
        kLayoutKeep = 0,
        kLayoutScale = 1,
        kLayoutCentre = 2,
    };

    // Four layout expressions, x, y, w and h.
    class CLayout
    {
    public:
        CLayout(std::string x, std::string y, std::string w, std::string h);
        // The rect from the four expressions, with widget's and parent's
        // rects (either may be null).
        CRect<int> Evaluate(const CWidget* widget, const CWidget* parent) const;

        std::string x, y, w, h;
    };

    // The depth of a widget: its z (also its sprite's) and the number of z
    // values its subtree uses.
    class CDepth
    {
    public:
        explicit CDepth(CWidget* owner) : mOwner(owner) {}

        int GetZ() const { return mZ; }
        int GetRange() const { return mRange; }
        void SetRange(int range) { mRange = range; }
        // Moves the owner's whole subtree by delta.
        void Shift(int delta);
        // Re-packs the owner's children below it; with propagate, the
        // ancestors' other children and ranges follow.
        void Recalculate(bool propagate);
        // Re-packs, from the owner (a parent) up to the root, the children in
        // front of child and the ranges.
        void UpdateParents(CWidget* child);
        // Moves child to the head of the owner's list and re-packs.
        void BringChildToFront(CWidget* child);

    private:
        int mZ = 0;
        int mRange = 1;
        CWidget* mOwner;  // not owned; the widget this record belongs to
    };

    // No parent, rect zero, scale mode, no name, no sprite, no layout;
    // refuses the focus (masks 9 and 8).
    CWidget();
    // A widget under parent (which owns it from now on; may be null), at
    // rect (offset from the parent's corner when relative), clamped by the
    // parent, with the sprite loaded from spriteFile (always loaded; an
    // empty or missing file gives a sprite without a picture).
    CWidget(CWidget* parent, CRect<int> rect, bool relative, std::string name,
            std::string spriteFile);
    // Clears the mouse-over and focused widget when it is this one, deletes
    // the children (head first), leaves the parent, releases the sprite,
    // disconnects its incoming connections.
    ~CWidget() override;

    // The routing of mouse events (1, 4, 5) down the tree with mouse-over
    // and mouse-out, and of focus requests (8); other types are ignored.
    void OnEvent(IEvent& event) override;

    virtual void MoveTo(CPoint<int> point);
    // Moves by delta, clamped by the parent; children move by as much.
    virtual void MoveBy(CPoint<int> delta);
    // Takes the size, clamped by the parent; children are re-laid.
    virtual void Resize(CPoint<int> size);
    virtual int GetLayoutMode() const { return mLayoutMode; }
    virtual bool IsEventMasked(int type) const;
    // Adds (on) or removes a type from the refused types.
    virtual void MaskEvent(int type, bool on);
    // How this widget limits a child's new rect; unchanged here.
    virtual CRect<int> ClampChildRect(CRect<int> rect) { return rect; }
    // Stores the rect and moves the sprite; no clamping, children stay.
    virtual void SetRect(CRect<int> rect);
    virtual void UpdateSpritePosition();
    virtual void UpdateSpriteDepth();
    // Re-places the widget after its parent, once at previous, was resized.
    virtual void Relayout(CRect<int> previous);

    CRect<int> GetRect() const { return mRect; }
    CWidget* GetParent() const { return mParent; }
    int GetDepth() const { return mDepth->GetZ(); }
    const CDepth& GetDepthRecord() const { return *mDepth; }
    // The rect relative to the parent's corner; the rect without parent.
    CRect<int> GetRelativeRect() const;
    const std::string& GetName() const { return mName; }
    const std::list<CWidget*>& GetChildren() const { return mChildren; }
    // Null without layout expressions.
    const CLayout* GetLayout() const { return mLayout.get(); }

    void MoveTo(int x, int y) { MoveTo(CPoint<int>(x, y)); }
    void MoveBy(int dx, int dy) { MoveBy(CPoint<int>(dx, dy)); }
    void Resize(int w, int h) { Resize(CPoint<int>(w, h)); }

    CSmartPtr<CSprite> GetSprite() const { return mSprite; }
    // Stores the sprite and, when not empty, gives it the widget's
    // position, size and depth.
    void SetSprite(CSmartPtr<CSprite> sprite);

    // Places the widget by four layout expressions. When any is not a plain
    // number they are kept and re-evaluated at every relayout; four plain
    // numbers give an absolute rect and drop any layout. The rect is stored
    // as it is (no clamping; children stay).
    void SetLayout(const std::string& x, const std::string& y, const std::string& w,
                   const std::string& h);

    // The child under point: with after null the first from the head whose
    // rect holds it, else the first such child behind after; then this
    // widget (unless after is this widget), then null. Null when the point
    // is outside this widget.
    CWidget* FindChildAt(CPoint<int> point, const CWidget* after) const;

    // Takes child over at the head of the list and re-packs the depths.
    void AddChild(CWidget* child);
    // Lets go of child (not deleted) and re-packs the depths.
    void RemoveChild(CWidget* child);
    // Asks the parent to put this widget at the head; nothing without one.
    void BringToFront();

    // The incoming signal connections; destroying the widget disconnects
    // them.
    CSlotList slots;

protected:
    void SetLayoutMode(int mode) { mLayoutMode = mode; }
    // Masks 9 and 8.
    void InitEventMask();

private:
    void RouteMouseEvent(CMouseEvent& event);
    void RouteFocusRequest(CFocusEvent& event);
    void TakeFocus(CWidget* widget, CFocusEvent& event);

    int mLayoutMode = kLayoutScale;
    CRect<int> mRect;
    CWidget* mParent = nullptr;   // not owned
    std::list<CWidget*> mChildren;  // owned; the head is the front
    std::string mName;
    std::vector<int> mMaskedTypes;
    CSmartPtr<CSprite> mSprite;
    std::unique_ptr<CLayout> mLayout;
    std::unique_ptr<CDepth> mDepth;
};

}  // namespace velk::ui

#endif
