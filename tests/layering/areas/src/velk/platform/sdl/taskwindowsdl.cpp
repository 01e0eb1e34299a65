// One of its two by-design includes is gone: the check asks for the list to
// be cleaned up. SDL belongs here.
#include "velk/gfx/factory/gfxfactory.h"
#include <SDL.h>
