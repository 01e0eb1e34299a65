// The same include as the kernel's, from a file that the design does not
// list: upward.
#include "velk/console/consoleargs.h"
#include "velk/io/path.h"
