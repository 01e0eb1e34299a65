// Scaling the colour channels of a whole surface, as the font loader tints
// a glyph sheet. Pixels are read and written through the surface's own
// format, and their alpha is kept.
#ifndef VELK_GFX_SURFACE_PIXELTINT_H
#define VELK_GFX_SURFACE_PIXELTINT_H

namespace velk {

class IPixel;

// Every pixel of the whole image (not only the view): each of red, green
// and blue c becomes min(255, trunc(c / 255 * factor * 255)); alpha stays.
// Surfaces that are not SDL surfaces, or hold none, are left alone.
void ScaleColorChannels(IPixel* image, float red, float green, float blue);

}  // namespace velk

#endif
