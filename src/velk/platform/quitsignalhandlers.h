// The program's answer to SIGINT, SIGTERM and SIGHUP (the terminal it runs
// in closing): while a CQuitSignalHandlers lives, each of them only raises
// the quit-by-signal flag (velk/tasks/quitsignal.h), which the kernel reads
// once per pass; the program then ends through its normal quit at the end
// of that pass, whatever its tasks are doing, with every running task's
// Exit and a complete log.
//
// Made at the program's entry, before the start-up script runs, so a signal
// that comes before the window exists counts as well. SDL's video start
// installs SDL's own handlers for SIGINT and SIGTERM (which turn them into a
// quit event that only the event task would read) only where it finds the
// default action, so these stay in place whatever order the tasks start in;
// an SDL handler already installed is replaced. A signal the program was
// started with ignored (SIGHUP under nohup) stays ignored.
#ifndef VELK_PLATFORM_QUITSIGNALHANDLERS_H
#define VELK_PLATFORM_QUITSIGNALHANDLERS_H

#include <signal.h>

namespace velk {

class CQuitSignalHandlers
{
public:
    // Lowers the flag and installs the handlers.
    CQuitSignalHandlers();
    // Puts back the handlers that were in place before.
    ~CQuitSignalHandlers();

    CQuitSignalHandlers(const CQuitSignalHandlers&) = delete;
    CQuitSignalHandlers& operator=(const CQuitSignalHandlers&) = delete;

private:
    struct sigaction mPreviousInterrupt;
    struct sigaction mPreviousTerminate;
    struct sigaction mPreviousHangUp;
};

}  // namespace velk

#endif
