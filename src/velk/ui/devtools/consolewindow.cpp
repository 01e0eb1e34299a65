// Opening and closing the developer console, running its lines and
// browsing their history.
#include "velk/ui/devtools/consolewindow.h"

#include "velk/console/applicationfactory.h"
#include "velk/console/console.h"
#include "velk/ui/desktopwidget.h"
#include "velk/ui/devtools/consolewidget.h"
#include "velk/ui/textinputwidget.h"
#include "velk/ui/windowwidget.h"
#include "velk/utils/signalslot/signal.h"
#include "velk/utils/signalslot/slot.h"

namespace velk {

CConsoleWindow::CConsoleWindow() = default;

CConsoleWindow::~CConsoleWindow()
{
    ForgetWindowIfGone();
    delete mWindow;
    mWindow = nullptr;
    mInput = nullptr;
}

ui::CWindowWidget* CConsoleWindow::GetWindow() const
{
    // The input's signals are connected here, and a signal deletes its
    // connections when it dies: with none left, the input, and the window
    // around it, have gone with the desktop.
    if (mWindow == nullptr || slots.GetCount() == 0)
        return nullptr;
    return mWindow;
}

void CConsoleWindow::ForgetWindowIfGone()
{
    if (GetWindow() == nullptr) {
        mWindow = nullptr;
        mInput = nullptr;
    }
}

void CConsoleWindow::Toggle()
{
    ForgetWindowIfGone();
    if (mWindow == nullptr) {
        Open();
        return;
    }
    delete mWindow;
    mWindow = nullptr;
    mInput = nullptr;
}

void CConsoleWindow::Open()
{
    ForgetWindowIfGone();
    if (mWindow != nullptr)
        return;
    mWindow = new ui::CWindowWidget(ui::CDesktopWidget::GetSingletonPtr(),
                                    CRect<int>(10, 10, 400, 200), false, "Dev-tool",
                                    "data/gui/background.png");
    new ui::CConsoleWidget(mWindow->GetClient(), "Dev-tool: console");
    mInput = new ui::CTextInputWidget(mWindow->GetClient(), CRect<int>(10, 190, 400, 20), false,
                                      "Dev-tool: input", "data/gui/text_input.xml",
                                      "data/gui/text_cursor.gif");
    mInput->SetLayout("parent.x", "parent.y + parent.h - 20", "parent.w", "20");
    mInput->returnPressed.Connect(new CSlot(this, &CConsoleWindow::OnEnter));
    mInput->upPressed.Connect(new CSlot(this, &CConsoleWindow::OnHistoryUp));
    mInput->downPressed.Connect(new CSlot(this, &CConsoleWindow::OnHistoryDown));
    mHistoryIndex = 0;
}

void CConsoleWindow::OnEnter()
{
    if (mInput == nullptr)
        return;
    const std::string text = mInput->GetText();
    mInput->SetText("");
    mHistory.push_back(text);
    mHistoryIndex = 0;
    CApplicationFactory::GetSingletonPtr()->GetConsole()->Execute(text, true);
}

void CConsoleWindow::ShowHistoryEntry()
{
    const int n = static_cast<int>(mHistory.size());
    mInput->SetText(mHistory[static_cast<std::size_t>(n - 1 - mHistoryIndex)]);
}

void CConsoleWindow::OnHistoryUp()
{
    if (mInput == nullptr)
        return;
    if (mHistoryIndex == 0 && !mInput->GetText().empty())
        mHistory.push_back(mInput->GetText());
    if (mHistory.empty())
        return;
    const int n = static_cast<int>(mHistory.size());
    if (mHistoryIndex + 1 <= n - 1)
        ++mHistoryIndex;
    ShowHistoryEntry();
}

void CConsoleWindow::OnHistoryDown()
{
    if (mInput == nullptr || mHistoryIndex <= 0)
        return;
    --mHistoryIndex;
    ShowHistoryEntry();
}

}  // namespace velk
