// The table of task libraries.
#include "velk/console/tasklibrary.h"

#include <map>

namespace velk {

namespace {

// Filled from static initialisers, so made on first use; lives until exit.
std::map<std::string, TaskLibraryLoader>& TaskLibraries()
{
    static auto* libraries = new std::map<std::string, TaskLibraryLoader>;
    return *libraries;
}

}  // namespace

bool RegisterTaskLibrary(const std::string& name, TaskLibraryLoader loader)
{
    return TaskLibraries().emplace(name, loader).second;
}

void LoadTaskLibrary(const std::string& name)
{
    auto found = TaskLibraries().find(name);
    if (found != TaskLibraries().end() && found->second != nullptr)
        found->second(CTaskFactory::GetSingletonPtr()->GetPlugFactory());
}

}  // namespace velk
