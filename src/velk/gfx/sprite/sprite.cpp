// Sprites: construction, the geometry setters, the save-under drawing steps
// and change reporting. The images derived from the base image are made in
// spriteimages.cpp, the sprite XML is read and written in spritexml.cpp.
#include "velk/gfx/sprite/sprite.h"

#include <algorithm>

#include "velk/gfx/factory/gfxfactory.h"
#include "velk/gfx/sprite/spritelayer.h"
#include "velk/gfx/sprite/spriteplacement.h"
#include "velk/gfx/surface/pixelnull.h"
#include "velk/gfx/surface/rawcopy.h"

namespace velk {

namespace {

CSprite::DestructionHook gDestructionHook = nullptr;

// Background buffers are kept while at most this much larger than needed.
constexpr int kBackgroundSlack = 20;

}  // namespace

void CSprite::FreeSurface(IPixel*& surface)
{
    if (surface != nullptr)
        Gfx::FreeImage(surface);
    surface = nullptr;
}

void CSprite::SetDestructionHook(DestructionHook hook)
{
    gDestructionHook = hook;
}

CSprite::CSprite() = default;

CSprite::CSprite(IPixel* image) : mImage(image), mBaseImage(image)
{
    if (image == nullptr)
        return;
    mRect = image->GetClipRect();
    if (image != Gfx::Screen) {
        mBackground = Gfx::NewBuffer(image->GetWidth(), image->GetHeight(), SpriteColorKey());
        mUseBackground = true;
    }
}

CSprite::~CSprite()
{
    if (gDestructionHook != nullptr)
        gDestructionHook(this);
    if (mParent != nullptr)
        mParent->RemoveChild(this);
    if (mHiddenParent != nullptr)
        mHiddenParent->ForgetHiddenChild(this);
    FreeImages();
    FreeSurface(mBackground);
}

bool CSprite::IsEmpty() const
{
    return mImage == nullptr;
}

// ---------------------------------------------------------------------------
// Geometry setters

void CSprite::SetX(int x)
{
    if (x == mRect.x)
        return;
    Invalidate();
    mRect.x = x;
}

void CSprite::SetY(int y)
{
    if (y == mRect.y)
        return;
    Invalidate();
    mRect.y = y;
}

void CSprite::SetPosition(int x, int y)
{
    if (x == mRect.x && y == mRect.y)
        return;
    Invalidate();
    mRect.x = x;
    mRect.y = y;
}

void CSprite::SetRect(const CRect<int>& rect)
{
    if (rect == mRect)
        return;
    Invalidate();
    mRect = rect;
}

void CSprite::SetZ(int z)
{
    if (z == mZ)
        return;
    if (mParent == nullptr) {
        mZ = z;
        return;
    }
    const int deepest = std::max(mZ, z);
    Invalidate();
    mParent->MarkDirtyFromZ(deepest);
    mZ = z;
    mParent->SortChildren();
    mParent->MarkDirtyFromZ(deepest);
}

void CSprite::SetSourceRect(const CRect<int>& rect)
{
    if (mImage == nullptr || rect == mImage->GetClipRect())
        return;
    Invalidate();
    mImage->SetClipRect(rect);
    mRect.w = mImage->GetWidth();
    mRect.h = mImage->GetHeight();
}

CRect<int> CSprite::GetSourceRect() const
{
    return mImage != nullptr ? mImage->GetClipRect() : CRect<int>();
}

void CSprite::SetScrollRect(const CRect<int>& rect)
{
    const bool insideBefore = mScrollRect != nullptr && RectLiesWithin(mRect, *mScrollRect);
    const bool insideAfter = RectLiesWithin(mRect, rect);
    // Also a scroll rect that stays inside (or outside) the sprite's rect
    // changes what is drawn when it shows another part of the sprite.
    if (insideBefore != insideAfter ||
        ShownPart(mRect, mScrollRect.get()) != ShownPart(mRect, &rect))
        Invalidate();
    if (mScrollRect == nullptr)
        mScrollRect = std::make_unique<CRect<int>>(rect);
    else
        *mScrollRect = rect;
}

CRect<int> CSprite::GetScrollRect() const
{
    return mScrollRect != nullptr ? *mScrollRect : CRect<int>();
}

// ---------------------------------------------------------------------------
// Drawing steps

bool CSprite::Draw(CSprite* target)
{
    if (IsEmpty() || target == nullptr)
        return false;
    const CRect<int> targetRect = target->GetRect();
    if (!CRect<int>::Overlaps(mRect, targetRect))
        return false;
    PrepareAlpha(mAlpha);
    const CSpritePlacement p = PlaceSprite(mRect, targetRect, mScrollRect.get());
    const bool drawn = mImage->Blit(GetImageOf(target), p.source, p.dest);
    PrepareAlpha(255);
    return drawn;
}

bool CSprite::DrawPart(CSprite* target, const CRect<int>& area)
{
    if (IsEmpty() || target == nullptr)
        return false;
    const CRect<int> targetRect = target->GetRect();
    if (!CRect<int>::Overlaps(area, mRect) || !CRect<int>::Overlaps(area, targetRect))
        return false;
    const CSpritePlacement part = PlaceSpritePart(mRect, targetRect, mScrollRect.get(), area);
    if (part.dest.w <= 0 || part.dest.h <= 0)
        return false;
    PrepareAlpha(mAlpha);
    const bool drawn = mImage->Blit(GetImageOf(target), part.source, part.dest);
    PrepareAlpha(255);
    return drawn;
}

bool CSprite::SaveBackground(CSprite* target)
{
    if (IsEmpty() || !mUseBackground || target == nullptr)
        return false;
    const bool inPlace = mLastDrawnRect == mRect;
    mLastDrawnRect = mRect;
    const CRect<int> targetRect = target->GetRect();
    if (!CRect<int>::Overlaps(mRect, targetRect))
        return false;
    const CSpritePlacement p = PlaceSprite(mRect, targetRect, mScrollRect.get());
    if (mBackground == nullptr || mBackground->GetWidth() < mRect.w ||
        mBackground->GetWidth() - kBackgroundSlack > mRect.w ||
        mBackground->GetHeight() < mRect.h ||
        mBackground->GetHeight() - kBackgroundSlack > mRect.h) {
        FreeSurface(mBackground);
        mBackground = Gfx::NewBuffer(mRect.w, mRect.h, SpriteColorKey());
    } else if (mRedrawingInPlace && inPlace) {
        return true;  // the buffer would only get its own pixels back
    }
    // Verbatim both ways: the buffer's colour key must not make a restore
    // skip the pixels of that colour that lay under the sprite.
    return BlitVerbatim(GetImageOf(target), mBackground, p.dest, p.source);
}

bool CSprite::RestoreBackground(CSprite* target)
{
    if (IsEmpty() || target == nullptr || mBackground == nullptr)
        return false;
    const CRect<int> targetRect = target->GetRect();
    if (!CRect<int>::Overlaps(mRect, targetRect))
        return false;
    // Drawn again at once over all of its place, the sprite need not uncover
    // it first.
    if (mRedrawingInPlace && mLastDrawnRect == mRect && CoversItsPlace(target))
        return true;
    const CSpritePlacement p = PlaceSprite(mLastDrawnRect, targetRect, mScrollRect.get());
    return BlitVerbatim(mBackground, GetImageOf(target), p.source, p.dest);
}

bool CSprite::Erase(CSprite* target)
{
    if (mDrawState == DrawStateMustDraw)
        return true;
    if (IsEmpty())
        return false;
    // Also a sprite with nothing on the target must be drawn again: it may
    // be on the target by the next update.
    mDrawState = DrawStateMustDraw;
    if (target == nullptr || !CRect<int>::Overlaps(target->GetRect(), mRect))
        return false;
    return RestoreBackground(target);
}

bool CSprite::CoversItsPlace(CSprite* target)
{
    // The image's view must fill the rect, and nothing may scale its alpha.
    const CRect<int> view = mImage->GetClipRect();
    if (mAlpha != 255 || view.w != mRect.w || view.h != mRect.h ||
        !BlitReplaces(mImage, GetImageOf(target)))
        return false;
    if (mSolidCheck.image != mImage || mSolidCheck.view != view)
        mSolidCheck = SolidCheck{mImage, view, IsSolid(mImage)};
    return mSolidCheck.solid;
}

bool CSprite::Update(CSprite* target)
{
    if (IsEmpty() || mDrawState == DrawStateClean)
        return false;
    SaveBackground(target);
    Draw(target);
    mDrawState = DrawStateClean;
    mChangeReported = false;
    return true;
}

// ---------------------------------------------------------------------------
// Visibility, parent and change reports

void CSprite::SetVisible(bool visible)
{
    if (visible) {
        Invalidate();
        if (mHiddenParent != nullptr) {
            CSpriteLayer* layer = mHiddenParent;
            layer->ShowChild(this);
            mParent = layer;
            Invalidate();
            mHiddenParent = nullptr;
        }
        return;
    }
    if (mParent != nullptr) {
        Invalidate();
        CSpriteLayer* layer = mParent;
        layer->HideChild(this);
        mHiddenParent = layer;
        mParent = nullptr;
    }
}

void CSprite::SetParent(CSpriteLayer* layer)
{
    // A hidden sprite given a layer is shown there; its old layer forgets it.
    if (mHiddenParent != nullptr) {
        mHiddenParent->ForgetHiddenChild(this);
        mHiddenParent = nullptr;
    }
    if (mParent != nullptr)
        mParent->RemoveChild(this);
    mParent = layer;
    mDrawState = DrawStateMustDraw;
    if (layer != nullptr)
        layer->AddChild(this);
}

void CSprite::Invalidate()
{
    mSolidCheck = SolidCheck();  // what is drawn changes
    if (mParent == nullptr || mChangeReported)
        return;
    mChangeReported = true;
    mParent->OnChildChanged(this);
}

int CSprite::GetDirtyRectCount() const
{
    if (!mChangeReported)
        return 0;
    return mLastDrawnRect == mRect ? 1 : 2;
}

CRect<int> CSprite::GetDirtyRect(int index) const
{
    return index == 1 ? mLastDrawnRect : mRect;
}

IPixel* CSprite::GetImageOf(CSprite* sprite) const
{
    return sprite != nullptr ? sprite->mImage : nullptr;
}

}  // namespace velk
