// CScreenLayer: the one root layer, whose target is a sprite over the
// screen surface (Gfx::Screen). Every sprite the engine shows is its child.
// Once per frame UpdateScreen redraws what changed and hands the changed
// screen rectangles to the screen surface, which the screen task then
// presents.
//
// Made on first use; the screen task's Exit deletes it (Delete), and a later
// use makes a fresh, empty one.
#ifndef VELK_GFX_SPRITE_SCREENLAYER_H
#define VELK_GFX_SPRITE_SCREENLAYER_H

#include "velk/designpatterns/singleton.h"
#include "velk/gfx/sprite/spritelayer.h"

namespace velk {

class IPixel;

class CScreenLayer : public CSpriteLayer, public CStaticSingleton<CScreenLayer>
{
public:
    // An empty layer over the current screen surface.
    CScreenLayer();
    // Deletes the screen sprite (the screen surface itself is never freed),
    // then the children are let go as by any layer.
    ~CScreenLayer() override;

    int GetSpriteType() const override { return sprite_screenlayer; }
    // Redraws the changed children onto the screen and lists their dirty
    // rectangles; false when nothing was to be redrawn.
    bool Update(CSprite* target) override;
    // The root has no parent and reports to nobody.
    void SetParent(CSpriteLayer*) override {}
    void Invalidate() override {}

    // Removing or hiding a child marks the whole screen dirty first: a
    // sprite that leaves the list no longer reports its own rectangles.
    void RemoveChild(CSprite* sprite) override;
    void HideChild(CSprite* sprite) override;
    // The target is always the screen sprite.
    void SetTarget(CSprite*) override {}
    CSprite* GetTarget() const override { return mScreenSprite; }

    // The per-frame entry: the incremental update while the screen keeps its
    // surface and size, else (and after RedrawAll) one full repaint.
    void UpdateScreen();
    // The next UpdateScreen repaints everything.
    void RedrawAll() { mRedrawAll = true; }
    // Full repaint onto target: every child is erased and drawn again.
    bool DrawAll(CSprite* target);

private:
    void MarkWholeScreenDirty();

    bool mRedrawAll = false;
    IPixel* mScreen = nullptr;           // not owned; Gfx::Screen at the last frame
    CSprite* mScreenSprite = nullptr;    // owned
};

}  // namespace velk

#endif
