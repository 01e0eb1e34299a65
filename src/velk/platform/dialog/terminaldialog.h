// CTerminalDialog: shows a dialog on standard error and reads the answers
// from standard input, for runs from a terminal.
//
//     <id>            presses the button with that id
//     <id> = text     sets the text of the box with that id
//     text: words     sets the free-text box
//
// The end of the input presses the default button.
#ifndef VELK_PLATFORM_DIALOG_TERMINALDIALOG_H
#define VELK_PLATFORM_DIALOG_TERMINALDIALOG_H

#include <iosfwd>

#include "velk/utils/dialog/dialog.h"

namespace velk {

class CTerminalDialog : public IDialogBackend
{
public:
    // Standard input and error.
    CTerminalDialog();
    // Other streams (not owned; they must outlive the backend).
    CTerminalDialog(std::istream& input, std::ostream& output);
    CTerminalDialog(std::istream&&, std::ostream&) = delete;

    void Run(CDialog& dialog, IDialogHandler& handler) override;

private:
    void Show(const CDialog& dialog) const;
    // Acts on one input line; false when it meant nothing.
    bool Answer(CDialog& dialog, IDialogHandler& handler, const std::string& line);

    std::istream& mInput;
    std::ostream& mOutput;
};

}  // namespace velk

#endif
