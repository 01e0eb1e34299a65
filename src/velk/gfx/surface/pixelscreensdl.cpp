// The screen surface: dirty-list bookkeeping and presenting the frame.
#include "velk/gfx/surface/pixelscreensdl.h"

#include <ostream>
#include <string>

#include "velk/console/applicationfactory.h"
#include "velk/console/console.h"
#include "velk/utils/log/log.h"

namespace velk {

namespace {

// Binds the flip settings to their console variables, once per process.
void RegisterConsoleVariablesOnce()
{
    static bool registered = false;
    if (registered)
        return;
    // The flag is set before the console is reached, so the names are bound at most once. The
    // console gets pointers to the fields, which works because the settings object is a static
    // that outlives every screen surface.
    registered = true;
    CConsole* console = CApplicationFactory::GetSingletonPtr()->GetConsole();
    CScreenFlipSettings& settings = GetScreenFlipSettings();
    console->AddVarRef<int>("gfx_flip_rects_size", &settings.maxDirtyRects);
    console->AddVarRef<bool>("gfx_flip_debug_rects", &settings.debugRects);
}

}  // namespace

CScreenFlipSettings& GetScreenFlipSettings()
{
    static CScreenFlipSettings settings;
    return settings;
}

CPixelScreenSDL::CPixelScreenSDL()
{
    RegisterConsoleVariablesOnce();
}

CPixelScreenSDL::~CPixelScreenSDL()
{
    ForgetSurface();
}

void CPixelScreenSDL::SetScreen(SDL_Surface* video)
{
    // Dropping the old pointer first frees a clipped copy of it but leaves the video surface
    // itself to SDL.
    ForgetSurface();
    SetSurface(video, false);
    mScreenRect = video != nullptr ? CRect<int>(0, 0, video->w, video->h) : CRect<int>();
    mFullRedraw = true;
    CLog::GetSingletonPtr()->Write("myWidth = " + std::to_string(mScreenRect.w) + "\n");
    CLog::GetSingletonPtr()->Write("myHeight = " + std::to_string(mScreenRect.h) + "\n");
}

void CPixelScreenSDL::AddDirtyRect(const CRect<int>& rect)
{
    if (mFullRedraw)
        return;
    if (rect == mScreenRect) {
        mFullRedraw = true;
        return;
    }
    CRect<int> onScreen = rect;
    CRect<int>::Intersect(onScreen, mScreenRect);
    const int cap = GetScreenFlipSettings().maxDirtyRects;
    // With a cap of 75, the rectangle that finds 74 listed still goes in, and the one that finds
    // 75 sets a full redraw. A negative cap fails both tests, so the first rectangle already does.
    if (cap == 0 || mDirtyCount < cap) {
        mDirtyRects.push_back(onScreen);
        ++mDirtyCount;
    } else {
        mFullRedraw = true;
    }
}

void CPixelScreenSDL::Update()
{
    if (GetSurface() != nullptr)
        SDL_Flip(GetSurface());
    // The bookkeeping restarts even when there is no surface to flip, so the list can't grow from
    // frame to frame.
    mDirtyRects.clear();
    mDirtyCount = 0;
    mFullRedraw = false;
}

}  // namespace velk
