// Verbatim copies between surfaces for code that sees no platform surfaces
// (the sprites' save-under buffers): every pixel arrives as it was, colour-key
// pixels and alpha bytes included, nothing blended.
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

}  // namespace velk

#endif
