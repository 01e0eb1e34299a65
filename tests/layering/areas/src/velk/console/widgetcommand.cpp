// A relative include that reaches the widget toolkit, above the console.
#include "../ui/widget.h"
#include "velk/tasks/taskfactory.h"
