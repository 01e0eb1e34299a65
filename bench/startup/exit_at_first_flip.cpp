// Preloaded into a program (LD_PRELOAD) by the start-up benchmark: the
// first frame the program shows ends it at once, with exit status
// kExitAtFirstFlip, so that the time from exec to exit is the time from
// exec to the first frame.
#include <unistd.h>

struct SDL_Surface;

namespace {

constexpr int kExitAtFirstFlip = 42;

}  // namespace

extern "C" int SDL_Flip(SDL_Surface*)
{
    _exit(kExitAtFirstFlip);
}
