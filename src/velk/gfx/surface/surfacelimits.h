// The largest surface the engine makes: loaded images, new buffers, and the
// copies made of an image's view for scaling or rotation. Sizes beyond it
// come only from damaged or hostile files (a sprite's image rectangle, an
// image header), and making them would take gigabytes.
#ifndef VELK_GFX_SURFACE_SURFACELIMITS_H
#define VELK_GFX_SURFACE_SURFACELIMITS_H

namespace velk {

// The longest side, and the most pixels in all (64 MiB at four bytes a
// pixel): far beyond any picture on an 800 x 600 screen.
constexpr int kMaximumSurfaceSide = 8192;
constexpr long long kMaximumSurfacePixels = 4096LL * 4096;

// Whether a w x h surface may be made (an empty one may).
constexpr bool IsWithinSurfaceLimits(long long w, long long h)
{
    return w >= 0 && h >= 0 && w <= kMaximumSurfaceSide && h <= kMaximumSurfaceSide &&
           w * h <= kMaximumSurfacePixels;
}

}  // namespace velk

#endif
