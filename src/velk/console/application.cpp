// Start-up, run and teardown of the program.
#include "velk/console/application.h"

#include "velk/console/applicationfactory.h"
#include "velk/console/console.h"
#include "velk/platform/platformservices.h"
#include "velk/platform/platformshutdown.h"
#include "velk/platform/quitsignalhandlers.h"
#include "velk/tasks/kernel.h"
#include "velk/tasks/taskfactory.h"
#include "velk/utils/file/regularfile.h"

namespace velk {

CApplication::CApplication(int argc, char** argv) : mKernel(CKernel::GetSingletonPtr())
{
    (void)argc;
    (void)argv;
    // Normally the first static task-type registration has brought the task
    // factory (and with it the application factory and the log) up already.
    CTaskFactory::GetSingletonPtr();
    CConsole* console = CApplicationFactory::GetSingletonPtr()->GetConsole();
    // A script that is missing or unreadable, or a folder, a pipe or a
    // device in its place, is skipped without a word; the console reports
    // such a file only to a "load" line.
    if (IsRegularFile(mScriptFileName))
        console->ExecuteFile(mScriptFileName);
}

CApplication::~CApplication()
{
    CKernel::Delete();
    mKernel = nullptr;
    CApplicationFactory::Delete();
}

int CApplication::Run()
{
    return mKernel->Run();
}

}  // namespace velk

extern "C" int SDL_main(int argc, char** argv)
{
    velk::InstallPlatformServices();
    int status = 0;
    {
        const velk::CQuitSignalHandlers quitSignals;
        velk::CApplication application(argc, argv);
        status = application.Run();
    }
    velk::ShutDownPlatform();
    return status;
}
