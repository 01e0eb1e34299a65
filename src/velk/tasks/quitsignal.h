// A request to end the program that arrives from outside it, by a signal:
// the platform's signal handler raises it, and the kernel reads it once per
// pass of its main loop and then quits as the "quit" command does, so every
// running task gets its Exit and the log is complete.
//
// A plain flag of the process, free of any platform header.
#ifndef VELK_TASKS_QUITSIGNAL_H
#define VELK_TASKS_QUITSIGNAL_H

namespace velk {

// Raises the flag. Safe to call from a signal handler (async-signal-safe:
// it stores to a volatile sig_atomic_t and nothing else).
void RaiseQuitSignal() noexcept;
// Whether the flag is raised.
bool IsQuitSignalRaised() noexcept;
// Lowers the flag (at the start of a run, so an earlier run's request does
// not end the next one).
void ClearQuitSignal() noexcept;

}  // namespace velk

#endif
