// The main console's echo and namespace routing.
#include "velk/console/consolebridge.h"

#include "velk/console/applicationfactory.h"
#include "velk/tasks/taskfactory.h"
#include "velk/utils/log/log.h"

namespace velk {

std::string CConsoleBridge::Execute(const std::string& line, bool echo)
{
    if (!echo)
        return CConsole::Execute(line, false);
    CLog* log = CApplicationFactory::GetSingletonPtr()->GetLog();
    // Written before the line runs, so whatever the command logs itself lands between the line and
    // its result.
    log->Write(line + "\n");
    const std::string result = CConsole::Execute(line, false);
    if (!result.empty())
        log->Write(result + "\n");
    return result;
}

std::string CConsoleBridge::ExecuteInNamespace(const std::string& nameSpace,
                                               const std::string& statement)
{
    // Only success or failure comes back, so the statement's own result text is not passed on, and
    // echoing a statement that ran logs no result.
    if (CTaskFactory::GetSingletonPtr()->DoNamespaceCommand(nameSpace, statement))
        return "";
    return "No namespace named space\n";
}

}  // namespace velk
