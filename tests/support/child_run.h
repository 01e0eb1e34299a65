// Runs a piece of a test in a child process of its own, for code that may
// block for good (a pipe's open), or end the process (a write past the
// file-size limit), in the old or a broken implementation: the test reads
// how the child ended instead of hanging or dying with it. The wait for a
// child and its file-size limit serve the program runs too.
#ifndef VELK_TESTS_SUPPORT_CHILD_RUN_H
#define VELK_TESTS_SUPPORT_CHILD_RUN_H

#include <sys/types.h>

#include <functional>
#include <string>

namespace velk::testing {

struct ChildLimits
{
    // When not negative: the largest file the child may write, in bytes
    // (RLIMIT_FSIZE), with SIGXFSZ at its default action, which ends the
    // process at a write past it unless the code under test sees to it.
    long long fileSizeLimit = -1;
    // The child is killed, and counts as hung, after this many milliseconds.
    int timeoutMs = 5000;
};

// Forks, runs body in the child and tells how the child ended: "true" or
// "false" (what body returned), "signal N" when signal N ended it, "hung"
// when it was killed after the time-out. Only the child's own effects on
// files are seen by the test afterwards; check the rest inside body.
std::string RunInChild(const std::function<bool()>& body, const ChildLimits& limits = {});

enum class ChildWait { Ended, Lost, TimedOut };

// Waits up to ms milliseconds (by the clock) for the child pid to end:
// Ended with status filled in, Lost when it cannot be waited for, TimedOut
// when it is still running (it is left so).
ChildWait WaitForChild(pid_t pid, long long ms, int& status);

// Called in a child before it runs its part: the largest file the process
// may write, in bytes (RLIMIT_FSIZE, soft and hard limit).
void LimitFileSize(long long bytes);

}  // namespace velk::testing

#endif
