// Headless graphics for the fuzz targets that load images: SDL's dummy
// video driver in a 32-bit software mode and the SDL graphics factory.
#ifndef VELK_FUZZ_FUZZ_GRAPHICS_H
#define VELK_FUZZ_FUZZ_GRAPHICS_H

#include <SDL.h>

#include <cstdlib>

#include "velk/gfx/factory/gfxfactory.h"
#include "velk/gfx/factory/gfxfactorysdl.h"

namespace velk::fuzz {

// Sets a w x h video mode (the dummy driver unless SDL_VIDEODRIVER says
// otherwise) and installs the graphics factory; the video surface, or null
// when SDL cannot. Call once per process.
inline SDL_Surface* StartHeadlessGraphics(int w, int h)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return nullptr;
    SDL_Surface* video = SDL_SetVideoMode(w, h, 32, SDL_SWSURFACE);
    if (video == nullptr)
        return nullptr;
    gScreenBufferFlags = SDL_SWSURFACE;
    gScreenBitsPerPixel = video->format->BitsPerPixel;
    Gfx::SetFactory(new CGfxFactorySDL);
    return video;
}

}  // namespace velk::fuzz

#endif
