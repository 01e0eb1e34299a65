// Runs the real program in a folder of its own, the way a player starts it,
// and reports how it ended. For end-to-end tests that feed it changed files
// or start-up lines and check that it neither crashes nor hangs.
#ifndef VELK_TESTS_SUPPORT_PROGRAM_RUN_H
#define VELK_TESTS_SUPPORT_PROGRAM_RUN_H

#include <string>
#include <utility>
#include <vector>

namespace velk::testing {

struct ProgramRun
{
    // The program's working folder (it reads "autoexec.txt" there).
    std::string folder;
    // Extra environment settings (name, value); the rest is inherited.
    std::vector<std::pair<std::string, std::string>> environment;
    // Names taken out of the inherited environment (before the settings
    // above are made).
    std::vector<std::string> removedEnvironment;
    // When not negative: the largest file the program may write, in bytes
    // (RLIMIT_FSIZE; it bounds its standard output and error file too).
    long long fileSizeLimit = -1;
    // When not negative: a signal sent this many milliseconds after the
    // start (SIGTERM by default), for runs that do not end by themselves.
    int signalAfterMs = -1;
    int signal = 15;
    // The run counts as hung, and is killed, when it has not ended this many
    // milliseconds after the start (or after the signal, when one is sent).
    int timeoutMs = 20000;
};

struct ProgramResult
{
    bool exited = false;    // ended through exit, with exitStatus
    int exitStatus = -1;
    int killedBy = 0;       // the signal that ended it, 0 if none
    bool hung = false;      // killed by us after the time-out
    std::string output;     // what it wrote to standard output and error
    std::string log;        // "log.txt" of its folder after the run

    // One line for test failures: how it ended, then its output.
    std::string Describe() const;
    // Whether the output holds a report of the sanitizer build (address,
    // leak or undefined-behaviour sanitizer).
    bool HasSanitizerReport() const;
};

// A run in folder on SDL's dummy video and audio drivers, sent SIGTERM
// signalAfterMs milliseconds after the start and counted as hung timeoutMs
// after the signal.
ProgramRun HeadlessRunUntilSignal(const std::string& folder, int signalAfterMs, int timeoutMs);

// Starts the executable in run.folder with no standard input, SIGINT,
// SIGTERM, SIGHUP and SIGXFSZ at their default action and no signal
// blocked, and waits for it as described above.
ProgramResult RunProgram(const std::string& executable, const ProgramRun& run);

}  // namespace velk::testing

#endif
