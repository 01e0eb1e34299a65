// The widget toolkit stands below the self-tests and the game.
#include "velk/tester/tester.h"
#include "game/rules/murrakgame.h"
#include "velk/gfx/sprite/sprite.h"
