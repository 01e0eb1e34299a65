// A sprite's images: the image it draws, the base image it was given, and
// the copies derived from the base image (resized, rotated, with alpha).
#include "velk/gfx/sprite/sprite.h"

#include <cmath>

#include "velk/gfx/factory/gfxfactory.h"
#include "velk/gfx/surface/pixelnull.h"

namespace velk {

// Drops both pointers without freeing the surfaces; FreeImages is the counterpart that frees them.
void CSprite::ForgetImages(CSprite* sprite)
{
    sprite->mImage = nullptr;
    sprite->mBaseImage = nullptr;
}

void CSprite::FreeImages()
{
    // Without a derived copy both pointers name one surface, and the first test keeps it from
    // being freed twice. Gfx::Screen is not the sprite's to free.
    if (mBaseImage != mImage && mBaseImage != Gfx::Screen)
        FreeSurface(mBaseImage);
    if (mImage != Gfx::Screen)
        FreeSurface(mImage);
    mImage = mBaseImage = nullptr;
}

void CSprite::FreeDerivedImage()
{
    if (mImage != mBaseImage)
        FreeSurface(mImage);
    mImage = mBaseImage;
}

void CSprite::RemakeBackground()
{
    FreeSurface(mBackground);
    mBackground = Gfx::NewBuffer(mImage->GetWidth(), mImage->GetHeight(), SpriteColorKey());
}

void CSprite::SetSize(int w, int h)
{
    if (IsEmpty() || mBaseImage == nullptr || (w == mRect.w && h == mRect.h))
        return;
    Invalidate();
    FreeDerivedImage();
    // Starts from mBaseImage, not the last copy, so taking a 64 wide image to 8 and back to 64
    // loses no detail.
    mImage = mBaseImage->Resize(w, h);
    // Must follow the new mImage, whose size the background buffer takes.
    if (mUseBackground)
        RemakeBackground();
    mRect.w = mImage->GetWidth();
    mRect.h = mImage->GetHeight();
}

void CSprite::SetRotation(float degrees)
{
    // A turn of half a degree or less is ignored and leaves mRotation alone, so small steps still
    // add up: from 30, asking for 30.4 does nothing, then 30.8 rotates.
    if (IsEmpty() || mBaseImage == nullptr || std::fabs(degrees - mRotation) <= 0.5f)
        return;
    Invalidate();
    FreeDerivedImage();
    mImage = mBaseImage->Rotate(degrees);
    if (mUseBackground)
        RemakeBackground();
    mRect.w = mImage->GetWidth();
    mRect.h = mImage->GetHeight();
    mRotation = degrees;
}

void CSprite::SetAlpha(std::uint8_t alpha)
{
    if (alpha == mAlpha)
        return;
    Invalidate();
    mAlpha = alpha;
    if (mBaseImage == nullptr)
        return;
    FreeDerivedImage();
    mImage = mBaseImage->CloneWithAlpha(alpha);
}

void CSprite::SetImage(IPixel* image)
{
    if (image == mImage)
        return;
    Invalidate();
    // Going back to the base image while a copy is shown must not reach FreeImages, which would
    // free the very surface being set.
    if (image != nullptr && image == mBaseImage) {
        FreeDerivedImage();
        mRect.w = mImage->GetWidth();
        mRect.h = mImage->GetHeight();
        return;
    }
    FreeImages();
    if (mUseBackground) {
        FreeSurface(mBackground);
        mUseBackground = image != nullptr && image != Gfx::Screen;
        if (mUseBackground)
            mBackground =
                Gfx::NewBuffer(image->GetWidth(), image->GetHeight(), SpriteColorKey());
    }
    // The sprite takes the surface over: FreeImages releases it later, unless it is Gfx::Screen.
    mImage = mBaseImage = image;
    if (image != nullptr) {
        mRect.w = image->GetWidth();
        mRect.h = image->GetHeight();
    }
}

}  // namespace velk
