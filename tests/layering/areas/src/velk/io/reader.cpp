// io stands below tasks: the first include is upward, the second not.
#include "velk/tasks/task.h"
#include "velk/utils/string/string.h"
