// The keyboard task and its "bind" command.
#include "velk/platform/taskkeyboard.h"

#include <vector>

#include "velk/console/applicationfactory.h"
#include "velk/console/console.h"
#include "velk/console/consoleargs.h"
#include "velk/platform/keyboard.h"
#include "velk/platform/keyeventcommand.h"
#include "velk/platform/keynames.h"
#include "velk/tasks/taskfactory.h"
#include "velk/utils/log/log.h"
#include "velk/utils/string/stringhelpers.h"

namespace velk {

namespace {

// Nothing below uses this constant. It exists for its constructor, which runs while the program's
// static objects are set up.
const CTaskTypeRegistration<CTaskKeyboard> RegisterTask_keyboard("keyboard");

const char kBindUsage[] =
    "[ERROR] You cannot bind unless you give us something to bind to something\n";
constexpr int kDefaultPriority = 10;

// The codes of the names; false, with the first unknown name, when a name
// is not a key name. An unknown name must not bind code 0, which SDL
// reports for every key it has no symbol for.
bool NamesToCodes(const std::vector<std::string>& names, std::vector<int>& codes,
                  std::string& unknown)
{
    // Codes are appended in the order of the names. When a name is unknown, codes already holds
    // those before it, so the caller must not use it after false.
    for (const std::string& name : names) {
        const int code = KeyNameToKeyCode(name);
        if (code == 0) {
            unknown = name;
            return false;
        }
        codes.push_back(code);
    }
    return true;
}

}  // namespace

std::string CTaskKeyboard::CCommandBind::Execute()
{
    return kBindUsage;
}

std::string CTaskKeyboard::CCommandBind::Execute(CConsoleArgs* args)
{
    if (args == nullptr || args->Count() < 2 || !args->IsType(1, CVariable::kTypeString))
        return kBindUsage;
    const std::string line = args->GetString(1);
    const int priority =
        args->IsType(2, CVariable::kTypeNumber) ? args->GetInt(2) : kDefaultPriority;
    CKeyboard* keyboard = CKeyboard::GetSingletonPtr();

    if (args->IsType(0, CVariable::kTypeNumber)) {
        // A number is taken as the key code itself, without a name lookup. The new event is handed
        // to the keyboard and not kept or deleted here.
        keyboard->BindKeyEvent(args->GetInt(0), new CKeyEventCommand(line), priority);
        return "";
    }

    const std::string key = args->GetString(0);
    const bool chord = key.find(' ') != std::string::npos;
    // "left_ctrl c" contains a blank and is split into two names, while "f1" is taken whole as the
    // only one.
    const std::vector<std::string> names =
        chord ? SplitWithQuotes(" ", key) : std::vector<std::string>{key};
    // The list of names must not be empty, because codes.front() below needs at least one entry.
    if (key.empty() || names.empty())
        return kBindUsage;
    std::vector<int> codes;
    std::string unknown;
    // All names are looked up before an event is created, so one unknown name in a chord leaves
    // nothing half bound.
    if (!NamesToCodes(names, codes, unknown)) {
        const std::string error = "[ERROR] bind: there is no key named \"" + unknown + "\"\n";
        CLog::GetSingletonPtr()->Error() << error;
        return error;
    }
    // The blank decides, not the number of names: a key text with a blank is bound as a chord even
    // if only one name came out of it.
    if (chord)
        keyboard->BindKeyEvents(codes, new CMultiKeyEventCommand(codes, line), priority);
    else
        keyboard->BindKeyEvent(codes.front(), new CKeyEventCommand(line), priority);
    return "";
}

CTaskKeyboard::CTaskKeyboard() = default;

CTaskKeyboard::~CTaskKeyboard() = default;

bool CTaskKeyboard::Init()
{
    // Running Init again replaces the console. The console gets the address of mCommandBind, which
    // is declared before mConsole and is therefore destroyed after it.
    mConsole.reset(CApplicationFactory::GetSingletonPtr()->CreateConsole());
    mConsole->AddCommand("bind", &mCommandBind);
    return true;
}

void CTaskKeyboard::Update()
{
    CKeyboard::GetSingletonPtr()->Update();
}

bool CTaskKeyboard::ExecuteCommand(const std::string& statement)
{
    if (mConsole != nullptr)
        mConsole->Execute(statement, false);
    return true;
}

}  // namespace velk
