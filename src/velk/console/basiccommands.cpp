// The "basic" commands.
#include "velk/console/basiccommands.h"

#include "velk/console/applicationfactory.h"
#include "velk/console/commandfactory.h"
#include "velk/console/console.h"
#include "velk/console/tasklibrary.h"
#include "velk/tasks/kernel.h"
#include "velk/tasks/taskfactory.h"

namespace velk {

namespace {

// Carries out the start-up script's commands by calling the kernel, the main console and the task
// factory. Commands that need one name share a base that checks the first argument and passes it
// to Run, while the start command reads its own list because parts of it are optional.
// Registration makes one static object per command and must run before the library is loaded, as
// loading enters only the commands present at that moment.
constexpr int kDefaultStartPriority = 100;

}  // namespace

std::string CConsoleCmdQuit::Execute()
{
    CKernel::GetSingletonPtr()->Quit();
    return "bye bye";
}

std::string CConsoleCmdWithName::Execute(CConsoleArgs* args)
{
    // Quotes are not needed for a name, since the console makes a string of whatever does not look
    // like a number. load(5) gets the usage text because 5 arrives as a number.
    if (args == nullptr || !args->IsType(0, CVariable::kTypeString))
        return Execute();
    return Run(args->GetString(0));
}

CConsoleCmdLoad::CConsoleCmdLoad()
    : CConsoleCmdWithName("Error: Load() You need to give a filename as a parameter.")
{
}

std::string CConsoleCmdLoad::Run(const std::string& fileName)
{
    // The answers of the script's lines are dropped; what comes back is empty or the error about
    // files nested too deep.
    return CApplicationFactory::GetSingletonPtr()->GetConsole()->ExecuteFile(fileName);
}

CConsoleCmdTaskLoad::CConsoleCmdTaskLoad()
    : CConsoleCmdWithName(
          "Error: TaskLoad() You need to give a task library name as a parameter.")
{
}

std::string CConsoleCmdTaskLoad::Run(const std::string& library)
{
    LoadTaskLibrary(library);
    return "";
}

std::string CConsoleCmdStartTask::Execute()
{
    return "Error: StartTask( tasktype, taskname, priority ) requires atleast one parameter.";
}

// Reads the list from the front and removes what it has used, so index 0 is the next unread
// argument. With ("a", 50, "x") the type is a, the name falls back to a, the priority is 50 and
// "x" is left for the task.
std::string CConsoleCmdStartTask::Execute(CConsoleArgs* args)
{
    if (args == nullptr || !args->IsType(0, CVariable::kTypeString))
        return Execute();
    const std::string type = args->GetString(0);
    args->PopFront();

    std::string name = type;
    // The optional parts are told apart by type alone. A start-up parameter that is a string needs
    // a name or a priority before it, and one that is a number needs a priority before it, or it
    // is taken for that part.
    if (args->IsType(0, CVariable::kTypeString)) {
        name = args->GetString(0);
        args->PopFront();
    }
    int priority = kDefaultStartPriority;
    if (args->IsType(0, CVariable::kTypeNumber)) {
        priority = args->GetInt(0);
        args->PopFront();
    }
    // Only the arguments not used above are still in the list and reach the task.
    if (CTaskFactory::GetSingletonPtr()->StartTask(type, name, priority, *args))
        return type + " started";
    return "failed to start " + type;
}

CConsoleCmdPauseTask::CConsoleCmdPauseTask()
    : CConsoleCmdWithName("Error: PauseTask( taskname ) requires atleast one parameter.")
{
}

std::string CConsoleCmdPauseTask::Run(const std::string& name)
{
    CTaskFactory::GetSingletonPtr()->PauseTask(name);
    return "";
}

CConsoleCmdResumeTask::CConsoleCmdResumeTask()
    : CConsoleCmdWithName("Error: ResumeTask( taskname ) requires atleast one parameter.")
{
}

std::string CConsoleCmdResumeTask::Run(const std::string& name)
{
    CTaskFactory::GetSingletonPtr()->ResumeTask(name);
    return "";
}

CConsoleCmdStopTask::CConsoleCmdStopTask()
    : CConsoleCmdWithName("Error: StopTask( taskname ) requires atleast one parameter.")
{
}

std::string CConsoleCmdStopTask::Run(const std::string& name)
{
    CTaskFactory::GetSingletonPtr()->StopTask(name);
    return "";
}

void RegisterBasicCommands()
{
    // The commands live until the process ends, like the library holding them.
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    static CConsoleCmdQuit quit;
    static CConsoleCmdLoad load;
    static CConsoleCmdTaskLoad taskLoad;
    static CConsoleCmdStartTask startTask;
    static CConsoleCmdPauseTask pauseTask;
    static CConsoleCmdResumeTask resumeTask;
    static CConsoleCmdStopTask stopTask;
    CCommandFactory* factory = CCommandFactory::GetSingletonPtr();
    // The spelling here matters only to a case-sensitive console; otherwise StartTask and
    // starttask find the same entry.
    factory->AddCommand("basic", "quit", &quit);
    factory->AddCommand("basic", "load", &load);
    factory->AddCommand("basic", "taskload", &taskLoad);
    factory->AddCommand("basic", "starttask", &startTask);
    factory->AddCommand("basic", "pausetask", &pauseTask);
    factory->AddCommand("basic", "resumetask", &resumeTask);
    factory->AddCommand("basic", "stoptask", &stopTask);
}

}  // namespace velk
