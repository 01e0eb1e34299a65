// The developer console window: entered lines run with echo in the main
// console, the history browses with up and down, toggling keeps the
// history, and the log pane gives the listener its font while it lives.
#include "velk/ui/devtools/consolewindow.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/log_capture.h"
#include "support/screen_fixture.h"
#include "velk/console/applicationfactory.h"
#include "velk/console/console.h"
#include "velk/console/consolecommand.h"
#include "velk/ui/desktopwidget.h"
#include "velk/ui/devtools/consolewidget.h"
#include "velk/ui/devtools/loglistenerforconsole.h"
#include "velk/ui/textinputwidget.h"
#include "velk/ui/windowwidget.h"
#include "velk/utils/log/log.h"

namespace velk {
namespace {

class ConsoleWindowTest : public testing::ScreenTest
{
protected:
    void TearDown() override
    {
        delete console;
        ui::CDesktopWidget::Delete();
        ScreenTest::TearDown();
    }

    // Types the line and presses return.
    void Enter(const std::string& line)
    {
        console->GetInput()->SetText(line);
        console->GetInput()->returnPressed.Emit();
    }
    void Up() { console->GetInput()->upPressed.Emit(); }
    void Down() { console->GetInput()->downPressed.Emit(); }
    std::string Shown() const { return console->GetInput()->GetText(); }

    CConsoleWindow* console = new CConsoleWindow;
};

TEST_F(ConsoleWindowTest, OpensTheDevToolWindowWithPaneAndInput)
{
    EXPECT_FALSE(console->IsOpen());
    console->Toggle();
    ASSERT_TRUE(console->IsOpen());
    EXPECT_EQ(console->GetWindow()->GetName(), "Dev-tool");
    EXPECT_EQ(console->GetWindow()->GetParent(), ui::CDesktopWidget::GetSingletonPtr());
    std::vector<std::string> names;
    for (const ui::CWidget* child : console->GetWindow()->GetClient()->GetChildren())
        names.push_back(child->GetName());
    EXPECT_EQ(names, (std::vector<std::string>{"Dev-tool: input", "Dev-tool: console"}));
    console->Toggle();
    EXPECT_FALSE(console->IsOpen());
    EXPECT_EQ(console->GetInput(), nullptr);
}

TEST_F(ConsoleWindowTest, EnteredLinesRunInTheMainConsoleWithEcho)
{
    console->Toggle();
    testing::LogCapture log;
    Enter("console_test_answer = 42");
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"console_test_answer = 42", "42"}));
    EXPECT_EQ(CApplicationFactory::GetSingletonPtr()->GetConsole()->GetVariableValue(
                  "console_test_answer"),
              "42");
    EXPECT_EQ(Shown(), "");
    Enter("");
    EXPECT_EQ(console->GetHistory(), (std::vector<std::string>{"console_test_answer = 42", ""}));
}

TEST_F(ConsoleWindowTest, HistoryBrowsesBackAndForth)
{
    console->Toggle();
    for (const char* line : {"a", "b", "c"})
        Enter(line);
    // From an empty line nothing is saved: up shows the entry before the newest.
    const struct { char key; const char* shown; } steps[] = {
        {'u', "b"}, {'d', "c"}, {'d', "c"}};
    for (const auto& step : steps) {
        step.key == 'u' ? Up() : Down();
        EXPECT_EQ(Shown(), step.shown) << step.key;
    }
    console->GetInput()->SetText("");
    const struct { char key; const char* shown; } fromEmpty[] = {
        {'u', "b"}, {'u', "a"}, {'u', "a"}, {'d', "b"}};
    for (const auto& step : fromEmpty) {
        step.key == 'u' ? Up() : Down();
        EXPECT_EQ(Shown(), step.shown) << step.key;
    }
}

TEST_F(ConsoleWindowTest, UpSavesTheTypedLineSoDownComesBackToIt)
{
    console->Toggle();
    Enter("a");
    Enter("b");
    console->GetInput()->SetText("x");
    Up();
    EXPECT_EQ(Shown(), "b");
    Down();
    EXPECT_EQ(Shown(), "x");
    Down();
    EXPECT_EQ(Shown(), "x");
    EXPECT_EQ(console->GetHistory(), (std::vector<std::string>{"a", "b", "x"}));
}

TEST_F(ConsoleWindowTest, UpOnAnEmptyHistoryAndLineChangesNothing)
{
    console->Toggle();
    Up();
    Down();
    EXPECT_EQ(Shown(), "");
    EXPECT_TRUE(console->GetHistory().empty());
}

TEST_F(ConsoleWindowTest, HistoryOutlivesClosingTheWindow)
{
    console->Toggle();
    Enter("kept");
    console->Toggle();
    console->Toggle();
    Up();
    EXPECT_EQ(Shown(), "kept");
}

TEST_F(ConsoleWindowTest, OpenPaneGivesEarlierLinesTheirFullHeight)
{
    CLogListenerForConsole* listener = CLogListenerForConsole::CreateInstance();
    CLog::GetSingletonPtr()->Write("logged while closed\n");
    const int closedHeight = listener->GetEntries().rbegin()->second.height;
    console->Toggle();
    EXPECT_EQ(closedHeight, 1);
    EXPECT_EQ(listener->GetEntries().rbegin()->second.height, 15);
    console->Toggle();
    EXPECT_EQ(listener->GetEntries().rbegin()->second.height, 1);
}

// A main-console command that closes the window it was typed into, as
// debug::ToggleConsole() does when the developer enters it.
class CToggleCommand : public CConsoleCommand
{
public:
    explicit CToggleCommand(CConsoleWindow* window) : mWindow(window) {}
    std::string Execute() override
    {
        mWindow->Toggle();
        return "";
    }

private:
    CConsoleWindow* mWindow;  // not owned
};

TEST_F(ConsoleWindowTest, ALineThatClosesTheWindowMayBeEnteredInIt)
{
    CConsole* main = CApplicationFactory::GetSingletonPtr()->GetConsole();
    CToggleCommand toggle(console);
    main->AddCommand("console_test_toggle", &toggle);
    console->Toggle();
    ui::CTextInputWidget* input = console->GetInput();
    ui::SetFocusedWidget(input);
    input->SetText("console_test_toggle()");
    // Return typed through the desktop, the way the ui task delivers it.
    ui::CKeyboardEvent press(ui::kEventKeyDown, 13, 13);
    ui::CDesktopWidget::GetSingletonPtr()->OnEvent(press);
    main->RemoveCommand("console_test_toggle");
    EXPECT_FALSE(console->IsOpen());
    EXPECT_TRUE(ui::HasKeyboardFocus(nullptr));
    EXPECT_EQ(console->GetHistory(), (std::vector<std::string>{"console_test_toggle()"}));
    ui::CKeyboardEvent release(ui::kEventKeyUp, 13, 13);
    ui::CDesktopWidget::GetSingletonPtr()->OnEvent(release);
}

}  // namespace
}  // namespace velk
