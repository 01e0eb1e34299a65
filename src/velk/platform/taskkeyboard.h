// The "keyboard" task: dispatches the keyboard's queued keys once per pass,
// so its priority decides when in a pass bound lines run. Its namespace
// offers "bind":
//
//     Keys::bind("f1", "debug::ToggleConsole()")         one key by name
//     Keys::bind("left_ctrl c", "quit()", 5)            a chord, priority 5
//     Keys::bind(282, "...")                             a key by its code
#ifndef VELK_PLATFORM_TASKKEYBOARD_H
#define VELK_PLATFORM_TASKKEYBOARD_H

#include <memory>
#include <string>

#include "velk/console/consolecommand.h"
#include "velk/tasks/task.h"

namespace velk {

class CConsole;

class CTaskKeyboard : public CTask
{
public:
    // bind(key, line [, priority]): key is a key name, several names
    // separated by blanks (a chord) or a key code; priority a number (10
    // when missing or not a number). Binds a new event running the line in
    // the main console and answers "". Without a key or a line, or with a
    // line that is not a string, it binds nothing and answers the usage
    // text; a key name it does not know makes it bind nothing and answer an
    // error text, logged as well.
    class CCommandBind : public CConsoleCommand
    {
    public:
        std::string Execute() override;
        std::string Execute(CConsoleArgs* args) override;
    };

    CTaskKeyboard();
    ~CTaskKeyboard() override;

    // Makes the task's console with "bind"; true (the task runs every pass).
    bool Init() override;
    // The keyboard singleton's Update.
    void Update() override;
    // Runs the statement in the task's console without echo, dropping the
    // result; true (also before Init, when nothing runs).
    bool ExecuteCommand(const std::string& statement) override;

private:
    CCommandBind mCommandBind;
    std::unique_ptr<CConsole> mConsole;  // owned; null until Init
};

}  // namespace velk

#endif
