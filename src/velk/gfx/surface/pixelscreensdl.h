// CPixelScreenSDL: the surface over SDL's video surface. During a frame it
// collects the changed screen areas (the dirty list); Update presents the
// whole frame with one SDL_Flip and starts the next list.
//
// The dirty list is capped by the console variable "gfx_flip_rects_size"
// (0: no cap); one more rectangle than the cap turns the frame into a full
// redraw. Both console variables are process-wide settings, registered on
// the main console by the first screen surface made.
#ifndef VELK_GFX_SURFACE_PIXELSCREENSDL_H
#define VELK_GFX_SURFACE_PIXELSCREENSDL_H

#include <list>

#include "velk/gfx/surface/pixelsdl.h"

namespace velk {

// The settings behind "gfx_flip_rects_size" (the longest dirty list, 75)
// and "gfx_flip_debug_rects" (false; no drawing path reads it). Made on
// first use, alive until the process ends.
struct CScreenFlipSettings
{
    int maxDirtyRects = 75;
    bool debugRects = false;
};
CScreenFlipSettings& GetScreenFlipSettings();

class CPixelScreenSDL : public CPixelSDL
{
public:
    // No video surface yet (SetScreen gives one).
    CPixelScreenSDL();
    // Forgets the video surface (SDL owns it) before the surface part dies.
    ~CPixelScreenSDL() override;

    // Takes the video surface (null: nothing is drawn), called at start and
    // after every mode change: the whole image becomes the view, the next
    // frame is a full redraw, and the size goes to the log.
    void SetScreen(SDL_Surface* video);

    // Ignored during a full redraw. The whole screen rectangle sets a full
    // redraw; other rectangles are cut to the screen and listed while the
    // cap allows, else the frame becomes a full redraw.
    void AddDirtyRect(const CRect<int>& rect) override;
    // SDL_Flip of the whole screen, then an empty list and no full redraw.
    void Update() override;

    bool IsFullRedraw() const { return mFullRedraw; }
    const std::list<CRect<int>>& GetDirtyRects() const { return mDirtyRects; }
    int GetDirtyRectCount() const { return mDirtyCount; }
    const CRect<int>& GetScreenRect() const { return mScreenRect; }

private:
    bool mFullRedraw = false;
    std::list<CRect<int>> mDirtyRects;
    int mDirtyCount = 0;
    CRect<int> mScreenRect;
};

}  // namespace velk

#endif
