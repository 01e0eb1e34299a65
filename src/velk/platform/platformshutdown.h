// The platform's last step: SDL is shut down once, at the very end of the
// program, after the kernel and every task's Exit. The window task that
// started SDL stays parked for the whole run, so its own Exit never runs at
// quit.
#ifndef VELK_PLATFORM_PLATFORMSHUTDOWN_H
#define VELK_PLATFORM_PLATFORMSHUTDOWN_H

namespace velk {

// Shuts down every SDL subsystem still running; nothing when none is.
void ShutDownPlatform();

}  // namespace velk

#endif
