// A named library of console commands. Loading it into a console enters all
// of its commands there; a console loaded again is first unloaded, so it
// holds each command once.
#ifndef VELK_CONSOLE_CMDLIB_H
#define VELK_CONSOLE_CMDLIB_H

#include <list>
#include <map>
#include <string>
#include <utility>

namespace velk {

class CConsole;
class CConsoleCommand;

class CCmdLib
{
public:
    explicit CCmdLib(std::string name) : mName(std::move(name)) {}

    CCmdLib(const CCmdLib&) = delete;
    CCmdLib& operator=(const CCmdLib&) = delete;

    // Enters a command (not owned; it must outlive every console the library
    // is loaded into). A name already in the library keeps its first command.
    // Consoles loaded before do not get the new command.
    void AddCommand(const std::string& name, CConsoleCommand* command);
    // Enters every command into the console, in name order, replacing
    // commands of the same names there. The console is not owned.
    void Load(CConsole* console);
    // Removes the library's commands from a console it was loaded into.
    void Unload(CConsole* console);

    const std::string& GetName() const { return mName; }
    const std::map<std::string, CConsoleCommand*>& GetCommands() const { return mCommands; }
    const std::list<CConsole*>& GetConsoles() const { return mConsoles; }

private:
    std::list<CConsole*> mConsoles;  // not owned
    std::map<std::string, CConsoleCommand*> mCommands;  // not owned
    std::string mName;
};

}  // namespace velk

#endif
