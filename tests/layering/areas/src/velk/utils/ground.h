// A foundation file that includes only the areas at or below its own.
#include "velk/designpatterns/singleton.h"
#include "velk/utils/log/log.h"
