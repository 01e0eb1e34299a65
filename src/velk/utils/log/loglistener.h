// The receiving end of the log: CLog hands every finished line, with its
// level, to each registered listener.
#ifndef VELK_UTILS_LOG_LOGLISTENER_H
#define VELK_UTILS_LOG_LOGLISTENER_H

#include <string>

namespace velk {

class ILogListener
{
public:
    virtual ~ILogListener() = default;

    // One line of the log. text ends with its own "\n", except for the empty
    // texts of the indent levels (-2 one step in, -1 one step back). Other
    // levels: 0 debug, 1 normal, 2 warning, 3 error.
    virtual void OnLog(const std::string& text, int level) = 0;
};

}  // namespace velk

#endif
