// The application object and the program's entry. SDL_main builds the
// application, which runs the start-up script "autoexec.txt" through the
// main console, lets the kernel loop run until no task is left, and tears
// the runtime down: the kernel, then the application factory (with the main
// console and the log). The task factory, its tasks, the event bridge and
// the command factory live until the process ends.
#ifndef VELK_CONSOLE_APPLICATION_H
#define VELK_CONSOLE_APPLICATION_H

#include <string>

namespace velk {

class CKernel;

class CApplication
{
public:
    // Runs the start-up script in the working folder, line by line; a
    // missing or unreadable script, or a folder, a pipe or a device in its
    // place, runs nothing and says nothing. The arguments are not used.
    CApplication(int argc, char** argv);
    // Deletes the kernel, then the application factory.
    ~CApplication();

    CApplication(const CApplication&) = delete;
    CApplication& operator=(const CApplication&) = delete;

    // The kernel loop; its result (0, or 1 when the run ended on an error
    // such as a video start that failed).
    int Run();

private:
    CKernel* mKernel;  // the kernel singleton, deleted by the destructor
    std::string mScriptFileName = "autoexec.txt";
};

}  // namespace velk

// The program's entry, called by main with the command line: hands the
// platform's services to the foundation, runs the application with SIGINT,
// SIGTERM and SIGHUP leading to its normal quit, then shuts the platform
// down; the run's result, the program's exit status.
extern "C" int SDL_main(int argc, char** argv);

#endif
