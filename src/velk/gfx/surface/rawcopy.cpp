// Verbatim copies between surfaces, on the SDL surfaces' own copy, and
// whether SDL's blit of a view covers what is under it.
#include "velk/gfx/surface/rawcopy.h"

#include <cstdint>

#include "velk/gfx/surface/pixelmemory.h"
#include "velk/gfx/surface/pixelsdl.h"

namespace velk {

namespace {

// Whether every pixel of rect, masked, equals value (wanted true) or none
// does (wanted false).
bool EveryPixel(const SDL_Surface* surface, const CRect<int>& rect, std::uint32_t mask,
                std::uint32_t value, bool wanted)
{
    for (int y = rect.y; y < rect.y + rect.h; ++y)
        for (int x = rect.x; x < rect.x + rect.w; ++x)
            if (((GetPixelRaw(surface, x, y) & mask) == value) != wanted)
                return false;
    return true;
}

}  // namespace

bool BlitVerbatim(IPixel* source, IPixel* dest, const CRect<int>& src, const CRect<int>& dst)
{
    CPixelSDL* from = CastToPixelSDL(source);
    return from != nullptr && from->BlitVerbatim(dest, src, dst);
}

bool IsSolid(IPixel* image)
{
    const CPixelSDL* pixel = CastToPixelSDL(image);
    const SDL_Surface* surface = pixel != nullptr ? pixel->GetSurface() : nullptr;
    if (surface == nullptr)
        return false;
    const CRect<int> view = pixel->GetClipRect();
    if (view.x < 0 || view.y < 0 || view.w <= 0 || view.h <= 0 ||
        view.x + view.w > surface->w || view.y + view.h > surface->h)
        return false;
    const SDL_PixelFormat* format = surface->format;
    const bool blends = (surface->flags & SDL_SRCALPHA) != 0;
    if (blends && format->Amask != 0)
        return EveryPixel(surface, view, format->Amask, format->Amask, true);
    if (blends && format->alpha != 255)
        return false;
    if ((surface->flags & SDL_SRCCOLORKEY) != 0) {
        // Compared on the colour bits (the index of a palette surface), as
        // SDL's keyed blits compare them.
        std::uint32_t colour = format->Rmask | format->Gmask | format->Bmask;
        if (colour == 0)
            colour = 0xFF;
        return EveryPixel(surface, view, colour, format->colorkey & colour, false);
    }
    return true;
}

bool BlitReplaces(IPixel* source, IPixel* dest)
{
    const CPixelSDL* from = CastToPixelSDL(source);
    const CPixelSDL* to = CastToPixelSDL(dest);
    if (from == nullptr || to == nullptr || from->GetSurface() == nullptr ||
        to->GetSurface() == nullptr)
        return false;
    const SDL_Surface* image = from->GetSurface();
    const SDL_PixelFormat* format = image->format;
    const SDL_PixelFormat* under = to->GetSurface()->format;
    if (to->IsRawCopy())
        return format->BytesPerPixel == 4 && under->BytesPerPixel == 4;
    if (under->Amask != 0)
        return false;
    if ((image->flags & SDL_SRCALPHA) == 0 || format->Amask == 0)
        return true;  // copied, or mixed with a surface alpha of 255: copied
    // SDL copies a pixel of full alpha as it is (keeping the spare byte of
    // the target) when the colour channels match; other pairs of formats mix
    // even full alpha in.
    return format->BytesPerPixel == 4 && under->BytesPerPixel == 4 &&
           format->Rmask == under->Rmask && format->Gmask == under->Gmask &&
           format->Bmask == under->Bmask;
}

}  // namespace velk
