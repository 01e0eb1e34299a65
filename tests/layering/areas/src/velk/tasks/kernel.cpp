// The kernel's include of the console's argument lists is listed as made by
// design, so it is no problem here; the SDL header is.
#include "velk/console/consoleargs.h"
#include <SDL.h>
