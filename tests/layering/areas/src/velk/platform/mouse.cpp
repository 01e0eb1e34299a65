// The platform may not reach the screen task it runs below.
#include "velk/gfx/task/taskgfx.h"
#include "velk/console/console.h"
