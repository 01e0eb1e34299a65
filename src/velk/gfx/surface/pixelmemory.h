// Pixels in an SDL surface's memory, for the SDL surfaces and the SDL
// factory: one pixel read, written or blended at image coordinates, and
// copies between surfaces that leave SDL's blending out. The one-pixel
// functions check no bounds, and nothing is locked: the surfaces are
// software surfaces.
#ifndef VELK_GFX_SURFACE_PIXELMEMORY_H
#define VELK_GFX_SURFACE_PIXELMEMORY_H

#include <cstdint>

#include <SDL.h>

namespace velk {

// The first byte of pixel (x, y) in the surface's memory.
std::uint8_t* PixelAddress(const SDL_Surface* surface, int x, int y);

// Raw pixel access at image coordinates (x, y), which must lie inside the
// surface; by bytes per pixel 1, 2, 3 (low byte first) or 4.
void PutPixelRaw(SDL_Surface* surface, int x, int y, std::uint32_t value);
std::uint32_t GetPixelRaw(const SDL_Surface* surface, int x, int y);
// Blends value in with alpha: each colour channel of the format (and alpha,
// when the format has it) becomes old + (new - old) * alpha / 256; palette
// surfaces mix the palette colours and write the nearest index. alpha 255
// writes value raw.
void PutPixelAlpha(SDL_Surface* surface, int x, int y, std::uint32_t value, std::uint8_t alpha);

// Copies pixels word by word, alpha and colour-key pixels included, without
// blending. Both surfaces must have 4 bytes per pixel, else nothing is
// copied and the result is false. The copy is the smaller size of the two
// rectangles, cut to both surfaces; a negative x or y on either side moves
// both rectangles' starts on together, as SDL's own clipping does.
bool BlitRaw32(SDL_Surface* source, const SDL_Rect& sourceRect, SDL_Surface* dest,
               const SDL_Rect& destRect);
// Copies pixels as they are, nothing blended and nothing skipped: between
// surfaces of 4 bytes per pixel through BlitRaw32, else through SDL with the
// source's colour key and surface alpha off for the copy (set back after),
// so that only a change of pixel format converts them. False when a surface
// is missing or SDL fails.
bool CopyVerbatim(SDL_Surface* source, const SDL_Rect& sourceRect, SDL_Surface* dest,
                  const SDL_Rect& destRect);

}  // namespace velk

#endif
