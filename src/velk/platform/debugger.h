// Breaking into an attached debugger from running code.
#ifndef VELK_PLATFORM_DEBUGGER_H
#define VELK_PLATFORM_DEBUGGER_H

namespace velk {

// Whether a debugger traces this process (Linux: the tracer in
// /proc/self/status; false where that cannot be read).
bool IsDebuggerAttached();

// Stops in the attached debugger with a breakpoint trap and returns true
// when it continues; without a debugger nothing happens and the result is
// false, so the process never ends on the trap.
bool BreakIntoDebugger();

}  // namespace velk

#endif
