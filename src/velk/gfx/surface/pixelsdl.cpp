// Surfaces over SDL 1.2: construction, pixel access, views, blits and
// settings; saving goes to the image savers.
#include "velk/gfx/surface/pixelsdl.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

#include "velk/gfx/image/imagesave.h"
#include "velk/gfx/surface/opaqueblit.h"
#include "velk/gfx/surface/pixelmemory.h"
#include "velk/gfx/texturecache/sdltexturemanager.h"

namespace velk {

namespace {

// Tests against the picture's own size, not the view: both starts are inclusive and both ends
// exclusive, so on a surface 100 wide x = 99 passes and x = 100 does not.
bool InsideImage(const SDL_Surface* surface, int x, int y)
{
    return x >= 0 && y >= 0 && x < surface->w && y < surface->h;
}

// Coordinates reach the surfaces from files (a text sprite's start
// position, a frame's rectangle) and may lie anywhere in the int range:
// sums of them are made in this type and clamped back to int.
using Wide = long long;
using WideRect = CRect<Wide>;

// Coordinates must be widened before they are added, since widening an int sum that has already
// overflowed would come too late.
WideRect Widen(const CRect<int>& rect)
{
    return WideRect(rect.x, rect.y, rect.w, rect.h);
}

}  // namespace

// ---------------------------------------------------------------------------
// Construction

CPixelSDL::CPixelSDL() = default;

CPixelSDL::CPixelSDL(SDL_Surface* surface)
{
    SetSurface(surface, false);
}

CPixelSDL::CPixelSDL(SDL_Surface* surface, CColor key, std::string file)
    : mFilename(std::move(file))
{
    SetSurface(surface, false);
    // The key is mapped through surface->format, so a null surface has to be passed over here
    // although SetSurface accepts it.
    if (surface != nullptr)
        SDL_SetColorKey(surface, SDL_SRCCOLORKEY,
                        SDL_MapRGB(surface->format, key.r, key.g, key.b));
}

CPixelSDL::~CPixelSDL()
{
    // This comes before the release because FreeClippedCopy compares the copy with mSurface to
    // tell whether it owns it.
    FreeClippedCopy();
    if (mSurface != nullptr)
        CSDLTextureManager::GetSingletonPtr()->Release(mSurface);
}

void CPixelSDL::SetSurface(SDL_Surface* surface, bool releaseOld)
{
    FreeClippedCopy();
    if (releaseOld && mSurface != nullptr)
        CSDLTextureManager::GetSingletonPtr()->Release(mSurface);
    // The flag describes the pixels of the previous surface, so it can't carry over to the new
    // one.
    mNoOpaqueRow = false;
    mSurface = surface;
    // With the copy aliasing the surface and its rectangle equal to the view, GetClippedSurface
    // returns the image itself until the view changes.
    mClippedCopy = surface;
    mFullRect = surface != nullptr ? CRect<int>(0, 0, surface->w, surface->h) : CRect<int>();
    mClipRect = mFullRect;
    mClippedCopyRect = mFullRect;
}

// With mSurface null the destructor has nothing to release. The rectangles keep their values, so
// the size getters still report the old view.
void CPixelSDL::ForgetSurface()
{
    FreeClippedCopy();
    mSurface = nullptr;
}

void CPixelSDL::FreeClippedCopy()
{
    // The pointer may merely alias mSurface, which belongs to the texture cache; freeing it here
    // would leave the cache's other holders with a dead surface.
    if (mClippedCopy != nullptr && mClippedCopy != mSurface)
        SDL_FreeSurface(mClippedCopy);
    mClippedCopy = nullptr;
}

// ---------------------------------------------------------------------------
// Pixels

bool CPixelSDL::ToImagePoint(int x, int y, int& imageX, int& imageY) const
{
    const Wide wideX = Wide(x) + mClipRect.x;
    const Wide wideY = Wide(y) + mClipRect.y;
    // The view test runs on the wide sums, before the casts below, so a sum beyond the int range
    // is rejected rather than wrapped into a valid-looking coordinate.
    if (mSurface == nullptr || !IsPointInsideRect(Widen(mClipRect), wideX, wideY))
        return false;
    imageX = static_cast<int>(wideX);  // inside the view, so inside int
    imageY = static_cast<int>(wideY);
    // SetClipRect stores any rectangle, so a point in the view can still miss the picture: with a
    // view 200 wide on an image 100 wide, x = 150 passes the first test and fails here.
    return InsideImage(mSurface, imageX, imageY);
}

void CPixelSDL::PutPixel(int x, int y, CColor color)
{
    int imageX = 0, imageY = 0;
    if (!ToImagePoint(x, y, imageX, imageY))
        return;
    // The write may make a row fully opaque, so the next blit from this surface has to search
    // again.
    mNoOpaqueRow = false;
    const std::uint32_t value = SDL_MapRGB(mSurface->format, color.r, color.g, color.b);
    if (color.a == 255)
        PutPixelRaw(mSurface, imageX, imageY, value);
    else
        PutPixelAlpha(mSurface, imageX, imageY, value, color.a);
}

// A point outside the view or the image, or a missing surface, reads as opaque black.
CColor CPixelSDL::GetPixel(int x, int y)
{
    int imageX = 0, imageY = 0;
    if (!ToImagePoint(x, y, imageX, imageY))
        return CColor(0, 0, 0, 255);
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(GetPixelRaw(mSurface, imageX, imageY), mSurface->format, &r, &g, &b, &a);
    return CColor(r, g, b, a);
}

void CPixelSDL::ClearRect(const CRect<int>& rect)
{
    if (mSurface == nullptr || mSurface->format->BytesPerPixel != 4)
        return;
    mNoOpaqueRow = false;
    WideRect wide(Wide(rect.x) + mClipRect.x, Wide(rect.y) + mClipRect.y, rect.w, rect.h);
    WideRect::Intersect(wide, Widen(mClipRect));
    WideRect::Intersect(wide, Widen(mFullRect));
    const CRect<int> area = ClampToInt(wide);  // inside the image
    // Each row gets its own address because SDL may pad rows, so the pixels of the area need not
    // be contiguous. Zeroing all four bytes clears alpha too.
    for (int row = 0; row < area.h; ++row)
        std::memset(PixelAddress(mSurface, area.x, area.y + row), 0, std::size_t(area.w) * 4);
}

// ---------------------------------------------------------------------------
// Views

CRect<int> CPixelSDL::ClipRect(const CRect<int>& rect) const
{
    // Example: with the view {10, 10, 100, 50}, the rectangle {90, 0, 30, 20} moves to {100, 10,
    // 30, 20}; the view ends at x = 110, so the width becomes 10. A start beyond the far edge
    // gives a negative size, which ToSDLRect later turns into 0.
    WideRect clipped(Wide(rect.x) + mClipRect.x, Wide(rect.y) + mClipRect.y, rect.w, rect.h);
    const Wide right = Wide(mClipRect.x) + mClipRect.w;
    const Wide bottom = Wide(mClipRect.y) + mClipRect.h;
    if (clipped.x + clipped.w > right)
        clipped.w = right - clipped.x;
    if (clipped.y + clipped.h > bottom)
        clipped.h = bottom - clipped.y;
    return ClampToInt(clipped);
}

// ---------------------------------------------------------------------------
// Blits

bool CPixelSDL::Blit(IPixel* dest, const CRect<int>& src, const CRect<int>& dst)
{
    CPixelSDL* target = CastToPixelSDL(dest);
    if (target == nullptr)
        return false;
    return CopyTo(target, ClipRect(src), target->ClipRect(dst));
}

bool CPixelSDL::BlitTo(IPixel* dest)
{
    CPixelSDL* target = CastToPixelSDL(dest);
    if (target == nullptr)
        return false;
    // The views are already in image coordinates, so they go to CopyTo directly; ClipRect would
    // add the origin a second time.
    const CRect<int>& view = target->mClipRect;
    return CopyTo(target, mClipRect,
                  CRect<int>(view.x, view.y, std::min(mClipRect.w, view.w),
                             std::min(mClipRect.h, view.h)));
}

bool CPixelSDL::BlitVerbatim(IPixel* dest, const CRect<int>& src, const CRect<int>& dst)
{
    CPixelSDL* target = CastToPixelSDL(dest);
    if (target == nullptr)
        return false;
    return CopyTo(target, ClipRect(src), target->ClipRect(dst), true);
}

bool CPixelSDL::CopyTo(CPixelSDL* target, const CRect<int>& from, const CRect<int>& to,
                       bool verbatim)
{
    // The far edges of to are already cut to the target's view; a start
    // before the view moves both rectangles on, so nothing lands outside it.
    WideRect src = Widen(from);
    WideRect dst = Widen(to);
    const CRect<int>& view = target->mClipRect;
    // Example: if the target view starts at x = 10 and dst at x = 5 with width 20, dst becomes x =
    // 10 with width 15 and src starts 5 further right, so the visible pixels keep their place.
    CutStartBefore<Wide>(view.x, dst.x, dst.w, src.x, src.w);
    CutStartBefore<Wide>(view.y, dst.y, dst.h, src.y, src.h);
    // The source takes the smaller size because SDL_UpperBlit reads the size from the source
    // rectangle and ignores the destination's width and height.
    const SDL_Rect source = ToSDLRect(
        ClampToInt(WideRect(src.x, src.y, std::min(src.w, dst.w), std::min(src.h, dst.h))));
    const SDL_Rect destination = ToSDLRect(ClampToInt(dst));
    // The target's pixels are about to change, so its own search result is dropped before any of
    // the copy paths runs.
    target->mNoOpaqueRow = false;
    if (verbatim)
        return CopyVerbatim(mSurface, source, target->mSurface, destination);
    if (target->mRawCopy)
        return BlitRaw32(mSurface, source, target->mSurface, destination);
    if (mSurface == nullptr || target->mSurface == nullptr)
        return false;
    if (mNoOpaqueRow) {
        // SDL_UpperBlit takes non-const rectangles and writes the clipped result into the
        // destination one, hence the local copies.
        SDL_Rect from = source;
        SDL_Rect to = destination;
        return SDL_UpperBlit(mSurface, &from, target->mSurface, &to) == 0;
    }
    // The call may set mNoOpaqueRow, which sends the next blit from this surface down the branch
    // above.
    return BlitCopyingOpaqueRows(mSurface, source, target->mSurface, destination,
                                 &mNoOpaqueRow) == 0;
}

// ---------------------------------------------------------------------------
// Settings and files

void CPixelSDL::SetParam(int id, const CAnyContainer& value)
{
    switch (id) {
    case ParamRawCopy:
        mRawCopy = CAnyContainerCast<bool>(value);
        break;
    case ParamZoomSmoothing:
        sZoomSmoothing = CAnyContainerCast<int>(value);
        break;
    case ParamRotateSmoothing:
        sRotateSmoothing = CAnyContainerCast<int>(value);
        break;
    default:
        break;
    }
}

bool CPixelSDL::SaveToFile(const std::string& name)
{
    return SaveImageFile(mSurface, name);
}

// ---------------------------------------------------------------------------
// Free helpers

CPixelSDL* CastToPixelSDL(IPixel* pixel)
{
    // The type number stands in for a runtime type check: any class that answers 1 must derive
    // from CPixelSDL, as the screen surface does, or the static_cast is invalid. The null surface
    // answers 0 and gives null.
    return pixel != nullptr && pixel->GetType() == 1 ? static_cast<CPixelSDL*>(pixel) : nullptr;
}

const CPixelSDL* CastToPixelSDL(const IPixel* pixel)
{
    return pixel != nullptr && pixel->GetType() == 1 ? static_cast<const CPixelSDL*>(pixel)
                                                     : nullptr;
}

SDL_Rect ToSDLRect(const CRect<int>& rect)
{
    // Clamping comes before the cast because a plain cast would wrap: a width of 70000 would turn
    // into 4464, whereas here it becomes 65535.
    const auto narrow = [](int value, int low, int high) { return std::clamp(value, low, high); };
    SDL_Rect result;
    result.x = static_cast<Sint16>(narrow(rect.x, std::numeric_limits<Sint16>::min(),
                                          std::numeric_limits<Sint16>::max()));
    result.y = static_cast<Sint16>(narrow(rect.y, std::numeric_limits<Sint16>::min(),
                                          std::numeric_limits<Sint16>::max()));
    result.w = static_cast<Uint16>(narrow(rect.w, 0, std::numeric_limits<Uint16>::max()));
    result.h = static_cast<Uint16>(narrow(rect.h, 0, std::numeric_limits<Uint16>::max()));
    return result;
}

}  // namespace velk
