/*
 * Runs a function in a forked child and turns the way it ended into a word the test can compare.
 * The parent polls against a monotonic deadline instead of blocking, so a stuck child costs no
 * more than its time-out.
 */
#include "support/child_run.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <string>

namespace velk::testing {
namespace {

long long NowMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

}  // namespace

ChildWait WaitForChild(pid_t pid, long long ms, int& status)
{
    const long long end = NowMs() + ms;
    for (;;) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid)
            return ChildWait::Ended;
        if (done < 0)
            return ChildWait::Lost;
        // Checked after waitpid, so even a wait of 0 ms notices a child that has already ended.
        if (NowMs() >= end)
            return ChildWait::TimedOut;
        const timespec pause{0, 5 * 1000 * 1000};
        nanosleep(&pause, nullptr);
    }
}

void LimitFileSize(long long bytes)
{
    const rlimit size = {static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
    setrlimit(RLIMIT_FSIZE, &size);
}

std::string RunInChild(const std::function<bool()>& body, const ChildLimits& limits)
{
    const pid_t child = fork();
    if (child == 0) {
        if (limits.fileSizeLimit >= 0) {
            LimitFileSize(limits.fileSizeLimit);
            // An ignored signal stays ignored across fork, so the default is restored explicitly.
            signal(SIGXFSZ, SIG_DFL);
        }
        // _exit skips the exit handlers and stdio buffers copied from the test program.
        _exit(body() ? 0 : 1);
    }
    if (child < 0)
        return "no child";
    int status = 0;
    const ChildWait wait = WaitForChild(child, limits.timeoutMs, status);
    if (wait == ChildWait::Lost)
        return "lost";
    if (wait == ChildWait::TimedOut) {
        kill(child, SIGKILL);
        // Reaps the killed child, which would otherwise remain a zombie.
        waitpid(child, &status, 0);
        return "hung";
    }
    if (WIFSIGNALED(status))
        return "signal " + std::to_string(WTERMSIG(status));
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? "true" : "false";
}

}  // namespace velk::testing
