// The scrolling text window and its periodic redraw.
#include "velk/gfx/textsprite/lotsatextsprite.h"

#include "velk/gfx/factory/gfxfactory.h"
#include "velk/gfx/surface/pixel.h"

namespace velk {

namespace {

const std::uint32_t kRedrawInterval = 100;

}  // namespace

CLotsATextSprite::CLotsATextSprite(int w, int h) : CSprite(Gfx::NewBuffer(w, h))
{
    SetInterval(kRedrawInterval);
    Start();
}

CLotsATextSprite::~CLotsATextSprite() = default;

void CLotsATextSprite::Update()
{
    // Unforced, so the drawer may skip unchanged text; the sprite is then not invalidated either.
    if (mDrawer != nullptr && mImage != nullptr && mDrawer->Draw(mImage, GetScrollWindow(), false))
        Invalidate();
}

void CLotsATextSprite::SetSize(int w, int h)
{
    if (w == mRect.w && h == mRect.h)
        return;
    // Called while mRect still holds the old size and the old image still exists.
    Invalidate();
    FreeImages();
    mImage = mBaseImage = Gfx::NewBuffer(w, h);
    if (mUseBackground)
        RemakeBackground();
    // The new size must be stored before the forced draw, since GetScrollWindow takes the window's
    // size from mRect.
    mRect.w = w;
    mRect.h = h;
    if (mDrawer != nullptr)
        mDrawer->Draw(mImage, GetScrollWindow(), true);
}

CRect<int> CLotsATextSprite::GetScrollWindow() const
{
    const int lines = mDrawer != nullptr ? mDrawer->GetLineCount() : 0;
    const int hidden = lines - mRect.h;
    // With a height of 200, 500 lines give top 300 and the window covers rows 300 to 499; 50 lines
    // give top -150 and rows -150 to 49, so both end at the last line.
    const int top = hidden <= 0 ? hidden : static_cast<int>(mScrollPosition * hidden);
    return CRect<int>(0, top, mRect.w, mRect.h);
}

}  // namespace velk
