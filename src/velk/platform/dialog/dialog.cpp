// The dialog description and the choice of the backend that shows it.
#include "velk/platform/dialog/dialog.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include <unistd.h>

#include "velk/platform/dialog/headlessdialog.h"
#include "velk/platform/dialog/terminaldialog.h"

namespace velk {

// Keeps a dialog's controls in the order they were added and picks the backend that shows them.
// AddControl returns a position in that list, the index GetText and SetText take, and FindById
// turns a control's id into such an index. CreateDialogBackend goes by CanAskInteractively.
CDialog::CDialog(std::string className, std::string title, int width, int height)
    : mClassName(std::move(className)), mTitle(std::move(title)), mWidth(width), mHeight(height)
{
}

int CDialog::AddControl(CDialogControl::EKind kind, int id, const CRect<int>& rect,
                        const std::string& text)
{
    CDialogControl control;
    control.kind = kind;
    control.id = id;
    control.rect = rect;
    control.text = text;
    mControls.push_back(control);
    return static_cast<int>(mControls.size()) - 1;
}

// With repeated ids the first control added wins. The -1 for no match can go straight to GetText,
// which gives "", or SetText, which does nothing.
int CDialog::FindById(int id) const
{
    for (std::size_t i = 0; i < mControls.size(); ++i)
        if (mControls[i].id == id)
            return static_cast<int>(i);
    return -1;
}

std::string CDialog::GetText(int index) const
{
    if (index < 0 || index >= static_cast<int>(mControls.size()))
        return "";
    return mControls[static_cast<std::size_t>(index)].text;
}

void CDialog::SetText(int index, const std::string& text)
{
    if (index >= 0 && index < static_cast<int>(mControls.size()))
        mControls[static_cast<std::size_t>(index)].text = text;
}

bool CanAskInteractively()
{
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // An unset variable gives null, which strcmp must not get; the terminals then decide.
    if (driver != nullptr && std::strcmp(driver, "dummy") == 0)
        return false;
    // Standard error is asked, not standard output, because the terminal dialog writes there by
    // default.
    return ::isatty(STDIN_FILENO) == 1 && ::isatty(STDERR_FILENO) == 1;
}

std::unique_ptr<IDialogBackend> CreateDialogBackend()
{
    if (CanAskInteractively())
        return std::make_unique<CTerminalDialog>();
    return std::make_unique<CHeadlessDialog>();
}

}  // namespace velk
