// CSpriteLayer: a sprite that holds other sprites in depth order and
// redraws them onto a target with as few blits as it can. A sprite can be
// erased only after every sprite in front of it (their backgrounds were
// saved on top of it), and whatever was erased is redrawn from back to
// front. Erasing happens at once, when a change is reported; redrawing once
// per frame, in Update. The redraw threshold joins the two: each erase
// raises it to the deepest z that needs redrawing, and Update redraws every
// child from that depth to the front.
//
//     front (nearest, smallest z)  ...  back (farthest, largest z)
//     erase walks  ----------------->   from the front up to the change
//     redraw walks <-----------------   from the threshold to the front
//
// The layer does not own its children, nor its target. A plain layer needs a
// target (SetTarget) before children come and go.
#ifndef VELK_GFX_SPRITE_SPRITELAYER_H
#define VELK_GFX_SPRITE_SPRITELAYER_H

#include <limits>
#include <list>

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
    // Redraws the children from the threshold to the front onto target.
    bool Update(CSprite* target) override;

    // Inserts by z: before the first child of equal or greater z, so among
    // equal z the newest stands in front. Children in front of it are
    // erased.
    virtual void AddChild(CSprite* sprite);
    // Erases from the front up to the sprite and unlinks it; the children
    // behind it are shown again by its restored background. A sprite that is
    // no child gets every child erased and nothing unlinked.
    virtual void RemoveChild(CSprite* sprite);
    // Stable sort by ascending z.
    virtual void SortChildren();
    // Erases from the front every child of z up to z.
    virtual void MarkDirtyFromZ(int z);
    // Erases from the front up to the changed child.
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
    // Walks from the front erasing each child up to and including sprite;
    // returns whether it was found and, through lastBefore, the last child
    // erased before it (null when none).
    bool EraseUpTo(CSprite* sprite, CSprite** lastBefore);
    // The insertion half of AddChild and ShowChild.
    void InsertByZ(CSprite* sprite);
    void RaiseThreshold(int z);
    // Threshold one below the last visited depth.
    void LowerThresholdPastFront();

    std::list<CSprite*> mHiddenChildren;  // not owned, in hiding order
    std::list<CSprite*> mChildren;        // not owned, ascending z
    CSprite* mTarget = nullptr;           // not owned
    int mThreshold = std::numeric_limits<int>::min();
};

}  // namespace velk

#endif
