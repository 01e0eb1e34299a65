// CConsoleWindow: the developer console, a window "Dev-tool" on the desktop
// with the log pane (CConsoleWidget) and a one-line input under it. A line
// entered there runs in the main console with echo, so the line and its
// result land in the log and therefore in the pane; the up and down keys
// browse the lines entered before.
//
// History: entry n - 1 is the newest. The index says how far back the input
// shows; 0 is the line being typed. Up from a typed line first saves it, so
// down comes back to it.
#ifndef VELK_UI_DEVTOOLS_CONSOLEWINDOW_H
#define VELK_UI_DEVTOOLS_CONSOLEWINDOW_H

#include <string>
#include <vector>

#include "velk/utils/signalslot/slotlist.h"

namespace velk {

namespace ui {
class CTextInputWidget;
class CWindowWidget;
}

class CConsoleWindow
{
public:
    // Closed, empty history.
    CConsoleWindow();
    // Deletes the window when open.
    ~CConsoleWindow();
    CConsoleWindow(const CConsoleWindow&) = delete;
    CConsoleWindow& operator=(const CConsoleWindow&) = delete;

    // Open: deletes the window with everything in it. Closed: Open. The
    // history stays.
    void Toggle();
    // Makes the window on the desktop, the pane, the input, and connects the
    // input's return, up and down keys here; history index 0.
    void Open();
    bool IsOpen() const { return GetWindow() != nullptr; }

    // Runs the input's line in the main console with echo, after clearing
    // the input and adding the line (even an empty one) to the history.
    void OnEnter();
    void OnHistoryUp();
    void OnHistoryDown();

    // Null while closed. The window is owned; the input is inside it. The
    // desktop deletes its children when it goes (the ui task's Exit); a
    // window deleted that way counts as closed and is never touched again.
    ui::CWindowWidget* GetWindow() const;
    ui::CTextInputWidget* GetInput() const { return GetWindow() != nullptr ? mInput : nullptr; }
    const std::vector<std::string>& GetHistory() const { return mHistory; }

    // The incoming connections (the input's signals); destroying the
    // console window disconnects them.
    CSlotList slots;

private:
    void ShowHistoryEntry();
    // Drops the pointers to a window that the desktop has already deleted.
    void ForgetWindowIfGone();

    ui::CWindowWidget* mWindow = nullptr;    // owned; null while closed
    ui::CTextInputWidget* mInput = nullptr;  // owned by the window
    std::vector<std::string> mHistory;       // oldest first
    int mHistoryIndex = 0;
};

}  // namespace velk

#endif
