// CLotsATextSprite: a window onto a long text kept elsewhere (the developer
// console's log). Every 100 ms of the global clock its fake-thread side asks
// the drawer to redraw the window into the sprite's image, and the sprite
// reports the change when it drew. The window always ends at the end of
// the text, so the latest lines show at the bottom.
#ifndef VELK_GFX_TEXTSPRITE_LOTSATEXTSPRITE_H
#define VELK_GFX_TEXTSPRITE_LOTSATEXTSPRITE_H

#include "velk/gfx/sprite/sprite.h"
#include "velk/tasks/fakethread.h"

namespace velk {

class IPixel;

// What a CLotsATextSprite shows.
class ILotsATextDrawer
{
public:
    virtual ~ILotsATextDrawer() = default;

    // The size of the text, in the units of the window (pixel rows for the
    // console's log).
    virtual int GetLineCount() = 0;
    // Draws the part of the text inside window into surface; may skip the
    // drawing when nothing changed and force is false. Whether it drew.
    virtual bool Draw(IPixel* surface, const CRect<int>& window, bool force) = 0;
};

class CLotsATextSprite : public CSprite, public CFakeThread
{
public:
    // A w x h buffer with alpha; the fake thread runs every 100 ms from now.
    CLotsATextSprite(int w, int h);
    // Leaves the fake-thread list, then the layer.
    ~CLotsATextSprite() override;

    // Both bases have an Update: the sprite's draws, the thread's redraws.
    using CSprite::Update;
    // Has the drawer redraw the window (unforced); reports when it drew.
    void Update() override;

    // A new image of w x h (and background buffer, when the sprite keeps
    // one), then a forced redraw.
    void SetSize(int w, int h) override;

    // Not owned; must outlive the sprite or be replaced (null: none). Drawn
    // at the next run.
    void SetDrawer(ILotsATextDrawer* drawer) { mDrawer = drawer; }

    // {0, top, w, h}: with d = the drawer's line count - h, top is d when
    // d <= 0 (a short text stays at the top), else the scroll position
    // (always 1.0) times d.
    CRect<int> GetScrollWindow() const;

private:
    ILotsATextDrawer* mDrawer = nullptr;  // not owned
    float mScrollPosition = 1.0f;
};

}  // namespace velk

#endif
