// Logging a dialog row by row and answering it with its default button.
#include "velk/utils/dialog/headlessdialog.h"

#include <map>
#include <sstream>
#include <string>
#include <utility>

#include "velk/utils/log/log.h"

namespace velk {

void CHeadlessDialog::Run(CDialog& dialog, IDialogHandler& handler)
{
    // Rows by their top, controls in a row by their left edge.
    std::map<int, std::map<int, std::string>> rows;
    for (const CDialogControl& control : dialog.GetControls())
        if (control.kind == CDialogControl::label || control.kind == CDialogControl::edit)
            rows[control.rect.y][control.rect.x] += control.text;

    CLog* log = CLog::GetSingletonPtr();
    for (const auto& row : rows) {
        std::string text;
        for (const auto& piece : row.second)
            text += piece.second;
        std::istringstream lines(text);
        std::string line;
        while (std::getline(lines, line))
            log->Error() << "[ERROR] " << dialog.GetTitle() << ": " << line << std::endl;
    }
    const int defaultButton = dialog.GetDefaultButton();
    const std::string answer = dialog.GetText(dialog.FindById(defaultButton));
    log->Error() << "[ERROR] " << dialog.GetTitle() << ": no one to answer, taking \"" << answer
                 << "\"" << std::endl;
    handler.OnCommand(dialog, defaultButton);
}

}  // namespace velk
