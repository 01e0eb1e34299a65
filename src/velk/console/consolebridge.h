// The main console (and the consoles of tasks that own commands): a console
// that logs the lines typed into it with their results, and sends namespace
// statements ("Name::statement") to the started task of that name.
#ifndef VELK_CONSOLE_CONSOLEBRIDGE_H
#define VELK_CONSOLE_CONSOLEBRIDGE_H

#include <string>

#include "velk/console/console.h"

namespace velk {

class CConsoleBridge : public CConsole
{
public:
    // With echo (a line typed by the user) the line goes to the log, and so
    // does its result when it is not empty.
    std::string Execute(const std::string& line, bool echo) override;
    // "" when the task of that name ran the statement in its console; else
    // "No namespace named space\n" (an unknown name is logged as well).
    std::string ExecuteInNamespace(const std::string& nameSpace,
                                   const std::string& statement) override;
};

}  // namespace velk

#endif
