// The developer task: its commands, the frame counter on a fake clock, the
// console window's lifetime and the recording device.
#include "velk/ui/devtools/taskdebug.h"

#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "support/fake_clock.h"
#include "support/log_capture.h"
#include "support/screen_fixture.h"
#include "support/temp_dir.h"
#include "velk/console/applicationfactory.h"
#include "velk/console/console.h"
#include "velk/gfx/sprite/screenlayer.h"
#include "velk/gfx/textsprite/textsprite.h"
#include "velk/platform/playbackmouse.h"
#include "velk/platform/recordmouse.h"
#include "velk/tasks/taskfactory.h"
#include "velk/ui/desktopwidget.h"
#include "velk/ui/devtools/consolewindow.h"
#include "velk/ui/textinputwidget.h"
#include "velk/ui/windowwidget.h"
#include "velk/utils/assert/assert.h"

namespace velk {
namespace {

// log.Count looks for these three texts, so they have to stay letter for letter what the commands
// log.
const char kBanUsage[] =
    "BanAsserts - command, need atleast on parameter. 1 = ban assert dialog box, 0 = allow "
    "assert dialog box.";
const char kRecordUsage[] =
    "RecordInput -command, requires atleast one parameter, the file recording is saved to.";
const char kPlaybackUsage[] =
    "PlaybackInput -command, requires atleast one parameter, the file recording is saved to.";

// Every test starts with an initialised task on a live screen. The clock is declared before the
// task, so it is built first and destroyed last, and the task sees fake time for its whole life.
class TaskDebugTest : public testing::ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // The assert settings are global, so they are reset on both sides of a test. The mail test
        // counts on finding port 25 and then changes it.
        ResetAssertSettings();
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_TRUE(task.Init());
    }
    void TearDown() override
    {
        // The task exits while the desktop and the screen still exist. Tests that call Exit
        // themselves mostly call Init again, so that this call finds a running task.
        task.Exit();
        ui::CDesktopWidget::Delete();
        ResetAssertSettings();
        ScreenTest::TearDown();
    }

    void Run(const std::string& statement) { task.ExecuteCommand(statement); }
    // GetFrameRateText is null once the task has exited, so this may be called only between Init
    // and Exit.
    std::string Fps() const { return task.GetFrameRateText()->GetText(); }

    testing::ScopedFakeClock clock{5000};
    CTaskDebug task;
};

TEST(TaskDebugType, TheTaskFactoryMakesTheDeveloperTaskAsDebug)
{
    std::unique_ptr<CTask> task(CTaskFactory::GetSingletonPtr()->CreateTask("debug"));
    ASSERT_NE(task, nullptr);
    EXPECT_NE(dynamic_cast<CTaskDebug*>(task.get()), nullptr);
}

TEST_F(TaskDebugTest, BanAssertsSetsOrClearsTheBanByTheTruncatedNumber)
{
    // Numbers are cut to integers first: 2.7 becomes 1 and bans, 0.5 becomes 0 and allows. A
    // string sets the ban and logs the usage as well, while empty parentheses change nothing and
    // log nothing. Where a change is expected, before is the opposite of after, so a command that
    // did nothing would fail.
    const struct { const char* line; bool before; bool after; bool usage; } cases[] = {
        {"BanAsserts(1)", false, true, false},  {"BanAsserts(0)", true, false, false},
        {"BanAsserts(2.7)", false, true, false}, {"BanAsserts(0.5)", true, false, false},
        {"BanAsserts(\"yes\")", false, true, true}, {"BanAsserts", true, true, true},
        {"BanAsserts()", true, true, false},
    };
    for (const auto& c : cases) {
        GetAssertSettings().banned = c.before;
        testing::LogCapture log;
        Run(c.line);
        EXPECT_EQ(GetAssertSettings().banned, c.after) << c.line;
        EXPECT_EQ(log.Count(kBanUsage), c.usage ? 1 : 0) << c.line;
    }
}

TEST_F(TaskDebugTest, RecordAndPlaybackNeedAFileName)
{
    // A number is no file name and gets the same answer as no parameter. Unlike BanAsserts(),
    // empty parentheses do log the usage here.
    const struct { const char* line; const char* usage; } cases[] = {
        {"RecordInput()", kRecordUsage},   {"RecordInput(5)", kRecordUsage},
        {"RecordInput", kRecordUsage},     {"PlaybackInput()", kPlaybackUsage},
        {"PlaybackInput(5)", kPlaybackUsage},
    };
    for (const auto& c : cases) {
        testing::LogCapture log;
        Run(c.line);
        EXPECT_EQ(log.Count(c.usage), 1) << c.line;
        EXPECT_EQ(task.GetRecordingDevice(), nullptr) << c.line;
    }
}

TEST_F(TaskDebugTest, ANewRecordingReplacesTheOldOneWhichEndsComplete)
{
    testing::TempDir dir;
    Run("RecordInput(\"" + dir.File("first.txt") + "\")");
    EXPECT_NE(dynamic_cast<CRecordMouse*>(task.GetRecordingDevice()), nullptr);
    Run("RecordInput(\"" + dir.File("second.txt") + "\")");
    EXPECT_NE(dynamic_cast<CRecordMouse*>(task.GetRecordingDevice()), nullptr);
    // The file is read while the second recording is still running, so its first line must have
    // reached the disk when the recorder was replaced.
    std::ifstream first(dir.File("first.txt"));
    std::string seed;
    EXPECT_TRUE(std::getline(first, seed));
    EXPECT_FALSE(seed.empty());

    // Recorder and player share one slot in the task: starting the playback also replaces the
    // second recorder.
    Run("PlaybackInput(\"" + dir.File("first.txt") + "\")");
    EXPECT_NE(dynamic_cast<CPlaybackMouse*>(task.GetRecordingDevice()), nullptr);
    task.Update();  // steps the player
}

TEST_F(TaskDebugTest, FrameRateShowsTheUpdatesOfEachPeriodOfASecondOrMore)
{
    EXPECT_EQ(Fps(), "");
    // Updates fall at 0, 300 and 600 ms. The one at 1000 ms is the fourth; it closes the period
    // and is counted in it, which gives 4.
    for (int i = 0; i < 3; ++i) {
        task.Update();
        clock.Advance(300);
    }
    EXPECT_EQ(Fps(), "");  // 900 ms
    clock.Advance(100);
    task.Update();
    EXPECT_EQ(Fps(), "Fps: 4");
    // The text shows the plain count of updates, not a rate: one update in 1500 ms reads 1, not
    // 0.67.
    clock.Advance(1500);  // one late update closes the next period
    task.Update();
    EXPECT_EQ(Fps(), "Fps: 1");
    // One millisecond short of a period, so the text stays as it was.
    clock.Advance(999);
    task.Update();
    EXPECT_EQ(Fps(), "Fps: 1");
}

TEST_F(TaskDebugTest, ClosedConsoleWindowGoesAtTheNextUpdateAndReopensWithItsHistory)
{
    Run("ToggleConsole()");
    CConsoleWindow* console = task.GetConsoleWindow();
    ASSERT_NE(console, nullptr);
    ASSERT_TRUE(console->IsOpen());
    console->GetInput()->SetText("kept");
    console->OnEnter();
    console->GetWindow()->Close();
    // The closed window is dropped in Update. The CConsoleWindow object itself stays, which is why
    // the same pointer and its history serve the next opening.
    task.Update();
    EXPECT_FALSE(console->IsOpen());
    Run("ToggleConsole");
    ASSERT_TRUE(console->IsOpen());
    EXPECT_EQ(console->GetHistory(), std::vector<std::string>{"kept"});
    // Surplus parameters are ignored, and the command closes the window because it is open.
    Run("ToggleConsole(1, 2)");
    EXPECT_FALSE(console->IsOpen());
}

TEST_F(TaskDebugTest, AWindowTheDesktopTookAlongCountsAsClosed)
{
    // At the end of a run the ui task goes before this one and deletes the
    // desktop with every window on it.
    Run("ToggleConsole()");
    CConsoleWindow* console = task.GetConsoleWindow();
    ASSERT_TRUE(console->IsOpen());
    // The window dies without the console having closed it. IsOpen and GetInput must notice this
    // instead of following a pointer to the deleted widget.
    ui::CDesktopWidget::Delete();
    EXPECT_FALSE(console->IsOpen());
    EXPECT_EQ(console->GetInput(), nullptr);
    task.Update();
    Run("ToggleConsole()");  // opens a fresh window on a new desktop
    EXPECT_TRUE(console->IsOpen());
    // The same loss again, this time with Exit as the next call and no Update between. TearDown
    // then repeats both calls, so a second Exit and a second Delete must do no harm.
    ui::CDesktopWidget::Delete();
    task.Exit();
}

TEST_F(TaskDebugTest, TheScreenLayerMayGoBeforeTheTask)
{
    // A script that gives the gfx task the smaller priority has it exit
    // first; the frame-rate display and the console pane were on its layer.
    Run("ToggleConsole()");
    CScreenLayer::Delete();
    clock.Advance(1000);
    // Counting and setting the text go on without the layer: one update after 1000 ms closes a
    // period.
    task.Update();
    EXPECT_EQ(Fps(), "Fps: 1");
    task.Exit();
    ui::CDesktopWidget::Delete();
    ASSERT_TRUE(task.Init());  // for TearDown
}

TEST_F(TaskDebugTest, AfterExitTheCommandsHaveNoTask)
{
    task.Exit();
    EXPECT_EQ(task.GetConsole(), nullptr);
    EXPECT_EQ(task.GetFrameRateText(), nullptr);
    testing::LogCapture log;
    // The command objects outlive the task, so they can still be executed after Exit and have to
    // cope with having none.
    CConsoleCmdToggleConsole::Get().Execute();
    EXPECT_EQ(task.GetConsoleWindow(), nullptr);
    CConsoleArgs args;
    // The file name is valid, yet the usage is logged: without a task the command answers as it
    // does to a bad parameter.
    args.AddString("file.txt");
    CConsoleCmdRecordInput::Get().Execute(&args);
    EXPECT_EQ(log.Count(kRecordUsage), 1);
    EXPECT_EQ(task.GetRecordingDevice(), nullptr);
    ASSERT_TRUE(task.Init());  // for TearDown
}

TEST_F(TaskDebugTest, MailSettingsAreMainConsoleVariables)
{
    // This is the application's console, not the one the task owns and gives up at Exit.
    CConsole* console = CApplicationFactory::GetSingletonPtr()->GetConsole();
    EXPECT_EQ(console->GetVariableValue("assert_mail_port"), "25");
    // Assigning the variable writes through to the settings: the text 2525 arrives as an integer,
    // and the address below needs no quotes.
    console->Execute("assert_mail_port = 2525", false);
    console->Execute("assert_mail_to = dev@example.org", false);
    EXPECT_EQ(GetAssertSettings().mail.port, 2525);
    EXPECT_EQ(GetAssertSettings().recipientAddress, "dev@example.org");
}

}  // namespace
}  // namespace velk
