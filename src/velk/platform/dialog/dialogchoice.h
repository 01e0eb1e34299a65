// The platform's choice of dialog backend: the terminal one when a person
// can answer, else the foundation's headless one. Handed to the foundation
// as its dialog backend maker (see InstallPlatformServices).
#ifndef VELK_PLATFORM_DIALOG_DIALOGCHOICE_H
#define VELK_PLATFORM_DIALOG_DIALOGCHOICE_H

#include <memory>

#include "velk/utils/dialog/dialog.h"

namespace velk {

// Whether a person can answer a dialog: standard input and error are
// terminals and the video driver is not the headless "dummy" one.
bool CanAskInteractively();
// A CTerminalDialog when CanAskInteractively, else a CHeadlessDialog.
std::unique_ptr<IDialogBackend> ChoosePlatformDialogBackend();

}  // namespace velk

#endif
