// The blit of surfaces with per-pixel alpha onto surfaces without alpha,
// with the rows that are wholly opaque copied directly instead of going
// through SDL's blending. Depends on SDL 1.2 surfaces and the pixel
// addressing of pixelmemory.h only.
#ifndef VELK_GFX_SURFACE_OPAQUEBLIT_H
#define VELK_GFX_SURFACE_OPAQUEBLIT_H

#include <SDL.h>

namespace velk {

// What SDL_UpperBlit(source, sourceRect, dest, destRect) gives, pixel for
// pixel, clipped as it clips (to the source and to dest's clip rectangle;
// destRect's w and h are not read). When source blends per pixel (4 bytes,
// an alpha channel, SDL_SRCALPHA, surface alpha 255, no RLE) and dest is a
// 4-byte surface without alpha with the same colour channels, each row of
// the part whose pixels all have full alpha is copied: its colour channels
// over dest's, dest's spare byte kept, as SDL's blend leaves such pixels
// (SDL ignores a colour key when it blends per pixel). The other rows, and
// every other pair of surfaces, go through SDL_UpperBlit. 0 on success,
// SDL's error code otherwise.
// When noOpaqueRow is given it is set to whether the blit looked at every
// row of the whole source and found none opaque: a caller that keeps that
// in mind may hand later blits of the unchanged source to SDL_UpperBlit
// itself, without the search.
int BlitCopyingOpaqueRows(SDL_Surface* source, const SDL_Rect& sourceRect, SDL_Surface* dest,
                          const SDL_Rect& destRect, bool* noOpaqueRow = nullptr);

// Whether BlitCopyingOpaqueRows copies the opaque rows of source onto dest.
bool CopiesOpaqueRows(const SDL_Surface* source, const SDL_Surface* dest);

}  // namespace velk

#endif
