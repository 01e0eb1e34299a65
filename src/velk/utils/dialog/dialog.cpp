// The dialog description and the hand-over of the backend that shows it.
#include "velk/utils/dialog/dialog.h"

#include <utility>

#include "velk/designpatterns/handover.h"
#include "velk/utils/dialog/headlessdialog.h"

namespace velk {

namespace {

// Keeps a dialog as a growing list of controls addressed by position, and picks the backend that
// will show it. No method removes a control, so an index from AddControl stays good; FindById
// turns an id into such an index, and GetText and SetText tolerate its -1. The maker held here is
// shared by the whole process and tied to no dialog: SetDialogBackendMaker swaps it, and
// CreateDialogBackend consults it on each call.
CHandOver<std::unique_ptr<IDialogBackend>> gDialogBackends;

}  // namespace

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

int CDialog::FindById(int id) const
{
    for (std::size_t i = 0; i < mControls.size(); ++i)
        if (mControls[i].id == id)
            return static_cast<int>(i);
    return -1;
}

std::string CDialog::GetText(int index) const
{
    // The sign is tested before the cast to size_t, which would turn -1 into a huge index.
    if (index < 0 || index >= static_cast<int>(mControls.size()))
        return "";
    return mControls[static_cast<std::size_t>(index)].text;
}

void CDialog::SetText(int index, const std::string& text)
{
    if (index >= 0 && index < static_cast<int>(mControls.size()))
        mControls[static_cast<std::size_t>(index)].text = text;
}

DialogBackendMaker SetDialogBackendMaker(DialogBackendMaker maker)
{
    return gDialogBackends.Set(maker);
}

std::unique_ptr<IDialogBackend> CreateDialogBackend()
{
    return gDialogBackends.Make(
        [] { return std::unique_ptr<IDialogBackend>(std::make_unique<CHeadlessDialog>()); });
}

}  // namespace velk
