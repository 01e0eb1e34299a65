// The self-tests see every engine area, but not the game.
#include "velk/ui/widget.h"
#  include "game/screens/murraktask.h"
