// The process's quit-by-signal flag.
#include "velk/tasks/quitsignal.h"

#include <csignal>

namespace velk {

namespace {

// Keeps one process-wide flag that a signal handler can set and the main loop can poll; it stays
// raised until ClearQuitSignal.
volatile std::sig_atomic_t gQuitSignalRaised = 0;

}  // namespace

void RaiseQuitSignal() noexcept
{
    gQuitSignalRaised = 1;
}

bool IsQuitSignalRaised() noexcept
{
    return gQuitSignalRaised != 0;
}

void ClearQuitSignal() noexcept
{
    gQuitSignalRaised = 0;
}

}  // namespace velk
