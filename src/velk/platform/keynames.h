// Key names as written in "bind" commands, turned into the SDL 1.2 key
// symbols the event task reports. A fixed table; no SDL call, so it works
// before (and without) SDL being initialised.
#ifndef VELK_PLATFORM_KEYNAMES_H
#define VELK_PLATFORM_KEYNAMES_H

#include <string>

namespace velk {

// The key symbol (1 to 322) whose name equals the text exactly: SDL's own key
// name in lower case with blanks written as "_" ("page_up"), and "backquote"
// for the key SDL names "`". Case-sensitive, no trimming; 0 for any other
// text, the empty text included.
int KeyNameToKeyCode(const std::string& name);

}  // namespace velk

#endif
