// Layout and button actions of the assertion dialog.
#include "velk/utils/assert/assertwindow.h"

#include <cstdlib>
#include <sstream>

#include "velk/designpatterns/handover.h"
#include "velk/utils/assert/assert.h"
#include "velk/utils/containers/anycontainer/varref.h"
#include "velk/utils/mail/mail.h"

namespace velk {

namespace {

// Lays out the assertion dialog from a record, runs it through a backend and acts on the ids that
// come back. Run marks this window as the current one, which makes AssertDialogHandler turn away
// an assertion raised meanwhile. Button presses arrive at OnCommand: the fixed ids act and close
// the dialog, and other ids reach OnChange, which writes a box's text into its watched variable
// and leaves the dialog open. RowControlId and RowOfControlId are inverses and must change
// together.
CHandOver<bool> gDebuggerBreak;

const int kRowHeight = 25;
const std::size_t kMaxValueLength = 255;
// Rows whose plain ids 2k, 2k + 1 would reach the fixed buttons (100 and up)
// are moved past the last of them.
const int kFirstMovedRow = 50;
// 106 + 1 - 100 = 7, which lifts the first moved id from 100 to 107.
const int kMovedRowShift = CAssertWindow::kSendMail + 1 - 2 * kFirstMovedRow;

// Shared by the dialog rows and the mailed report, so both read alike, as in "const int x = ".
std::string RowLabel(const CAssertVariable& variable)
{
    return (variable.readOnly ? "const " : "") + variable.typeName + " " + variable.name + " = ";
}

}  // namespace

DebuggerBreak SetDebuggerBreak(DebuggerBreak breakIntoDebugger)
{
    return gDebuggerBreak.Set(breakIntoDebugger);
}

// The height is worked out from the parameter because mRecord is declared after mDialog and is not
// bound yet at that point.
CAssertWindow::CAssertWindow(CAssert& record)
    : mDialog("CAssertError", "CAssert error", 350,
              240 + kRowHeight * static_cast<int>(record.variables.size())),
      mRecord(record)
{
    const int n = static_cast<int>(record.variables.size());
    mMessageLabel =
        mDialog.AddControl(CDialogControl::label, -1, {10, 10, 280, 90}, record.message);
    mDescriptionBox = mDialog.AddControl(CDialogControl::multilineEdit, -1, {10, 95, 280, 50},
                                         GetAssertSettings().descriptionPrompt);
    for (int k = 0; k < n; ++k) {
        const CAssertVariable& variable = record.variables[static_cast<std::size_t>(k)];
        const int y = 150 + kRowHeight * k;
        // Watch drops null references, so an entry added through it can be used here without a
        // test.
        const std::string value = variable.variable->GetValue();
        mRowLabels.push_back(
            mDialog.AddControl(CDialogControl::label, -1, {10, y, 100, 20}, RowLabel(variable)));
        if (variable.readOnly) {
            mRowControls.push_back(mDialog.AddControl(CDialogControl::label, RowControlId(k, 0),
                                                      {115, y, 100, 20}, value));
            // Fills the button's place so that each row has two entries, which GetValueControl
            // relies on when it looks at 2k.
            mRowControls.push_back(-1);
        } else {
            mRowControls.push_back(mDialog.AddControl(CDialogControl::edit, RowControlId(k, 0),
                                                      {115, y, 100, 20}, value));
            mRowControls.push_back(mDialog.AddControl(CDialogControl::button, RowControlId(k, 1),
                                                      {220, y, 50, 20}, "Change"));
        }
    }
    const struct { const char* text; int id; int x; int row; } buttons[] = {
        {"Ignore", kIgnore, 10, 0},     {"Ignore All", kIgnoreAll, 90, 0},
        {"Send mail", kSendMail, 170, 0}, {"Continue", kContinue, 10, 1},
        {"Debug", kDebug, 90, 1},       {"Abort", kAbort, 170, 1},
    };
    for (const auto& button : buttons) {
        // With two variables the rows end at y 195 and the buttons start at 205 and 230, inside
        // the height of 290.
        const int y = 155 + kRowHeight * n + kRowHeight * button.row;
        mButtons[button.id] = mDialog.AddControl(CDialogControl::button, button.id,
                                                 {button.x, y, 75, 20}, button.text);
    }
    mDialog.SetDefaultButton(kContinue);
}

CAssertWindow::~CAssertWindow()
{
    // Run clears the pointer on a normal return; this covers a backend that throws. The comparison
    // leaves another window's entry alone.
    if (GetAssertSettings().currentWindow == this)
        GetAssertSettings().currentWindow = nullptr;
}

void CAssertWindow::Run()
{
    std::unique_ptr<IDialogBackend> backend = CreateDialogBackend();
    Run(*backend);
}

void CAssertWindow::Run(IDialogBackend& backend)
{
    GetAssertSettings().currentWindow = this;
    backend.Run(mDialog, *this);
    GetAssertSettings().currentWindow = nullptr;
}

void CAssertWindow::OnCommand(CDialog& dialog, int id)
{
    switch (id) {
    case kContinue:
        break;
    case kDebug:
        if (gDebuggerBreak.Get() != nullptr)
            gDebuggerBreak.Get()();
        break;
    case kAbort:
        // Does not return, so the case needs no break.
        std::abort();
    case kIgnore:
        mRecord.IgnoreThis();
        break;
    case kIgnoreAll:
        GetAssertSettings().banned = true;
        break;
    case kSendMail:
        // The result is dropped: the dialog closes whether or not the mail went out.
        SendBugReport(dialog.GetText(mDescriptionBox));
        break;
    default:
        OnChange(id);
        // Leaves before Close, so several values can be changed in one showing.
        return;
    }
    dialog.Close();
}

int CAssertWindow::RowControlId(int row, int part)
{
    const int id = 2 * row + part;
    return row < kFirstMovedRow ? id : id + kMovedRowShift;
}

int CAssertWindow::RowOfControlId(int id)
{
    if (id < 0)
        return -1;
    if (id < 2 * kFirstMovedRow)
        return id / 2;
    // Ids 100 to 106 belong to no row.
    if (id < 2 * kFirstMovedRow + kMovedRowShift)
        return -1;
    // The division drops the part: 107 and 108 both give row 50.
    return (id - kMovedRowShift) / 2;
}

void CAssertWindow::OnChange(int id)
{
    const int k = RowOfControlId(id);
    // With three variables, id 5 is row 2, while id 6 gives row 3 and is ignored.
    if (k < 0 || k >= static_cast<int>(mRecord.variables.size()))
        return;
    const int box = GetValueControl(k);
    CVarRefBase* variable = mRecord.variables[static_cast<std::size_t>(k)].variable;
    variable->SetValue(mDialog.GetText(box).substr(0, kMaxValueLength));
    // Read back from the variable, so the box shows what it now holds, even where that differs
    // from the typed text.
    mDialog.SetText(box, variable->GetValue());
}

int CAssertWindow::GetValueControl(int row) const
{
    // The negative test comes first because the cast would turn a negative row into a huge index.
    if (row < 0 || 2 * static_cast<std::size_t>(row) >= mRowControls.size())
        return -1;
    return mRowControls[2 * static_cast<std::size_t>(row)];
}

std::string CAssertWindow::ComposeReport(const std::string& description) const
{
    std::ostringstream body;
    body << GetAssertSettings().mailBodyHeader << std::endl
         << std::endl
         << mRecord.message << std::endl
         << std::endl;
    // Values are read now, so a change made in the dialog shows in the report instead of the value
    // at the failure.
    for (const CAssertVariable& variable : mRecord.variables)
        body << RowLabel(variable) << variable.variable->GetValue() << std::endl;
    body << std::endl << description << std::endl;
    return body.str();
}

bool CAssertWindow::SendBugReport(const std::string& description)
{
    const CAssertSettings& settings = GetAssertSettings();
    CMail mail(settings.mail);
    mail.SetFrom({settings.senderAddress, ""});
    mail.AddRecipients(CMail::CRecipients(settings.recipientAddress, ""));
    mail.SetSubject(CMail::CSubject(settings.mailSubject));
    mail << ComposeReport(description);
    return mail.Send();
}

}  // namespace velk
