// A ground-floor file of the layering check's own test tree: it may include
// only its own folder, so the first include is upward and the second not.
#include "velk/utils/string/string.h"
#include "singleton.h"
