// The texture cache of the SDL back end: loaded SDL surfaces shared by file
// name. Surfaces it frees go through SDL_FreeSurface.
#ifndef VELK_GFX_TEXTURECACHE_SDLTEXTUREMANAGER_H
#define VELK_GFX_TEXTURECACHE_SDLTEXTUREMANAGER_H

#include <SDL.h>

#include "velk/gfx/texturecache/texturemanager.h"

namespace velk {

// The releasing policy of the SDL surface cache.
struct CSDLSurfaceReleaser
{
    static void Free(SDL_Surface* surface) { SDL_FreeSurface(surface); }
};

// The one process-wide cache of SDL surfaces (made on first use, deleted at
// exit).
using CSDLTextureManager = CTextureManager<SDL_Surface*, CSDLSurfaceReleaser>;

}  // namespace velk

#endif
