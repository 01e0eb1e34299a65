// The tracer check and the breakpoint trap.
#include "velk/platform/debugger.h"

#include <csignal>
#include <fstream>
#include <string>

#include "velk/utils/string/stringhelpers.h"

namespace velk {

// Looks up the process's tracer in its status file; BreakIntoDebugger does so before it traps, as
// an unhandled SIGTRAP ends the process.
bool IsDebuggerAttached()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    // A tracer id of 0 has no digit from 1 to 9 and gives false, while 4210 gives true.
    while (std::getline(status, line))
        if (StartsWith(line, "TracerPid:"))
            return line.find_first_of("123456789") != std::string::npos;
    return false;
}

bool BreakIntoDebugger()
{
    if (!IsDebuggerAttached())
        return false;
    std::raise(SIGTRAP);
    return true;
}

}  // namespace velk
