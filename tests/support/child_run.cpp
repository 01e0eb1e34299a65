#include "support/child_run.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <string>

namespace velk::testing {

std::string RunInChild(const std::function<bool()>& body, const ChildLimits& limits)
{
    const pid_t child = fork();
    if (child == 0) {
        if (limits.fileSizeLimit >= 0) {
            const rlimit size = {static_cast<rlim_t>(limits.fileSizeLimit),
                                 static_cast<rlim_t>(limits.fileSizeLimit)};
            setrlimit(RLIMIT_FSIZE, &size);
            signal(SIGXFSZ, SIG_DFL);
        }
        _exit(body() ? 0 : 1);
    }
    if (child < 0)
        return "no child";
    int status = 0;
    for (int waited = 0;; waited += 5) {
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child)
            break;
        if (done < 0)
            return "lost";
        if (waited >= limits.timeoutMs) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return "hung";
        }
        const timespec pause{0, 5 * 1000 * 1000};
        nanosleep(&pause, nullptr);
    }
    if (WIFSIGNALED(status))
        return "signal " + std::to_string(WTERMSIG(status));
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? "true" : "false";
}

}  // namespace velk::testing
