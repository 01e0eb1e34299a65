// The command library registry.
#include "velk/console/commandfactory.h"

namespace velk {

// Creates libraries when their first command arrives and passes loading on to them.
void CCommandFactory::AddCommand(const std::string& library, const std::string& name,
                                 CConsoleCommand* command)
{
    // The index adds an empty entry for a new name, which the next lines fill. GetLib uses find
    // instead, so a lookup adds nothing.
    std::unique_ptr<CCmdLib>& lib = mLibraries[library];
    if (!lib)
        lib = std::make_unique<CCmdLib>(library);
    lib->AddCommand(name, command);
}

void CCommandFactory::LoadLib(const std::string& library, CConsole* console)
{
    if (CCmdLib* lib = GetLib(library))
        lib->Load(console);
}

CCmdLib* CCommandFactory::GetLib(const std::string& library) const
{
    auto found = mLibraries.find(library);
    return found == mLibraries.end() ? nullptr : found->second.get();
}

}  // namespace velk
