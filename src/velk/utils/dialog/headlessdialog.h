// CHeadlessDialog: the dialog backend for runs where no one can answer
// (tests, no terminal, the dummy video driver, a program without a platform
// backend). It logs what the dialog shows and presses its default button,
// never blocking. Depends on the log only.
#ifndef VELK_UTILS_DIALOG_HEADLESSDIALOG_H
#define VELK_UTILS_DIALOG_HEADLESSDIALOG_H

#include "velk/utils/dialog/dialog.h"

namespace velk {

class CHeadlessDialog : public IDialogBackend
{
public:
    // Logs, each as an "[ERROR] " line that starts with the title, every
    // screen row of labels and one-line boxes (left to right; free-text boxes
    // and buttons are left out), then the default button's text; presses
    // the default button once and returns, closed or not.
    void Run(CDialog& dialog, IDialogHandler& handler) override;
};

}  // namespace velk

#endif
