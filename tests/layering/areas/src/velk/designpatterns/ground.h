// A ground-floor file of the layering check's test tree of every area: it
// includes only its own area.
#include "velk/designpatterns/singleton.h"
