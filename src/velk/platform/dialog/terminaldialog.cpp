// The text-mode dialog: the controls listed by row, answers read line by
// line.
#include "velk/platform/dialog/terminaldialog.h"

#include <cstdlib>
#include <iostream>
#include <string>

#include "velk/utils/string/stringhelpers.h"

namespace velk {

namespace {

// Runs a dialog as questions and answers over two text streams. Run shows the controls, reads a
// line and passes it to Answer, which either changes a control's text or reports a button to the
// handler. After an accepted answer the dialog is shown afresh, until it is closed or the input
// ends. Trim and ReadId take the typed line apart.
std::string Trim(const std::string& text)
{
    const std::string::size_type first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The whole text is a decimal number.
bool ReadId(const std::string& text, int& id)
{
    // Six digits at most keep atoi within the range of int. A sign is refused too, and id keeps
    // its old value on failure.
    if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    id = std::atoi(text.c_str());
    return true;
}

}  // namespace

CTerminalDialog::CTerminalDialog() : CTerminalDialog(std::cin, std::cerr) {}

CTerminalDialog::CTerminalDialog(std::istream& input, std::ostream& output)
    : mInput(input), mOutput(output)
{
}

void CTerminalDialog::Show(const CDialog& dialog) const
{
    mOutput << "== " << dialog.GetTitle() << " ==\n";
    int rowTop = -1;
    for (const CDialogControl& control : dialog.GetControls()) {
        // A change of top edge starts a new output line, so controls of one row must follow each
        // other in the list. The -1 keeps a break from coming before the first control.
        if (control.rect.y != rowTop && rowTop != -1)
            mOutput << "\n";
        rowTop = control.rect.y;
        switch (control.kind) {
        case CDialogControl::label:
            mOutput << control.text;
            break;
        case CDialogControl::edit:
            mOutput << "[" << control.id << ": " << control.text << "] ";
            break;
        case CDialogControl::multilineEdit:
            mOutput << "(text: " << control.text << ")";
            break;
        case CDialogControl::button:
            mOutput << "<" << control.id << " " << control.text << "> ";
            break;
        }
    }
    mOutput << "\nAnswer with a button number, \"<box number> = text\" or \"text: words\".\n";
    mOutput.flush();
}

bool CTerminalDialog::Answer(CDialog& dialog, IDialogHandler& handler, const std::string& line)
{
    const std::string answer = Trim(line);
    // Tested before the equals sign, so that "text: a=b" is taken as words and not as a box
    // number.
    if (StartsWith(answer, "text:")) {
        for (const CDialogControl& control : dialog.GetControls())
            if (control.kind == CDialogControl::multilineEdit) {
                // SetText wants an index, which the control's distance from the first one gives.
                const int index = static_cast<int>(&control - &dialog.GetControls()[0]);
                dialog.SetText(index, Trim(answer.substr(5)));
                return true;
            }
        return false;
    }
    int id;
    const std::string::size_type equals = answer.find('=');
    if (equals != std::string::npos) {
        // Only the first equals sign splits the line: "5 = a=b" puts "a=b" into box 5. An
        // unreadable number becomes -1, which ends the test below before the list is indexed.
        const int index = ReadId(Trim(answer.substr(0, equals)), id) ? dialog.FindById(id) : -1;
        if (index < 0 || dialog.GetControls()[static_cast<std::size_t>(index)].kind !=
                             CDialogControl::edit)
            return false;
        dialog.SetText(index, Trim(answer.substr(equals + 1)));
        return true;
    }
    const int index = ReadId(answer, id) ? dialog.FindById(id) : -1;
    if (index < 0 ||
        dialog.GetControls()[static_cast<std::size_t>(index)].kind != CDialogControl::button)
        return false;
    // Reached only after ReadId succeeded, so id is set here.
    handler.OnCommand(dialog, id);
    return true;
}

void CTerminalDialog::Run(CDialog& dialog, IDialogHandler& handler)
{
    Show(dialog);
    std::string line;
    while (!dialog.IsClosed()) {
        // Once the input has ended no answer can come, so the default button is reported once and
        // the loop is left, even if the handler keeps the dialog open.
        if (!std::getline(mInput, line)) {
            handler.OnCommand(dialog, dialog.GetDefaultButton());
            return;
        }
        if (!Answer(dialog, handler, line))
            mOutput << "Not an answer: " << line << "\n";
        else if (!dialog.IsClosed())
            Show(dialog);
    }
}

}  // namespace velk
