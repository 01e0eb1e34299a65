// Small helpers of the graphics tests: surfaces that free themselves,
// colours as comparable tuples, raw pixel reads and writes.
#ifndef VELK_TESTS_GFX_GFX_TEST_HELPERS_H
#define VELK_TESTS_GFX_GFX_TEST_HELPERS_H

#include <cstdint>
#include <memory>
#include <tuple>

#include "velk/gfx/factory/gfxfactory.h"
#include "velk/gfx/surface/pixelmemory.h"
#include "velk/gfx/surface/pixelsdl.h"

namespace velk::testing {

struct FreeImageDeleter
{
    void operator()(IPixel* pixel) const { Gfx::FreeImage(pixel); }
};
using PixelPtr = std::unique_ptr<IPixel, FreeImageDeleter>;

using Rgba = std::tuple<int, int, int, int>;
inline Rgba ToRgba(const CColor& c)
{
    return Rgba(c.r, c.g, c.b, c.a);
}

inline SDL_Surface* SurfaceOf(IPixel* pixel)
{
    CPixelSDL* sdl = CastToPixelSDL(pixel);
    return sdl != nullptr ? sdl->GetSurface() : nullptr;
}

// Raw value at image coordinates (not view coordinates).
inline std::uint32_t RawAt(IPixel* pixel, int x, int y)
{
    return GetPixelRaw(SurfaceOf(pixel), x, y);
}

inline void FillRect(IPixel* pixel, const CRect<int>& rect, CColor color)
{
    for (int y = rect.y; y < rect.y + rect.h; ++y)
        for (int x = rect.x; x < rect.x + rect.w; ++x)
            pixel->PutPixel(x, y, color);
}

// A w x h display-format buffer with alpha whose pixel (x, y) has the given
// colour channels and alpha; raw-copy mode is switched off so it blits
// like a loaded image.
template <class ColorAt>
PixelPtr MakeImage(int w, int h, ColorAt colorAt)
{
    PixelPtr image(Gfx::NewBuffer(w, h));
    SDL_Surface* surface = SurfaceOf(image.get());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const CColor c = colorAt(x, y);
            PutPixelRaw(surface, x, y, SDL_MapRGBA(surface->format, c.r, c.g, c.b, c.a));
        }
    image->SetParam(CPixelSDL::ParamRawCopy, false);
    return image;
}

// A w x h display-format buffer without alpha and with the magenta colour
// key, as the engine holds a keyed image: its magenta pixels are not drawn.
// Pixel (x, y) has the colour channels colorAt gives (alpha is not used).
template <class ColorAt>
PixelPtr MakeKeyedImage(int w, int h, ColorAt colorAt)
{
    PixelPtr image(Gfx::NewBuffer(w, h, CColor(255, 0, 255, 255)));
    SDL_Surface* surface = SurfaceOf(image.get());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const CColor c = colorAt(x, y);
            PutPixelRaw(surface, x, y, SDL_MapRGB(surface->format, c.r, c.g, c.b));
        }
    return image;
}

}  // namespace velk::testing

#endif
