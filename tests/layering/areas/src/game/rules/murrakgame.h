// The game sees the whole engine, but not SDL.
#include "velk/tester/tester.h"
#include "velk/ui/widget.h"
#include "SDL_mixer.h"
