// Telling whether someone sits at a terminal, and the backend for that.
#include "velk/platform/dialog/dialogchoice.h"

#include <cstdlib>
#include <cstring>

#include <unistd.h>

#include "velk/platform/dialog/terminaldialog.h"
#include "velk/utils/dialog/headlessdialog.h"

namespace velk {

bool CanAskInteractively()
{
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver != nullptr && std::strcmp(driver, "dummy") == 0)
        return false;
    return ::isatty(STDIN_FILENO) == 1 && ::isatty(STDERR_FILENO) == 1;
}

std::unique_ptr<IDialogBackend> ChoosePlatformDialogBackend()
{
    if (CanAskInteractively())
        return std::make_unique<CTerminalDialog>();
    return std::make_unique<CHeadlessDialog>();
}

}  // namespace velk
