// The SDL surfaces: SDL belongs here.
#include <SDL.h>
#include "velk/platform/mouse.h"
