// Surfaces over SDL 1.2: pixel access on raw memory, views, copies, scaling
// and rotating through SDL_gfx, and saving as BMP or TGA.
#include "velk/gfx/surface/pixelsdl.h"

#include <SDL_rotozoom.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

#include "velk/gfx/surface/opaqueblit.h"
#include "velk/gfx/surface/surfacefile.h"
#include "velk/gfx/surface/surfacelimits.h"
#include "velk/gfx/texturecache/sdltexturemanager.h"
#include "velk/gfx/tga/tgawriter.h"

namespace velk {

namespace {

std::uint8_t* PixelAddress(const SDL_Surface* surface, int x, int y)
{
    return static_cast<std::uint8_t*>(surface->pixels) + surface->pitch * y +
           surface->format->BytesPerPixel * x;
}

bool InsideImage(const SDL_Surface* surface, int x, int y)
{
    return x >= 0 && y >= 0 && x < surface->w && y < surface->h;
}

// old + (new - old) * alpha / 256 in signed arithmetic (the shift floors).
int MixChannel(int oldValue, int newValue, int alpha)
{
    return oldValue + (((newValue - oldValue) * alpha) >> 8);
}

// One channel of a packed pixel: new bits mixed into old under mask.
std::uint32_t MixMasked(std::uint32_t oldPixel, std::uint32_t newPixel, std::uint32_t mask,
                        int shift, int alpha)
{
    if (mask == 0)
        return 0;
    const int oldValue = static_cast<int>((oldPixel & mask) >> shift);
    const int newValue = static_cast<int>((newPixel & mask) >> shift);
    return (static_cast<std::uint32_t>(MixChannel(oldValue, newValue, alpha)) << shift) & mask;
}

// Copies rect of source into the top left of dest (made in source's
// format) with no blending and no colour key, so alpha and key pixels come
// over as they are; dest gets source's colour key and palette.
void CopyRegionVerbatim(SDL_Surface* source, const CRect<int>& rect, SDL_Surface* dest)
{
    const SDL_Rect from = ToSDLRect(rect);
    const SDL_Rect to = ToSDLRect(CRect<int>(0, 0, rect.w, rect.h));
    if (source->format->palette != nullptr && dest->format->palette != nullptr)
        SDL_SetColors(dest, source->format->palette->colors, 0, source->format->palette->ncolors);
    if (source->flags & SDL_SRCCOLORKEY)
        SDL_SetColorKey(dest, SDL_SRCCOLORKEY, source->format->colorkey);
    CopyVerbatim(source, from, dest, to);
}

// Coordinates reach the surfaces from files (a text sprite's start
// position, a frame's rectangle) and may lie anywhere in the int range:
// sums of them are made in this type and clamped back to int.
using Wide = long long;
using WideRect = CRect<Wide>;

CRect<int> Narrow(const WideRect& rect)
{
    return CRect<int>(ClampToInt(rect.x), ClampToInt(rect.y), ClampToInt(rect.w),
                      ClampToInt(rect.h));
}

WideRect Widen(const CRect<int>& rect)
{
    return WideRect(rect.x, rect.y, rect.w, rect.h);
}

// A surface of the model's format, or null, also for a size beyond the
// limits (a view of an image from a damaged file can be that large).
SDL_Surface* CreateLike(const SDL_Surface* model, int w, int h)
{
    if (!IsWithinSurfaceLimits(w, h))
        return nullptr;
    const SDL_PixelFormat* format = model->format;
    return SDL_CreateRGBSurface(model->flags, w, h, format->BitsPerPixel, format->Rmask,
                                format->Gmask, format->Bmask, format->Amask);
}

// A surface SDL_gfx made (a scaled or rotated copy) as the engine needs it.
// SDL_gfx makes its results two rows taller, then shortens them and leaves
// the clip rectangle at the taller size; a rotated one it also keys for
// run-length acceleration. SDL then packs it on its first blit (freeing
// the pixels that the engine reads directly) and unpacks it into memory of
// the real height when it is blitted elsewhere or its key or alpha change,
// filling the taller clip rectangle: past the end of that memory. So the
// clip rectangle becomes the whole surface, and key and alpha are set
// again without acceleration.
SDL_Surface* FixUpGfxCopy(SDL_Surface* made)
{
    if (made == nullptr)
        return nullptr;
    SDL_SetClipRect(made, nullptr);
    if ((made->flags & SDL_SRCCOLORKEY) != 0)
        SDL_SetColorKey(made, SDL_SRCCOLORKEY, made->format->colorkey);
    if ((made->flags & SDL_SRCALPHA) != 0)
        SDL_SetAlpha(made, SDL_SRCALPHA, made->format->alpha);
    return made;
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
    if (surface != nullptr)
        SDL_SetColorKey(surface, SDL_SRCCOLORKEY,
                        SDL_MapRGB(surface->format, key.r, key.g, key.b));
}

CPixelSDL::~CPixelSDL()
{
    FreeClippedCopy();
    if (mSurface != nullptr)
        CSDLTextureManager::GetSingletonPtr()->Release(mSurface);
}

void CPixelSDL::SetSurface(SDL_Surface* surface, bool releaseOld)
{
    FreeClippedCopy();
    if (releaseOld && mSurface != nullptr)
        CSDLTextureManager::GetSingletonPtr()->Release(mSurface);
    mNoOpaqueRow = false;
    mSurface = surface;
    mClippedCopy = surface;
    mFullRect = surface != nullptr ? CRect<int>(0, 0, surface->w, surface->h) : CRect<int>();
    mClipRect = mFullRect;
    mClippedCopyRect = mFullRect;
}

void CPixelSDL::ForgetSurface()
{
    FreeClippedCopy();
    mSurface = nullptr;
}

void CPixelSDL::FreeClippedCopy()
{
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
    if (mSurface == nullptr || !IsPointInsideRect(Widen(mClipRect), wideX, wideY))
        return false;
    imageX = static_cast<int>(wideX);  // inside the view, so inside int
    imageY = static_cast<int>(wideY);
    return InsideImage(mSurface, imageX, imageY);
}

void CPixelSDL::PutPixel(int x, int y, CColor color)
{
    int imageX = 0, imageY = 0;
    if (!ToImagePoint(x, y, imageX, imageY))
        return;
    mNoOpaqueRow = false;
    const std::uint32_t value = SDL_MapRGB(mSurface->format, color.r, color.g, color.b);
    if (color.a == 255)
        PutPixelRaw(mSurface, imageX, imageY, value);
    else
        PutPixelAlpha(mSurface, imageX, imageY, value, color.a);
}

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
    const CRect<int> area = Narrow(wide);  // inside the image
    for (int row = 0; row < area.h; ++row)
        std::memset(PixelAddress(mSurface, area.x, area.y + row), 0, std::size_t(area.w) * 4);
}

void PutPixelRaw(SDL_Surface* surface, int x, int y, std::uint32_t value)
{
    std::uint8_t* at = PixelAddress(surface, x, y);
    switch (surface->format->BytesPerPixel) {
    case 1:
        *at = static_cast<std::uint8_t>(value);
        break;
    case 2: {
        const auto word = static_cast<std::uint16_t>(value);
        std::memcpy(at, &word, 2);
        break;
    }
    case 3:
        at[0] = static_cast<std::uint8_t>(value);
        at[1] = static_cast<std::uint8_t>(value >> 8);
        at[2] = static_cast<std::uint8_t>(value >> 16);
        break;
    case 4:
        std::memcpy(at, &value, 4);
        break;
    default:
        break;
    }
}

std::uint32_t GetPixelRaw(const SDL_Surface* surface, int x, int y)
{
    const std::uint8_t* at = PixelAddress(surface, x, y);
    switch (surface->format->BytesPerPixel) {
    case 1:
        return *at;
    case 2: {
        std::uint16_t word = 0;
        std::memcpy(&word, at, 2);
        return word;
    }
    case 3:
        return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 | std::uint32_t(at[2]) << 16;
    case 4: {
        std::uint32_t value = 0;
        std::memcpy(&value, at, 4);
        return value;
    }
    default:
        return 0;
    }
}

void PutPixelAlpha(SDL_Surface* surface, int x, int y, std::uint32_t value, std::uint8_t alpha)
{
    if (alpha == 255) {
        PutPixelRaw(surface, x, y, value);
        return;
    }
    const SDL_PixelFormat* format = surface->format;
    switch (format->BytesPerPixel) {
    case 1: {
        if (format->palette == nullptr)
            return;
        const SDL_Color& oldColor = format->palette->colors[GetPixelRaw(surface, x, y)];
        const SDL_Color& newColor = format->palette->colors[value & 0xFF];
        const auto mixed = [alpha](Uint8 o, Uint8 n) {
            return static_cast<Uint8>(MixChannel(o, n, alpha));
        };
        PutPixelRaw(surface, x, y,
                    SDL_MapRGB(surface->format, mixed(oldColor.r, newColor.r),
                               mixed(oldColor.g, newColor.g), mixed(oldColor.b, newColor.b)));
        break;
    }
    case 2:
    case 4: {
        const std::uint32_t old = GetPixelRaw(surface, x, y);
        PutPixelRaw(surface, x, y,
                    MixMasked(old, value, format->Rmask, format->Rshift, alpha) |
                        MixMasked(old, value, format->Gmask, format->Gshift, alpha) |
                        MixMasked(old, value, format->Bmask, format->Bshift, alpha) |
                        MixMasked(old, value, format->Amask, format->Ashift, alpha));
        break;
    }
    case 3: {
        std::uint8_t* at = PixelAddress(surface, x, y);
        const auto mixByte = [&](int shift) {
            std::uint8_t& byte = at[shift / 8];
            byte = static_cast<std::uint8_t>(MixChannel(byte, (value >> shift) & 0xFF, alpha));
        };
        mixByte(format->Rshift);
        mixByte(format->Gshift);
        mixByte(format->Bshift);
        if (format->Amask != 0)
            mixByte(format->Ashift);
        break;
    }
    default:
        break;
    }
}

// ---------------------------------------------------------------------------
// Views and copies

CRect<int> CPixelSDL::ClipRect(const CRect<int>& rect) const
{
    WideRect clipped(Wide(rect.x) + mClipRect.x, Wide(rect.y) + mClipRect.y, rect.w, rect.h);
    const Wide right = Wide(mClipRect.x) + mClipRect.w;
    const Wide bottom = Wide(mClipRect.y) + mClipRect.h;
    if (clipped.x + clipped.w > right)
        clipped.w = right - clipped.x;
    if (clipped.y + clipped.h > bottom)
        clipped.h = bottom - clipped.y;
    return Narrow(clipped);
}

SDL_Surface* CPixelSDL::GetClippedSurface()
{
    if (mSurface == nullptr)
        return nullptr;
    if (mClippedCopy != nullptr && mClippedCopyRect == mClipRect)
        return mClippedCopy;
    FreeClippedCopy();
    mClippedCopyRect = mClipRect;
    if (!IsClipped()) {
        mClippedCopy = mSurface;
        return mClippedCopy;
    }
    if (mClipRect.w <= 0 || mClipRect.h <= 0)
        return nullptr;
    mClippedCopy = CreateLike(mSurface, mClipRect.w, mClipRect.h);
    if (mClippedCopy != nullptr)
        CopyRegionVerbatim(mSurface, mClipRect, mClippedCopy);
    return mClippedCopy;
}

IPixel* CPixelSDL::Resize(int w, int h)
{
    SDL_Surface* view = GetClippedSurface();
    if (view == nullptr || view->w <= 0 || view->h <= 0 || w <= 0 || h <= 0 ||
        !IsWithinSurfaceLimits(w, h))
        return new CPixelSDL();
    const double zoomX = double(w) / double(mClipRect.w);
    const double zoomY = double(h) / double(mClipRect.h);
    return new CPixelSDL(FixUpGfxCopy(zoomSurface(view, zoomX, zoomY, sZoomSmoothing)));
}

IPixel* CPixelSDL::Rotate(float degrees)
{
    SDL_Surface* view = GetClippedSurface();
    if (view == nullptr || view->w <= 0 || view->h <= 0)
        return new CPixelSDL();
    // The rotozoomer fills the corners of its result with the source's colour
    // key. A loaded image carries the magenta key, which SDL ignores when it
    // blits per-pixel alpha, so the corners would show as a magenta box: let
    // them be transparent black instead.
    const Uint32 flags = view->flags;
    const Uint32 key = view->format->colorkey;
    const bool clearKey = view->format->Amask != 0 && (flags & SDL_SRCCOLORKEY) != 0;
    if (clearKey)
        SDL_SetColorKey(view, 0, 0);
    SDL_Surface* rotated = rotozoomSurface(view, degrees, 1.0, sRotateSmoothing);
    if (clearKey)
        SDL_SetColorKey(view, flags & (SDL_SRCCOLORKEY | SDL_RLEACCEL), key);
    return new CPixelSDL(FixUpGfxCopy(rotated));
}

IPixel* CPixelSDL::Clone()
{
    if (mSurface == nullptr || SDL_GetVideoSurface() == nullptr)
        return new CPixelSDL();
    SDL_Surface* blank = CreateLike(mSurface, mFullRect.w, mFullRect.h);
    if (blank == nullptr)
        return new CPixelSDL();
    SDL_Surface* converted = SDL_DisplayFormatAlpha(blank);
    SDL_FreeSurface(blank);
    auto* clone = new CPixelSDL(converted);
    clone->SetClipRect(mClipRect);
    if (mSurface->format->BytesPerPixel == 4 && mSurface->format->Amask != 0) {
        clone->mRawCopy = true;
        BlitTo(clone);
    } else {
        // Without an alpha channel a verbatim copy would leave every pixel's
        // alpha byte undefined: convert instead, keyed pixels staying clear.
        clone->ClearRect(CRect<int>(0, 0, mClipRect.w, mClipRect.h));
        BlitTo(clone);
        clone->mRawCopy = true;
    }
    return clone;
}

IPixel* CPixelSDL::CloneWithAlpha(std::uint8_t alpha)
{
    IPixel* clone = Clone();
    SDL_Surface* surface = CastToPixelSDL(clone)->GetSurface();
    if (surface == nullptr || surface->format->BytesPerPixel != 4)
        return clone;
    const int shift = surface->format->Ashift;
    const std::uint32_t mask = surface->format->Amask;
    const float scale = float(alpha / 255.0);
    for (int y = 0; y < surface->h; ++y) {
        std::uint8_t* row = PixelAddress(surface, 0, y);
        for (int x = 0; x < surface->w; ++x) {
            std::uint32_t pixel = 0;
            std::memcpy(&pixel, row + 4 * x, 4);
            if (pixel == 0)
                continue;
            const auto top = static_cast<std::uint32_t>((pixel & mask) >> shift);
            const auto scaled =
                static_cast<std::uint32_t>(float(top / 255.0) * scale * 255.0);
            pixel = (pixel & ~mask) | ((scaled << shift) & mask);
            std::memcpy(row + 4 * x, &pixel, 4);
        }
    }
    return clone;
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
    const auto cutBefore = [](Wide viewStart, Wide& start, Wide& size, Wide& srcStart,
                              Wide& srcSize) {
        if (start >= viewStart)
            return;
        const Wide cut = viewStart - start;
        start = viewStart;
        size -= cut;
        srcStart += cut;
        srcSize -= cut;
    };
    cutBefore(view.x, dst.x, dst.w, src.x, src.w);
    cutBefore(view.y, dst.y, dst.h, src.y, src.h);
    const SDL_Rect source = ToSDLRect(
        Narrow(WideRect(src.x, src.y, std::min(src.w, dst.w), std::min(src.h, dst.h))));
    const SDL_Rect destination = ToSDLRect(Narrow(dst));
    target->mNoOpaqueRow = false;
    if (verbatim)
        return CopyVerbatim(mSurface, source, target->mSurface, destination);
    if (target->mRawCopy)
        return BlitRaw32(mSurface, source, target->mSurface, destination);
    if (mSurface == nullptr || target->mSurface == nullptr)
        return false;
    if (mNoOpaqueRow) {
        SDL_Rect from = source;
        SDL_Rect to = destination;
        return SDL_UpperBlit(mSurface, &from, target->mSurface, &to) == 0;
    }
    return BlitCopyingOpaqueRows(mSurface, source, target->mSurface, destination,
                                 &mNoOpaqueRow) == 0;
}

bool BlitRaw32(SDL_Surface* source, const SDL_Rect& sourceRect, SDL_Surface* dest,
               const SDL_Rect& destRect)
{
    if (source == nullptr || dest == nullptr || source->format->BytesPerPixel != 4 ||
        dest->format->BytesPerPixel != 4)
        return false;
    int sx = sourceRect.x, sy = sourceRect.y, dx = destRect.x, dy = destRect.y;
    int w = std::min<int>(sourceRect.w, destRect.w);
    int h = std::min<int>(sourceRect.h, destRect.h);
    // A start outside either surface moves both starts on together.
    const auto clipStart = [](int& own, int& other, int& size) {
        if (own < 0) {
            other -= own;
            size += own;
            own = 0;
        }
    };
    clipStart(sx, dx, w);
    clipStart(sy, dy, h);
    clipStart(dx, sx, w);
    clipStart(dy, sy, h);
    w = std::min({w, source->w - sx, dest->w - dx});
    h = std::min({h, source->h - sy, dest->h - dy});
    if (w <= 0 || h <= 0)
        return true;  // nothing of the rectangles lies on both surfaces
    std::uint8_t* to = PixelAddress(dest, dx, dy);
    const std::uint8_t* from = PixelAddress(source, sx, sy);
    const std::ptrdiff_t toPitch = dest->pitch;
    const std::ptrdiff_t fromPitch = source->pitch;
    for (int row = 0; row < h; ++row, to += toPitch, from += fromPitch)
        std::memmove(to, from, std::size_t(w) * 4);
    return true;
}

bool CopyVerbatim(SDL_Surface* source, const SDL_Rect& sourceRect, SDL_Surface* dest,
                  const SDL_Rect& destRect)
{
    if (source == nullptr || dest == nullptr)
        return false;
    if (BlitRaw32(source, sourceRect, dest, destRect))
        return true;
    const Uint32 flags = source->flags;
    const Uint8 alpha = source->format->alpha;
    const Uint32 key = source->format->colorkey;
    SDL_SetAlpha(source, 0, alpha);
    SDL_SetColorKey(source, 0, key);
    SDL_Rect from = sourceRect;
    SDL_Rect to = destRect;
    const bool copied = SDL_UpperBlit(source, &from, dest, &to) == 0;
    SDL_SetAlpha(source, flags & (SDL_SRCALPHA | SDL_RLEACCEL), alpha);
    SDL_SetColorKey(source, flags & (SDL_SRCCOLORKEY | SDL_RLEACCEL), key);
    return copied;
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
    if (mSurface == nullptr)
        return false;
    if (name.size() >= 3 && name.compare(name.size() - 3, 3, "tga") == 0)
        return SaveTGA(mSurface, name.c_str()) == 0;
    return WriteFileThroughStream(name.c_str(), [this](SDL_RWops* out) {
               return SDL_SaveBMP_RW(mSurface, out, 0);
           }) == 0;
}

// ---------------------------------------------------------------------------
// Free helpers

CPixelSDL* CastToPixelSDL(IPixel* pixel)
{
    return pixel != nullptr && pixel->GetType() == 1 ? static_cast<CPixelSDL*>(pixel) : nullptr;
}

const CPixelSDL* CastToPixelSDL(const IPixel* pixel)
{
    return pixel != nullptr && pixel->GetType() == 1 ? static_cast<const CPixelSDL*>(pixel)
                                                     : nullptr;
}

SDL_Rect ToSDLRect(const CRect<int>& rect)
{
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
