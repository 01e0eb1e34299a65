// Bound console lines run in the main console, so they may address any task
// namespace.
#include "velk/platform/keyeventcommand.h"

#include "velk/console/applicationfactory.h"
#include "velk/console/console.h"

namespace velk {

namespace {

void RunInMainConsole(const std::string& line)
{
    CApplicationFactory::GetSingletonPtr()->GetConsole()->Execute(line, false);
}

}  // namespace

void CKeyEventCommand::Fire(int key)
{
    (void)key;
    RunInMainConsole(mLine);
}

void CMultiKeyEventCommand::Fire(int key)
{
    (void)key;
    if (AllKeysDown())
        RunInMainConsole(mLine);
}

}  // namespace velk
