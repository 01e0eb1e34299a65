// A foundation file of the layering check's own test tree: every include
// below but the last two reaches above the foundation.
#include "velk/platform/tcpsocket.h"
#include <velk/gfx/surface/pixel.h>
#include "../../console/console.h"
#  include "velk/io/path.h"
#include "game/rules/murrakgame.h"
#include <SDL.h>
#include "SDL_mixer.h"
#include "velk/utils/log/log.h"
#include "velk/designpatterns/singleton.h"
