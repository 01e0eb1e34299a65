// The developer console's log pane.
#include "velk/ui/devtools/consolewidget.h"

#include <utility>

#include "velk/gfx/font/font.h"
#include "velk/gfx/font/systemfontloader.h"
#include "velk/gfx/sprite/screenlayer.h"
#include "velk/gfx/textsprite/lotsatextsprite.h"
#include "velk/ui/devtools/loglistenerforconsole.h"

namespace velk::ui {

namespace {

const int kPaneWidth = 400;
const int kPaneHeight = 180;

}  // namespace

CConsoleWidget::CConsoleWidget(CWidget* parent, std::string name)
    : CWidget(parent, CRect<int>(0, 0, kPaneWidth, kPaneHeight), false, std::move(name), "")
{
    mFont = new CFont;
    CSystemFontLoader(mFont, "");
    CLogListenerForConsole* listener = CLogListenerForConsole::GetInstance();
    if (listener != nullptr)
        listener->SetFont(mFont);

    auto* text = new CLotsATextSprite(kPaneWidth, kPaneHeight);
    text->SetDrawer(listener);
    text->SetParent(CScreenLayer::GetSingletonPtr());
    SetSprite(CSmartPtr<CSprite>(text));
    SetLayout("parent.x", "parent.y", "parent.w", "parent.h - 20");
}

CConsoleWidget::~CConsoleWidget()
{
    CLogListenerForConsole* listener = CLogListenerForConsole::GetInstance();
    if (listener != nullptr && mFont != nullptr)
        listener->SetFont(nullptr);
    delete mFont;
    mFont = nullptr;
}

}  // namespace velk::ui
