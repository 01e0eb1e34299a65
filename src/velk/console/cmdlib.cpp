// Loading command libraries into consoles.
#include "velk/console/cmdlib.h"

#include <algorithm>

#include "velk/console/console.h"

namespace velk {

// Keeps commands by name and remembers which consoles received them, so that a repeated load can
// first take the old entries out.
void CCmdLib::AddCommand(const std::string& name, CConsoleCommand* command)
{
    mCommands.emplace(name, command);
}

void CCmdLib::Load(CConsole* console)
{
    if (std::find(mConsoles.begin(), mConsoles.end(), console) != mConsoles.end())
        Unload(console);
    mConsoles.push_back(console);
    for (const auto& [name, command] : mCommands)
        console->AddCommand(name, command);
}

void CCmdLib::Unload(CConsole* console)
{
    auto found = std::find(mConsoles.begin(), mConsoles.end(), console);
    if (found == mConsoles.end())
        return;
    // Removal goes by name only, so a command entered later under the same name by someone else is
    // removed too.
    for (const auto& entry : mCommands)
        console->RemoveCommand(entry.first);
    mConsoles.erase(found);
}

}  // namespace velk
