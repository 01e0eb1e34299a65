// Verbatim copies between surfaces, on the SDL surfaces' own copy.
#include "velk/gfx/surface/rawcopy.h"

#include "velk/gfx/surface/pixelsdl.h"

namespace velk {

bool BlitVerbatim(IPixel* source, IPixel* dest, const CRect<int>& src, const CRect<int>& dst)
{
    CPixelSDL* from = CastToPixelSDL(source);
    return from != nullptr && from->BlitVerbatim(dest, src, dst);
}

}  // namespace velk
