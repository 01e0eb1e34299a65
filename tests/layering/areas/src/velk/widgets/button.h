// A folder in no place of the order.
#include "velk/ui/widget.h"
