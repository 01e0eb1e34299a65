// The graphics factory of the SDL back end: buffers in the display format,
// images read by SDL_image, converted once and shared through the texture
// cache. Needs a video mode (SDL_GetVideoSurface); without one every
// creator gives the null object.
#ifndef VELK_GFX_FACTORY_GFXFACTORYSDL_H
#define VELK_GFX_FACTORY_GFXFACTORYSDL_H

#include <cstdint>
#include <memory>

#include "velk/gfx/factory/gfxfactory.h"

struct SDL_Surface;

namespace velk {

class CGfxFactorySDL : public CGfxFactory
{
public:
    CGfxFactorySDL();
    ~CGfxFactorySDL() override;

    CGfxFactorySDL(const CGfxFactorySDL&) = delete;
    CGfxFactorySDL& operator=(const CGfxFactorySDL&) = delete;

    IPixel* NewBuffer(int w, int h, CColor key) override;
    IPixel* NewBuffer(int w, int h) override;
    // Each file is read once while any surface holds it, and only when the
    // header check (CImageHeader) vouches for it. The image is converted to
    // the display format with alpha; one without an alpha channel of its
    // own gets key (red, green and blue; the key of the first load) as
    // transparent pixels, since SDL ignores a colour key on per-pixel
    // alpha. A missing or unreadable file, or a failed conversion, gives
    // the null object and leaves the cache alone; so does a refused file,
    // or one the decoder fails on, with an "[ERROR] " log line naming it.
    IPixel* LoadImage(const std::string& file, CColor key) override;
    // A cached image is shared (one more reference, same view, same
    // raw-copy mode); anything else (after the cache's refusal line) is a
    // Clone. Null, the null object or an empty surface give the null object.
    IPixel* NewBuffer(const IPixel* source) override;
    void FreeImage(IPixel* image) override;

private:
    // The screen format new buffers are made in.
    struct Format
    {
        int bitsPerPixel = -1;
        std::uint32_t rmask = 0;
        std::uint32_t gmask = 0;
        std::uint32_t bmask = 0;
        std::uint32_t amask = 0;
    };

    // A zeroed w x h surface in the screen format, to be converted to the
    // display format; null without a video mode, for a negative size or on
    // failure.
    using TemporarySurface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;
    TemporarySurface NewScreenSurface(int w, int h);

    std::unique_ptr<Format> mFormat;  // owned
};

}  // namespace velk

#endif
