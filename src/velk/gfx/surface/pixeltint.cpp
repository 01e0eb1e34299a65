// Channel scaling over the raw pixels of an SDL surface.
#include "velk/gfx/surface/pixeltint.h"

#include <algorithm>

#include "velk/gfx/surface/pixelmemory.h"
#include "velk/gfx/surface/pixelsdl.h"

namespace velk {

namespace {

Uint8 Scale(Uint8 channel, float factor)
{
    const float scaled = channel / 255.0f * factor * 255.0f;
    return static_cast<Uint8>(std::min(255.0f, std::max(0.0f, scaled)));
}

}  // namespace

void ScaleColorChannels(IPixel* image, float red, float green, float blue)
{
    CPixelSDL* sdl = CastToPixelSDL(image);
    SDL_Surface* surface = sdl != nullptr ? sdl->GetSurface() : nullptr;
    if (surface == nullptr)
        return;
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            Uint8 r = 0, g = 0, b = 0, a = 0;
            // On a palette surface SDL_MapRGBA picks the nearest colour already in the palette, so
            // the result there may differ from the scaled value.
            SDL_GetRGBA(GetPixelRaw(surface, x, y), surface->format, &r, &g, &b, &a);
            PutPixelRaw(surface, x, y,
                        SDL_MapRGBA(surface->format, Scale(r, red), Scale(g, green),
                                    Scale(b, blue), a));
        }
    }
}

}  // namespace velk
