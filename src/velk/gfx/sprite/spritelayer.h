// CSpriteLayer: a sprite that holds other sprites in depth order and
// redraws them onto a target with as few blits as it can. A sprite can be
// erased only after every sprite in front of it whose picture lies over it
// (their backgrounds were saved on top of it), and whatever was erased is
// redrawn from back to front. Erasing happens at once, when a change is
// reported; redrawing once per frame, in Update. The redraw threshold joins
// the two: each erase raises it to the deepest z that needs redrawing, and
// Update visits every child from that depth to the front.
//
//     front (nearest, smallest z)  ...  back (farthest, largest z)
//     erase walks  ----------------->   from the front up to the change
//     redraw walks <-----------------   from the threshold to the front
//
// Only the children whose pictures overlap a change are erased and drawn
// again: the ones over the changed sprite's old place when it reports, and,
// just before a redraw, the ones over a place where a sprite behind them is
// about to be drawn (each erased one counting as a change in its turn). A
// child that is itself a layer may draw anywhere, so everything in front of
// it counts as overlapping it. The layer keeps, beside the list, an array of
// its children with what it left of each on the target, a grid over the
// target that lists where each drawn child lies (CRectGrid), and the
// children waiting to be drawn, so that these walks look only at the
// children near a change and the redraw only at the ones it draws. That
// index is kept in spritelayerindex.cpp, the walks in spritelayer.cpp.
//
// The layer does not own its children, nor its target. A plain layer needs a
// target (SetTarget) before children come and go.
#ifndef VELK_GFX_SPRITE_SPRITELAYER_H
#define VELK_GFX_SPRITE_SPRITELAYER_H

#include <cstddef>
#include <cstdint>
#include <limits>
#include <list>
#include <vector>

#include "velk/gfx/sprite/rectgrid.h"
#include "velk/gfx/sprite/sprite.h"

namespace velk {

class CSpriteLayer : public CSprite
{
public:
    CSpriteLayer();
    // Children and hidden children lose their link to this layer; none is
    // deleted or told anything else.
    ~CSpriteLayer() override;

    int GetSpriteType() const override { return sprite_layer; }
    // No children.
    bool IsEmpty() const override { return mChildren.empty(); }
    // Redraws the children from the threshold to the front onto target:
    // first the ones over a place about to be drawn are erased, then every
    // erased (or new) one is saved and drawn, from the back. A child drawn
    // and unchanged since is passed by (its Update would do nothing).
    bool Update(CSprite* target) override;

    // Inserts by z: before the first child of equal or greater z, so among
    // equal z the newest stands in front. Children in front of it over its
    // place are erased.
    virtual void AddChild(CSprite* sprite);
    // Erases the sprite (after the children in front over it) and unlinks
    // it; the children behind it are shown again by its restored background.
    // A sprite that is no child gets every child erased and nothing
    // unlinked.
    virtual void RemoveChild(CSprite* sprite);
    // Stable sort by ascending z.
    virtual void SortChildren();
    // Erases from the front every child of z up to z.
    virtual void MarkDirtyFromZ(int z);
    // Erases the changed child (after the children in front over it); a
    // sprite that is no child gets every child erased.
    virtual void OnChildChanged(CSprite* sprite);
    virtual void SetTarget(CSprite* target) { mTarget = target; }
    virtual CSprite* GetTarget() const { return mTarget; }
    // As RemoveChild, then the sprite is kept in the hidden list.
    virtual void HideChild(CSprite* sprite);
    // A hidden sprite goes back in by z, as AddChild.
    virtual void ShowChild(CSprite* sprite);

    // Takes a destroyed or re-parented sprite out of the hidden list.
    void ForgetHiddenChild(CSprite* sprite);

    const std::list<CSprite*>& GetChildren() const { return mChildren; }
    const std::list<CSprite*>& GetHiddenChildren() const { return mHiddenChildren; }
    int GetRedrawThreshold() const { return mThreshold; }

protected:
    // One child in list order, with what the erasing needs to know of it,
    // kept up to date by the layer's own Erase and Update calls (the layer
    // alone erases and draws its children).
    struct Entry
    {
        CSprite* sprite = nullptr;
        int z = 0;              // its depth (a depth changes only with a sort)
        bool isLayer = false;   // it may draw anywhere on the target
        bool drawn = false;     // its picture is on the target
        bool settled = false;   // drawn, and nothing reported since
        CRect<int> footprint;   // where, while drawn (FootprintOf)
        // What it is listed with in the grid (never for a layer): its
        // footprint whenever it is drawn; left as it was while not.
        CRect<int> listed;
        bool isListed = false;
        bool pending = false;       // listed in mPending
        std::uint64_t foundBy = 0;  // the last walk that picked it
    };

    // The children front to back, as an array; made again after the list
    // changed as a whole (ChildrenChanged) or, while the grid is in use,
    // the target took another rectangle, and kept up to date when one child
    // comes or goes (ChildInserted, ChildRemoved). Every change of mChildren
    // must call one of the three. The walks below index it straight after calling it.
    std::vector<Entry>& Ordered();
    void ChildrenChanged() { mOrderedStale = true; }
    // sprite is new at index of mChildren.
    void ChildInserted(std::size_t index, CSprite* sprite);
    // The child that was at index of mChildren is gone.
    void ChildRemoved(std::size_t index);
    // The place of sprite among the children, or -1.
    int IndexOf(const CSprite* sprite);
    // The Erase (onto the layer's target) or Update of the child at index,
    // noting what they leave on the target.
    void EraseChild(std::size_t index);
    void UpdateChild(std::size_t index, CSprite* target);
    // Erases every child, from the front to the back.
    void EraseAll();
    // Erases the child at index, first erasing from the front every drawn
    // child before it that overlaps it (or one so erased). The index of the
    // deepest child erased before it, or -1.
    int EraseDownTo(std::size_t index);
    // The redraw of an update: first erases every drawn child that it would
    // paint under (a child behind it to be drawn there, or one so erased),
    // so that it is saved and drawn again over the new picture; then, from
    // the back, updates onto target each child within the threshold that is
    // not settled (and every layer), after adding its dirty rectangles to
    // screen when one is given. A settled child is passed by (it has no
    // dirty rectangles and its Update would do nothing). The threshold ends
    // one below the front child's depth.
    void RedrawFromThreshold(CSprite* target, IPixel* screen);
    // Adds the child's dirty rectangles to screen's list.
    static void AddDirtyRects(const CSprite* child, IPixel* screen);
    // The insertion half of AddChild and ShowChild.
    void InsertByZ(CSprite* sprite);
    void RaiseThreshold(int z);
    // Threshold one below the last visited depth.
    void LowerThresholdPastFront();

    std::list<CSprite*> mHiddenChildren;  // not owned, in hiding order
    std::list<CSprite*> mChildren;        // not owned, ascending z
    CSprite* mTarget = nullptr;           // not owned
    int mThreshold = std::numeric_limits<int>::min();

private:
    // A place to look for drawn children over: those before bound (in
    // front of the child that made it) whose footprints overlap rect.
    struct Probe
    {
        CRect<int> rect;
        std::size_t bound;
    };

    // The rectangle the grid is laid over: the target's, none without one.
    CRect<int> TargetArea() const;
    // The entry of a child as the child is now.
    static Entry EntryOf(CSprite* child);
    // Every index of mLayers and mPending, and every id in the grid, from
    // first on moves by delta.
    void ShiftIndices(std::size_t first, int delta);
    // Lists the child at index in the grid with its footprint (while the
    // grid is in use).
    void ListInGrid(std::size_t index);
    // Notes that the child at index waits to be drawn.
    void MarkPending(std::size_t index);
    // The number of layers among the children before end (mLayers is in
    // list order).
    std::size_t LayersBefore(std::size_t end) const;
    // Picks into mErasing (marked with the current walk) every drawn child
    // from first on whose footprint overlaps a probe made behind it: one of
    // mProbes, or the footprint of a child picked behind it. Uses up the
    // probes.
    void PickOverlapping(std::size_t first);
    // Erases, front first, every drawn child before end whose picture
    // overlaps seed (none: everything), or one so erased, and every layer
    // before end with everything in front of it. The index of the deepest
    // one erased, or -1.
    int EraseOverlapping(std::size_t end, const CRect<int>* seed);
    // Erases the children in mErasing, front first; the deepest index, or
    // -1 when there are none.
    int ErasePicked();

    // A layer of this many children or fewer looks at them straight,
    // without the grid.
    static constexpr std::size_t kFewChildren = 32;

    std::vector<Entry> mOrdered;
    bool mOrderedStale = true;
    // The drawn children that are no layers, while there are more than
    // kFewChildren children (decided when mOrdered is made).
    CRectGrid mGrid;
    bool mGridInUse = false;
    std::vector<std::size_t> mLayers;   // the children that are layers
    // The children not settled, and some settled since (the next redraw
    // lets those go).
    std::vector<std::size_t> mPending;
    // Scratch of the walks.
    std::vector<std::size_t> mErasing;
    std::vector<std::size_t> mDrawing;
    std::vector<Probe> mProbes;
    std::uint64_t mWalkCount = 0;
};

}  // namespace velk

#endif
