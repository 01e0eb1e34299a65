// The process-wide registry of command libraries by name. Made on first use
// and never deleted during a run; its libraries and their commands live
// until the process ends.
#ifndef VELK_CONSOLE_COMMANDFACTORY_H
#define VELK_CONSOLE_COMMANDFACTORY_H

#include <map>
#include <memory>
#include <string>

#include "velk/console/cmdlib.h"
#include "velk/designpatterns/singleton.h"

namespace velk {

class CCommandFactory : public CStaticSingleton<CCommandFactory>
{
public:
    // Enters the command into the library (made on first use); see
    // CCmdLib::AddCommand.
    void AddCommand(const std::string& library, const std::string& name,
                    CConsoleCommand* command);
    // Loads the library into the console; an unknown library loads nothing.
    void LoadLib(const std::string& library, CConsole* console);
    // The library of that name, or null.
    CCmdLib* GetLib(const std::string& library) const;

private:
    std::map<std::string, std::unique_ptr<CCmdLib>> mLibraries;  // owned
};

}  // namespace velk

#endif
