/*
 * Forks a child that rebuilds its standard streams, signals and environment before it becomes the
 * program, while the parent waits, signals or kills it. The program's output goes through a file
 * in the run's folder, which the parent reads once the child is gone.
 */
#include "support/program_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>

#include "support/child_run.h"
#include "support/temp_dir.h"

namespace velk::testing {

std::string ProgramResult::Describe() const
{
    std::ostringstream text;
    if (hung)
        text << "hung (killed after the time-out)";
    else if (exited)
        text << "exited with " << exitStatus;
    else
        text << "ended by signal " << killedBy;
    text << "\n--- output ---\n" << output;
    return text.str();
}

// "runtime error:" is how the undefined-behaviour sanitizer words its reports.
bool ProgramResult::HasSanitizerReport() const
{
    return output.find("AddressSanitizer") != std::string::npos ||
           output.find("LeakSanitizer") != std::string::npos ||
           output.find("runtime error:") != std::string::npos;
}

ProgramResult RunProgram(const std::string& executable, const ProgramRun& run)
{
    ProgramResult result;
    const std::string outputFile = run.folder + "/program-output.txt";
    const pid_t child = fork();
    if (child == 0) {
        const int input = open("/dev/null", O_RDONLY);
        // Opened before chdir, so that a relative run.folder still resolves; both streams share
        // one file offset and do not overwrite each other.
        const int output = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (input >= 0)
            dup2(input, 0);
        if (output >= 0) {
            dup2(output, 1);
            dup2(output, 2);
        }
        // Started the way a player starts it: whatever the test runner
        // ignores or blocks, the quit signals arrive and act by default.
        signal(SIGINT, SIG_DFL);
        // Ignored signals and the signal mask survive exec, so they must be reset here.
        signal(SIGTERM, SIG_DFL);
        signal(SIGHUP, SIG_DFL);
        signal(SIGXFSZ, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        for (const std::string& name : run.removedEnvironment)
            unsetenv(name.c_str());
        for (const auto& [name, value] : run.environment)
            setenv(name.c_str(), value.c_str(), 1);
        if (run.fileSizeLimit >= 0)
            LimitFileSize(run.fileSizeLimit);
        if (chdir(run.folder.c_str()) == 0)
            execl(executable.c_str(), executable.c_str(), static_cast<char*>(nullptr));
        // Reached when chdir or execl fails, which the caller sees as exit status 127. _exit skips
        // the exit handlers and stream buffers copied from the test process.
        _exit(127);
    }
    if (child < 0)
        return result;

    int status = 0;
    bool ended = false;
    if (run.signalAfterMs >= 0) {
        // A child that ends before the signal is due gets none, and the second wait is skipped.
        ended = WaitForChild(child, run.signalAfterMs, status) == ChildWait::Ended;
        if (!ended)
            kill(child, run.signal);
    }
    if (!ended)
        ended = WaitForChild(child, run.timeoutMs, status) == ChildWait::Ended;
    if (!ended) {
        result.hung = true;
        kill(child, SIGKILL);
        // SIGKILL cannot be caught, so this wait ends; it also reaps the child before its files
        // are read.
        waitpid(child, &status, 0);
    } else if (WIFEXITED(status)) {
        result.exited = true;
        result.exitStatus = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.killedBy = WTERMSIG(status);
    }
    result.output = ReadFile(outputFile);
    result.log = ReadFile(run.folder + "/log.txt");
    return result;
}

// With 500 and 2000 a run may take about 2500 ms before it counts as hung.
ProgramRun HeadlessRunUntilSignal(const std::string& folder, int signalAfterMs, int timeoutMs)
{
    ProgramRun run;
    run.folder = folder;
    run.environment = {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}};
    run.signalAfterMs = signalAfterMs;
    run.timeoutMs = timeoutMs;
    return run;
}

}  // namespace velk::testing
