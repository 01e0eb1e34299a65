// New surfaces from a CPixelSDL: the cached copy of the view, the view
// scaled and rotated through SDL_gfx, and full-size clones.
#include "velk/gfx/surface/pixelsdl.h"

#include <SDL_rotozoom.h>

#include <cstring>

#include "velk/gfx/surface/pixelmemory.h"
#include "velk/gfx/surface/surfacelimits.h"

namespace velk {

namespace {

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

}  // namespace velk
