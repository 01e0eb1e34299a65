// Installing and removing the quit-signal handlers.
#include "velk/platform/quitsignalhandlers.h"

#include "velk/tasks/quitsignal.h"

namespace velk {

namespace {

void OnQuitSignal(int)
{
    RaiseQuitSignal();
}

// Installs the handler for signal unless the signal is ignored; previous
// receives what was in place.
void Install(int signal, struct sigaction* previous)
{
    sigaction(signal, nullptr, previous);
    if (previous->sa_handler == SIG_IGN)
        return;
    struct sigaction action = {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

}  // namespace

CQuitSignalHandlers::CQuitSignalHandlers()
{
    ClearQuitSignal();
    Install(SIGINT, &mPreviousInterrupt);
    Install(SIGTERM, &mPreviousTerminate);
    Install(SIGHUP, &mPreviousHangUp);
}

CQuitSignalHandlers::~CQuitSignalHandlers()
{
    sigaction(SIGHUP, &mPreviousHangUp, nullptr);
    sigaction(SIGTERM, &mPreviousTerminate, nullptr);
    sigaction(SIGINT, &mPreviousInterrupt, nullptr);
}

}  // namespace velk
