// SDL's shutdown at the end of the program.
#include "velk/platform/platformshutdown.h"

#include <SDL.h>

namespace velk {

void ShutDownPlatform()
{
    if (SDL_WasInit(SDL_INIT_EVERYTHING) != 0)
        SDL_Quit();
}

}  // namespace velk
