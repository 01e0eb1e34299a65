// CAssertWindow: the assertion dialog. It lays out the message, a box for a
// free-text description, one row per watched variable (label, value box and
// "Change" button; a read-only value has no button) and six buttons, shows
// them through a dialog backend and acts on the buttons:
//
//     +- CAssert error ------------------------------ 350 x (240 + 25n) -+
//     | message                                   (10,10)  280 x 90      |
//     | description box                           (10,95)  280 x 50      |
//     | int x =       [ 5        ] [Change]       rows at y 150 + 25k    |
//     | [Ignore] [Ignore All] [Send mail]         y 155 + 25n            |
//     | [Continue] [Debug]    [Abort]             y 180 + 25n            |
//     +------------------------------------------------------------------+
//
// The value box of row k has id 2k and its button 2k + 1; the fixed buttons
// have ids 101 to 106, so from row 50 on the row ids are moved past them
// (row 50 takes 107 and 108) and a "Change" press never counts as a fixed
// button. Headless runs take "Continue". The dialog backend and the
// debugger break come from the platform, handed over where the program is
// put together (SetDialogBackendMaker, SetDebuggerBreak).
#ifndef VELK_UTILS_ASSERT_ASSERTWINDOW_H
#define VELK_UTILS_ASSERT_ASSERTWINDOW_H

#include <map>
#include <string>
#include <vector>

#include "velk/utils/dialog/dialog.h"

namespace velk {

class CAssert;

// Stops in an attached debugger; true when one took the break, false (and
// nothing happens) without one.
typedef bool (*DebuggerBreak)();
// Hands over the platform's debugger break for "Debug" (null: none, so
// "Debug" only closes the dialog) and returns the previous one. Safe at any
// time.
DebuggerBreak SetDebuggerBreak(DebuggerBreak breakIntoDebugger);

class CAssertWindow : public IDialogHandler
{
public:
    enum EButton
    {
        kContinue = 101,
        kDebug = 102,
        kAbort = 103,
        kIgnore = 104,
        kIgnoreAll = 105,
        kSendMail = 106
    };

    // Lays the dialog out for the record, which must outlive the window.
    explicit CAssertWindow(CAssert& record);
    CAssertWindow(CAssert&&) = delete;
    ~CAssertWindow() override;

    // Shows the dialog through CreateDialogBackend's backend (or the given
    // one) and returns when a button has closed it. The window is the
    // process's current assertion window meanwhile.
    void Run();
    void Run(IDialogBackend& backend);

    // A button: Continue closes; Debug breaks into an attached debugger
    // (nothing without one) and closes; Abort ends the process; Ignore puts
    // the record's place on the ignore list and closes; Ignore All sets the
    // ban flag and closes; Send mail mails the report with the description
    // box's text and closes; any other id is OnChange.
    void OnCommand(CDialog& dialog, int id) override;
    // The control id of a row's value box (part 0) or "Change" button
    // (part 1), and the row of a control id (-1 for the fixed buttons' range).
    static int RowControlId(int row, int part);
    static int RowOfControlId(int id);

    // The id's row: the value box's text (at most 255 characters) goes to the
    // variable's SetValue, then the box shows the variable's GetValue.
    void OnChange(int id);

    // The report body: the body header, two line ends, the message, two line
    // ends, one "type name = value" line per watched variable, a line end,
    // the description and a line end.
    std::string ComposeReport(const std::string& description) const;
    // Mails the report to the recipient setting; the result is the mailer's
    // (nothing is shown).
    bool SendBugReport(const std::string& description);

    const CDialog& GetDialog() const { return mDialog; }
    // The index of row k's value box in the dialog.
    int GetValueControl(int row) const;

private:
    CDialog mDialog;
    int mMessageLabel;      // control index
    int mDescriptionBox;    // control index
    std::vector<int> mRowControls;  // value box of row k at 2k, its button at 2k + 1 (-1: none)
    std::vector<int> mRowLabels;
    std::map<int, int> mButtons;  // button id -> control index
    CAssert& mRecord;             // not owned
};

}  // namespace velk

#endif
