// The mouse task's cursor commands.
#include "velk/platform/taskmouse.h"

#include <cmath>
#include <iterator>

#include "velk/console/applicationfactory.h"
#include "velk/console/console.h"
#include "velk/console/consoleargs.h"
#include "velk/tasks/taskfactory.h"
#include "velk/utils/eventbridge/eventbridge.h"

namespace velk {

namespace {

// Turns console statements into cursor and input-capture requests on the event bridge. Init fills
// a console with four command objects, ExecuteCommand hands each statement to that console, and
// the two commands that need an argument check it before they call the bridge. The commands hold
// no state of their own; what the methods share is the set of owning pointers that Init fills and
// Exit empties.
const CTaskTypeRegistration<CTaskMouse> RegisterTask_mouse("mouse");

const char kCursorTypeUnknown[] = "[ERROR] Could not recognize your cursor type";
const char kCursorTypeMissing[] =
    "[ERROR] Needs a parameter to define to what we change our cursor( like arrow, cross, text... )";
const char kCaptureNeedsNumber[] = "[ERROR] Input need to be of number";

// The index of a name is the cursor type passed to the bridge, so inserting or reordering entries
// renumbers the names after them.
const char* const kCursorNames[] = {
    "cursor_none",           "cursor_arrow",           "cursor_cross",
    "cursor_text",           "cursor_hand",            "cursor_busy",
    "cursor_resize_horizontal", "cursor_resize_vertical", "cursor_resize_diagonal1",
    "cursor_resize_diagonal2",
};

CEventBridge* Bridge()
{
    return CEventBridge::GetSingletonPtr();
}

}  // namespace

std::string CTaskMouse::CCommandCursorHide::Execute()
{
    Bridge()->HideCursor();
    return "";
}

std::string CTaskMouse::CCommandCursorShow::Execute()
{
    Bridge()->ShowCursor();
    return "";
}

std::string CTaskMouse::CCommandCursorChangeTo::Execute()
{
    return kCursorTypeMissing;
}

std::string CTaskMouse::CCommandCursorChangeTo::Execute(CConsoleArgs* args)
{
    if (args == nullptr || args->Empty())
        return kCursorTypeMissing;
    if (!args->IsType(0, CVariable::kTypeString))
        return kCursorTypeUnknown;
    Bridge()->SetCursor(CursorNameToType(args->GetString(0)));
    return "";
}

std::string CTaskMouse::CCommandCaptureInput::Execute()
{
    return kCaptureNeedsNumber;
}

std::string CTaskMouse::CCommandCaptureInput::Execute(CConsoleArgs* args)
{
    if (args == nullptr || !args->IsType(0, CVariable::kTypeNumber))
        return kCaptureNeedsNumber;
    // Only whether the truncated number is 0 matters; NaN counts as 0.
    const double number = args->GetNumber(0);
    // 0.9 and -0.5 truncate to 0 and release the input, while 1 and -1.2 capture it. NaN needs its
    // own test because it compares unequal to 0.0 and would otherwise capture.
    Bridge()->CaptureInput(!std::isnan(number) && std::trunc(number) != 0.0);
    return "";
}

CTaskMouse::CTaskMouse() = default;

CTaskMouse::~CTaskMouse() = default;

bool CTaskMouse::Init()
{
    mConsole.reset(CApplicationFactory::GetSingletonPtr()->CreateConsole());
    mCursorHide = std::make_unique<CCommandCursorHide>();
    mCursorShow = std::make_unique<CCommandCursorShow>();
    mCursorChangeTo = std::make_unique<CCommandCursorChangeTo>();
    mCaptureInput = std::make_unique<CCommandCaptureInput>();
    // The console gets plain pointers while the unique_ptr members keep ownership, so the commands
    // have to stay alive as long as the console can run them.
    mConsole->AddCommand("CursorHide", mCursorHide.get());
    mConsole->AddCommand("CursorShow", mCursorShow.get());
    mConsole->AddCommand("CursorChangeTo", mCursorChangeTo.get());
    mConsole->AddCommand("CaptureInput", mCaptureInput.get());
    return false;
}

void CTaskMouse::Exit()
{
    // The console goes first because it was given pointers to the commands deleted below. From
    // here on ExecuteCommand finds null and runs nothing.
    mConsole.reset();
    mCursorHide.reset();
    mCursorShow.reset();
    mCursorChangeTo.reset();
    mCaptureInput.reset();
}

bool CTaskMouse::ExecuteCommand(const std::string& statement)
{
    if (mConsole != nullptr)
        mConsole->Execute(statement, false);
    return true;
}

int CTaskMouse::CursorNameToType(const std::string& name)
{
    // "cursor_text" matches at index 3 and gives 3. A result of 0 stands for both "cursor_none"
    // and an unmatched name, so a caller cannot tell them apart.
    for (int type = 0; type < static_cast<int>(std::size(kCursorNames)); ++type) {
        if (name == kCursorNames[type])
            return type;
    }
    return 0;
}

}  // namespace velk
