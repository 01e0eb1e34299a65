// CConsoleWidget: the log pane of the developer console. Its sprite is a
// scrolling text sprite (400 x 180) drawn by the console's log listener in
// the built-in font, so the newest log lines show at its bottom. It fills
// its parent but the bottom 20 rows.
#ifndef VELK_UI_DEVTOOLS_CONSOLEWIDGET_H
#define VELK_UI_DEVTOOLS_CONSOLEWIDGET_H

#include <string>

#include "velk/ui/widget.h"

namespace velk {
class CFont;
}

namespace velk::ui {

class CConsoleWidget : public CWidget
{
public:
    // No font and no sprite.
    CConsoleWidget() = default;
    // Under parent (which owns it): makes the font, lends it to the log
    // listener, and makes the text sprite on the screen layer.
    CConsoleWidget(CWidget* parent, std::string name);
    // Takes the font back from the listener and deletes it.
    ~CConsoleWidget() override;

private:
    CFont* mFont = nullptr;  // owned
};

}  // namespace velk::ui

#endif
