// SDL's tick count as the global clock's source. SDL counts ticks only once
// its timer is initialised; before that SDL_GetTicks gives an unrelated
// number.
#include "velk/platform/globaltimerimpltimeh.h"

#include <SDL.h>

namespace velk {

CGlobalTimerImplTimeH::CGlobalTimerImplTimeH()
{
    if (SDL_WasInit(SDL_INIT_TIMER) == 0)
        SDL_InitSubSystem(SDL_INIT_TIMER);
}

std::uint32_t CGlobalTimerImplTimeH::GetTicks()
{
    return SDL_GetTicks();
}

}  // namespace velk
