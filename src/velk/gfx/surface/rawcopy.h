// Verbatim copies between surfaces for code that sees no platform surfaces
// (the sprites' save-under buffers): every pixel arrives as it was, colour-key
// pixels and alpha bytes included, nothing blended. And whether a blit
// covers what it lands on, so that restoring that first can be left out.
#ifndef VELK_GFX_SURFACE_RAWCOPY_H
#define VELK_GFX_SURFACE_RAWCOPY_H

#include "velk/utils/rect/rect.h"

namespace velk {

class IPixel;

// The part src of source's view to dst in dest's view, placed and cut as
// IPixel::Blit places it, but copied verbatim whatever dest's raw-copy mode.
// False (nothing copied) when either surface is not an SDL surface (the null
// object among them).
bool BlitVerbatim(IPixel* source, IPixel* dest, const CRect<int>& src, const CRect<int>& dst);

// Whether the view lies inside the image and Blit draws every pixel of it
// in full: no colour-key pixel, no alpha below 255 (per pixel or for the
// whole surface). Reads the whole view; false for what is not an SDL
// surface.
bool IsSolid(IPixel* image);
// Whether Blit of a solid view of source (IsSolid) onto dest gives every
// pixel it reaches a value that does not depend on what dest held there,
// save the spare byte of a 32-bit dest without alpha. False for what is not
// an SDL surface, and for a dest with alpha (blending keeps its alpha)
// unless it takes raw copies.
bool BlitReplaces(IPixel* source, IPixel* dest);

}  // namespace velk

#endif
