// Sprites: the save-under drawing steps, change reporting and the images
// derived from the base image.
#include "velk/gfx/sprite/sprite.h"

#include <algorithm>
#include <cmath>

#include "velk/gfx/factory/gfxfactory.h"
#include "velk/gfx/sprite/spritefactory.h"
#include "velk/gfx/sprite/spritelayer.h"
#include "velk/gfx/surface/pixelnull.h"
#include "velk/gfx/surface/rawcopy.h"
#include "velk/utils/xml/xmlserialize.h"

namespace velk {

namespace {

CSprite::DestructionHook gDestructionHook = nullptr;

// Background buffers are kept while at most this much larger than needed.
constexpr int kBackgroundSlack = 20;

void FreeSurface(IPixel*& surface)
{
    if (surface != nullptr)
        Gfx::FreeImage(surface);
    surface = nullptr;
}

// Where a sprite rectangle lands in a target's image (dest) and which part
// of the sprite's image goes there (source):
//
//     target rect T            sprite rect R, partly left of T
//     +----------------+    +------+
//     |D               |    |Q  +--|---  the part of R inside T (and
//     |                |    |   |  |     inside the scroll rect S, when
//     +----------------+    +------+     there is one) is all that is blitted
//
// dest is in the target image's coordinates, source in the sprite's. The
// far edge of source is not cut at the target's edge (the blit is as large
// as the smaller of the two).
struct Placement
{
    CRect<int> dest;
    CRect<int> source;
};

// Rects come from sprite files and may hold any ints: placing is done in
// this type, and what comes out is cut to the int range.
using Wide = long long;

CRect<int> Narrow(const CRect<Wide>& r)
{
    return CRect<int>(ClampToInt(r.x), ClampToInt(r.y), ClampToInt(r.w), ClampToInt(r.h));
}

Placement Place(const CRect<int>& rect, const CRect<int>& target, const CRect<int>* scroll)
{
    CRect<Wide> d(Wide(rect.x) - target.x, Wide(rect.y) - target.y, rect.w, rect.h);
    CRect<Wide> q(0, 0, rect.w, rect.h);
    if (d.x < 0) {
        q.x = -d.x;
        q.w += d.x;
        d.w += d.x;
        d.x = 0;
    }
    if (d.y < 0) {
        q.y = -d.y;
        q.h += d.y;
        d.h += d.y;
        d.y = 0;
    }
    if (d.x + d.w > target.w)
        d.w = target.w - d.x;
    if (d.y + d.h > target.h)
        d.h = target.h - d.y;
    if (scroll != nullptr && !CRect<int>::Overlaps(rect, *scroll)) {
        d.w = d.h = q.w = q.h = 0;
    } else if (scroll != nullptr) {
        const CRect<Wide> s(scroll->x, scroll->y, scroll->w, scroll->h);
        if (d.x < s.x) {
            const Wide cut = s.x - d.x;
            q.x += cut;
            q.w -= cut;
            d.w -= cut;
            d.x = s.x;
        }
        if (d.y < s.y) {
            const Wide cut = s.y - d.y;
            q.y += cut;
            q.h -= cut;
            d.h -= cut;
            d.y = s.y;
        }
        if (d.x + d.w > s.x + s.w)
            d.w = q.w = s.x + s.w - d.x;
        if (d.y + d.h > s.y + s.h)
            d.h = q.h = s.y + s.h - d.y;
    }
    return Placement{Narrow(d), Narrow(q)};
}

bool Contains(const CRect<int>& outer, const CRect<int>& inner)
{
    return inner.x >= outer.x && inner.y >= outer.y &&
           Wide(inner.x) + inner.w <= Wide(outer.x) + outer.w &&
           Wide(inner.y) + inner.h <= Wide(outer.y) + outer.h;
}

// The part of rect that a scroll rect (none: null) lets through, as drawing
// clips it; all zeros when nothing is.
CRect<int> ShownPart(const CRect<int>& rect, const CRect<int>* scroll)
{
    CRect<int> shown = rect;
    if (scroll != nullptr)
        CRect<int>::Intersect(shown, *scroll);
    return shown;
}

}  // namespace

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
// Sprite XML

namespace {

// A rectangle as the attributes of a child element.
void WriteRectChild(CXmlContext* context, const std::string& name, const CRect<int>& rect)
{
    context->StartNode(name);
    XmlWriteRect(context, rect);
    context->EndNode(name);
}

// The rectangle of a child element; false when there is no such child.
bool ReadRectChild(CXmlContext* context, const std::string& name, CRect<int>& rect)
{
    if (!context->HasChild(name))
        return false;
    XmlLoadFromNode(context->GetChild(name), rect);
    return true;
}

}  // namespace

void CSprite::Serialize(CXmlContext* context)
{
    if (context == nullptr || context->current == nullptr)
        return;
    if (context->IsWriting()) {
        context->SetSource(__FILE__, __LINE__);
        context->current->SetAttribute("type", CSpriteFactory::GetTypeName(GetSpriteType()));
        if (mImage != nullptr) {
            context->SetSource(__FILE__, __LINE__);
            std::string file = (mBaseImage != nullptr ? mBaseImage : mImage)->GetFilename();
            XmlSerializeField(context, "ImageFilename", file);
        }
        if (mScrollRect != nullptr) {
            context->SetSource(__FILE__, __LINE__);
            WriteRectChild(context, "ScrollRect", *mScrollRect);
        }
        context->SetSource(__FILE__, __LINE__);
        WriteRectChild(context, "ImageRect", mRect);
        context->SetSource(__FILE__, __LINE__);
        XmlSerializeField(context, "Z", mZ);
        context->SetSource(__FILE__, __LINE__);
        int alpha = mAlpha;
        XmlSerializeField(context, "Alpha", alpha);
        return;
    }

    context->SetSource(__FILE__, __LINE__);
    std::string file;
    XmlSerializeField(context, "ImageFilename", file);
    // Meant for fresh sprites; whatever images were held are let go first.
    FreeImages();
    FreeSurface(mBackground);
    mImage = mBaseImage = Gfx::LoadImage(file, SpriteColorKey());
    mUseBackground = mImage != Gfx::Screen;
    if (mUseBackground)
        mBackground = Gfx::NewBuffer(mImage->GetWidth(), mImage->GetHeight(), SpriteColorKey());

    context->SetSource(__FILE__, __LINE__);
    CRect<int> scroll;
    if (ReadRectChild(context, "ScrollRect", scroll) && (scroll.w != 0 || scroll.h != 0))
        mScrollRect = std::make_unique<CRect<int>>(scroll);
    context->SetSource(__FILE__, __LINE__);
    ReadRectChild(context, "ImageRect", mRect);
    context->SetSource(__FILE__, __LINE__);
    XmlSerializeField(context, "Z", mZ);
    context->SetSource(__FILE__, __LINE__);
    int alpha = mAlpha;
    XmlSerializeField(context, "Alpha", alpha);
    SetAlpha(static_cast<std::uint8_t>(std::clamp(alpha, 0, 255)));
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
    const bool insideBefore = mScrollRect != nullptr && Contains(mRect, *mScrollRect);
    const bool insideAfter = Contains(mRect, rect);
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
    const Placement p = Place(mRect, targetRect, mScrollRect.get());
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
    Placement p = Place(mRect, targetRect, mScrollRect.get());
    CRect<int> part = p.dest;
    CRect<int>::Intersect(part, Narrow(CRect<Wide>(Wide(area.x) - targetRect.x,
                                                   Wide(area.y) - targetRect.y, area.w, area.h)));
    if (part.w <= 0 || part.h <= 0)
        return false;
    p.source = Narrow(CRect<Wide>(Wide(p.source.x) + part.x - p.dest.x,
                                  Wide(p.source.y) + part.y - p.dest.y, part.w, part.h));
    PrepareAlpha(mAlpha);
    const bool drawn = mImage->Blit(GetImageOf(target), p.source, part);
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
    const Placement p = Place(mRect, targetRect, mScrollRect.get());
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
    const Placement p = Place(mLastDrawnRect, targetRect, mScrollRect.get());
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

// ---------------------------------------------------------------------------
// Images

void CSprite::ForgetImages(CSprite* sprite)
{
    sprite->mImage = nullptr;
    sprite->mBaseImage = nullptr;
}

void CSprite::FreeImages()
{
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
    mImage = mBaseImage->Resize(w, h);
    if (mUseBackground)
        RemakeBackground();
    mRect.w = mImage->GetWidth();
    mRect.h = mImage->GetHeight();
}

void CSprite::SetRotation(float degrees)
{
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
    mImage = mBaseImage = image;
    if (image != nullptr) {
        mRect.w = image->GetWidth();
        mRect.h = image->GetHeight();
    }
}

}  // namespace velk
