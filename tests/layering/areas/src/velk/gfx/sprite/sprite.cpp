// Sprites draw through surfaces, never through SDL itself.
#include "SDL_image.h"
#include "velk/gfx/surface/pixelsdl.h"
