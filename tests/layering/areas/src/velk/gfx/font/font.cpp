// A font that knows a widget: upward.
#include <velk/ui/widget.h>
#include "../surface/pixelsdl.h"
