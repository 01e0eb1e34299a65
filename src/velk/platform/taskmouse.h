// The "mouse" task: cursor commands in its console namespace. It has no
// per-pass work; its Init fails on purpose, so the kernel keeps it parked
// while its namespace still works.
//
//     Mouse::CursorHide()          Mouse::CursorShow()
//     Mouse::CursorChangeTo("cursor_cross")
//     Mouse::CaptureInput(1)       keep pointer and keyboard in the window
#ifndef VELK_PLATFORM_TASKMOUSE_H
#define VELK_PLATFORM_TASKMOUSE_H

#include <memory>
#include <string>

#include "velk/console/consolecommand.h"
#include "velk/tasks/task.h"

namespace velk {

class CConsole;

class CTaskMouse : public CTask
{
public:
    // Each goes through the event bridge to the mouse hardware and answers
    // "" or, for a missing or wrongly typed argument, an error text.
    class CCommandCursorHide : public CConsoleCommand
    {
    public:
        std::string Execute() override;
    };
    class CCommandCursorShow : public CConsoleCommand
    {
    public:
        std::string Execute() override;
    };
    // The cursor type of a name (first argument, a string); a name outside
    // the table gives type 0, which leaves the cursor unchanged.
    class CCommandCursorChangeTo : public CConsoleCommand
    {
    public:
        std::string Execute() override;
        std::string Execute(CConsoleArgs* args) override;
    };
    // Grabs input when the number (first argument) truncated toward zero is
    // not 0, releases it otherwise.
    class CCommandCaptureInput : public CConsoleCommand
    {
    public:
        std::string Execute() override;
        std::string Execute(CConsoleArgs* args) override;
    };

    CTaskMouse();
    // Deletes what Exit has not.
    ~CTaskMouse() override;

    // Makes the console with "CursorHide", "CursorShow", "CursorChangeTo"
    // and "CaptureInput"; false, so the task stays parked.
    bool Init() override;
    // Never called while parked.
    void Update() override {}
    // Deletes the console and the commands.
    void Exit() override;
    // Runs the statement in the task's console without echo, dropping the
    // result; true (also without a console, when nothing runs).
    bool ExecuteCommand(const std::string& statement) override;

    // "cursor_none" 0, "cursor_arrow" 1, "cursor_cross" 2, "cursor_text" 3,
    // "cursor_hand" 4, "cursor_busy" 5, "cursor_resize_horizontal" 6,
    // "cursor_resize_vertical" 7, "cursor_resize_diagonal1" 8,
    // "cursor_resize_diagonal2" 9; exact and case-sensitive, 0 otherwise.
    static int CursorNameToType(const std::string& name);

private:
    std::unique_ptr<CConsole> mConsole;  // owned; null before Init, after Exit
    std::unique_ptr<CCommandCursorHide> mCursorHide;  // owned, as the others
    std::unique_ptr<CCommandCursorShow> mCursorShow;
    std::unique_ptr<CCommandCursorChangeTo> mCursorChangeTo;
    std::unique_ptr<CCommandCaptureInput> mCaptureInput;
};

}  // namespace velk

#endif
