// The assertion dialog: its layout, its buttons through a scripted backend,
// the headless answer, the ignore list and ban flag, the mailed report, and
// the backend and debugger break it takes from the hand-over.
#include "velk/utils/assert/assert.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "velk/utils/assert/assertwindow.h"
#include "velk/utils/containers/anycontainer/varref.h"
#include "fake_smtp_peer.h"
#include "support/log_capture.h"
#include "support/scoped_hand_over.h"

namespace velk {
namespace {

// Plays answers to a dialog: a text for a box (by id) or a button press.
class ScriptedDialog : public IDialogBackend
{
public:
    struct Step
    {
        int id;
        const char* text;  // null: press the button
    };
    explicit ScriptedDialog(std::vector<Step> steps) : mSteps(std::move(steps)) {}

    void Run(CDialog& dialog, IDialogHandler& handler) override
    {
        for (const Step& step : mSteps) {
            // A pressed button can close the dialog; the remaining steps are then dropped, so a
            // closed dialog gets no further commands.
            if (dialog.IsClosed())
                return;
            // SetText takes the index that FindById returns, while OnCommand takes the id itself.
            if (step.text != nullptr)
                dialog.SetText(dialog.FindById(step.id), step.text);
            else
                handler.OnCommand(dialog, step.id);
        }
    }

private:
    std::vector<Step> mSteps;
};

// Gives each test freshly reset assertion settings and three watched variables. The settings are
// shared, so they are reset before and after a test; otherwise an ignored line or a ban would
// silence the next one. Each reference holds the address of its variable, so an edit in the dialog
// lands in the fixture's field.
class AssertDialog : public ::testing::Test
{
protected:
    void SetUp() override { ResetAssertSettings(); }
    void TearDown() override { ResetAssertSettings(); }

    int count = 5;
    bool flag = true;
    std::string word = "dot";
    CVarRef<int> countRef{&count, "count"};
    CVarRefConst<bool> flagRef{&flag, "flag"};
    CVarRef<std::string> wordRef{&word, "word"};
};

TEST_F(AssertDialog, LaysOutRowsAndButtonsForTheWatchedVariables)
{
    CAssert record("it broke", "a.cpp", 7);
    record.Watch(&countRef);
    record.Watch(&flagRef);
    record.Watch(&wordRef);
    CAssertWindow window(record);
    const CDialog& dialog = window.GetDialog();

    EXPECT_EQ(dialog.GetTitle(), "CAssert error");
    EXPECT_EQ(dialog.GetClassName(), "CAssertError");
    EXPECT_EQ(dialog.GetWidth(), 350);
    EXPECT_EQ(dialog.GetHeight(), 315);
    const auto& controls = dialog.GetControls();
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(controls[static_cast<std::size_t>(window.GetValueControl(k))].rect.y,
                  150 + 25 * k);
    // Row k uses id 2k for its value and 2k + 1 for its "Change" button: count has 0 and 1, flag
    // would have 2 and 3.
    EXPECT_EQ(controls[static_cast<std::size_t>(dialog.FindById(0))].text, "5");
    EXPECT_NE(dialog.FindById(1), -1);  // "Change" of count
    EXPECT_EQ(dialog.FindById(3), -1);  // the read-only flag has none
    EXPECT_EQ(controls[static_cast<std::size_t>(dialog.FindById(2))].kind,
              CDialogControl::label);

    // The three rows take up 150 to 225, which puts the first line of buttons at 230 and the
    // second at 255.
    const struct { int id; const char* text; int x; int y; } buttons[] = {
        {104, "Ignore", 10, 230},   {105, "Ignore All", 90, 230}, {106, "Send mail", 170, 230},
        {101, "Continue", 10, 255}, {102, "Debug", 90, 255},      {103, "Abort", 170, 255},
    };
    for (const auto& button : buttons) {
        const CDialogControl& control = controls[static_cast<std::size_t>(dialog.FindById(button.id))];
        EXPECT_EQ(control.text, button.text);
        EXPECT_EQ(control.rect, CRect<int>(button.x, button.y, 75, 20)) << button.text;
    }
    // Value labels carry an id, so looking for id -1 leaves the message and the captions; the
    // value of flag, with id 2, is passed over.
    std::vector<std::string> labels;
    for (const auto& control : controls)
        if (control.kind == CDialogControl::label && control.id == -1)
            labels.push_back(control.text);
    EXPECT_EQ(labels, (std::vector<std::string>{"it broke", "int count = ", "const bool flag = ",
                                                "std::string word = "}));
}

// "Change" reads the number at the start of the typed text, stores it through the reference and
// writes the variable's value back into the box. "7abc" gives 7 and shows "7"; "nonsense" has no
// number, so count stays 5 and the box returns to "5".
TEST_F(AssertDialog, ChangeSetsTheVariableAndShowsItsOwnText)
{
    const struct { const char* typed; int value; const char* shown; } cases[] = {
        {"42", 42, "42"}, {"7abc", 7, "7"}, {"nonsense", 5, "5"}};
    for (const auto& c : cases) {
        count = 5;
        CAssert record("m", "a.cpp", 1);
        record.Watch(&countRef);
        CAssertWindow window(record);
        ScriptedDialog backend({{0, c.typed}, {1, nullptr}});
        window.Run(backend);
        EXPECT_EQ(count, c.value) << c.typed;
        EXPECT_EQ(window.GetDialog().GetText(window.GetValueControl(0)), c.shown);
        EXPECT_FALSE(window.GetDialog().IsClosed());
    }
}

TEST_F(AssertDialog, ChangeOnRowsPastFiftyNeverPressesAFixedButton)
{
    // Plain ids would give row 50's "Change" id 101 (Continue) and row 51's
    // id 103 (Abort).
    std::vector<int> values(53, 0);
    // The record gets raw pointers, so the references live on the heap, where growth of this
    // vector does not move them. values has its full size from the start for the same reason.
    std::vector<std::unique_ptr<CVarRef<int>>> refs;
    CAssert record("m", "a.cpp", 1);
    for (std::size_t k = 0; k < values.size(); ++k) {
        refs.push_back(std::make_unique<CVarRef<int>>(&values[k], "v" + std::to_string(k)));
        record.Watch(refs.back().get());
    }
    CAssertWindow window(record);
    // With plain ids, row 49 would use 98 and 99, and row 52 would use 104 and 105, so these rows
    // begin just before the ids meet the fixed buttons 101 to 106. One window serves them all, as
    // "Change" leaves it open.
    for (int k : {49, 50, 51, 52}) {
        const int box = CAssertWindow::RowControlId(k, 0);
        const int change = CAssertWindow::RowControlId(k, 1);
        EXPECT_TRUE(box < CAssertWindow::kContinue || box > CAssertWindow::kSendMail) << k;
        EXPECT_TRUE(change < CAssertWindow::kContinue || change > CAssertWindow::kSendMail) << k;
        EXPECT_EQ(CAssertWindow::RowOfControlId(change), k);
        ScriptedDialog backend({{box, "9"}, {change, nullptr}});
        window.Run(backend);
        EXPECT_EQ(values[static_cast<std::size_t>(k)], 9) << k;
        EXPECT_FALSE(window.GetDialog().IsClosed()) << k;
    }
    // The id of a fixed button belongs to no row, which -1 tells.
    EXPECT_EQ(CAssertWindow::RowOfControlId(CAssertWindow::kAbort), -1);
}

TEST_F(AssertDialog, ButtonsCloseAndSetTheIgnoreListOrBan)
{
    CAssert record("m", "a.cpp", 10);
    CAssert sameLine("other", "a.cpp", 10);
    CAssert otherLine("m", "a.cpp", 11);
    {
        CAssertWindow window(record);
        ScriptedDialog backend({{CAssertWindow::kIgnore, nullptr}});
        window.Run(backend);
        EXPECT_TRUE(window.GetDialog().IsClosed());
    }
    EXPECT_TRUE(sameLine.IsIgnored());
    EXPECT_FALSE(otherLine.IsIgnored());
    EXPECT_FALSE(CAssert("m", "b.cpp", 10).IsIgnored());

    for (int button : {CAssertWindow::kContinue, CAssertWindow::kDebug}) {
        CAssertWindow window(otherLine);
        ScriptedDialog backend({{button, nullptr}});
        window.Run(backend);
        EXPECT_TRUE(window.GetDialog().IsClosed()) << button;
        EXPECT_FALSE(otherLine.IsIgnored()) << button;
    }

    // The loop above left otherLine active, so its being ignored below is the work of this one
    // button.
    CAssertWindow window(otherLine);
    ScriptedDialog backend({{CAssertWindow::kIgnoreAll, nullptr}});
    window.Run(backend);
    EXPECT_TRUE(GetAssertSettings().banned);
    EXPECT_TRUE(otherLine.IsIgnored());
}

// No backend is handed over here, so the handler writes the report to the log and goes on as if
// "Continue" had been pressed. Each line of the message becomes its own log entry, and
// currentWindow is null once the handler has returned.
TEST_F(AssertDialog, HeadlessRunLogsTheReportAndContinues)
{
    CAssert record("first line\nsecond line", "a.cpp", 3);
    record.Watch(&countRef);
    testing::LogCapture log;
    AssertDialogHandler(record);

    const std::vector<std::string> expected = {
        "[ERROR] CAssert error: first line", "[ERROR] CAssert error: second line",
        "[ERROR] CAssert error: int count = 5",
        "[ERROR] CAssert error: no one to answer, taking \"Continue\""};
    EXPECT_EQ(log.Lines(), expected);
    EXPECT_FALSE(record.IsIgnored());
    EXPECT_EQ(GetAssertSettings().currentWindow, nullptr);
}

std::unique_ptr<IDialogBackend> MakeNoBackend()
{
    return nullptr;
}

// Makes a backend whose only step presses Ignore, so an ignored record proves that the handler ran
// it.
std::unique_ptr<IDialogBackend> MakeIgnoringBackend()
{
    return std::make_unique<ScriptedDialog>(
        std::vector<ScriptedDialog::Step>{{CAssertWindow::kIgnore, nullptr}});
}

TEST_F(AssertDialog, ShowsItselfThroughTheHandedOverBackendElseHeadless)
{
    const struct { const char* name; DialogBackendMaker maker; bool headless; } cases[] = {
        {"nothing handed over", nullptr, true},
        {"a maker that makes none", &MakeNoBackend, true},
        {"a scripted backend", &MakeIgnoringBackend, false},
    };
    for (const auto& c : cases) {
        // All cases use the same file and line, so an Ignore from one case would silence the next
        // without this reset.
        ResetAssertSettings();
        testing::ScopedHandOver<DialogBackendMaker> dialogs(&SetDialogBackendMaker, c.maker);
        CAssert record("m", "a.cpp", 3);
        testing::LogCapture log;
        AssertDialogHandler(record);
        EXPECT_EQ(log.Count("[ERROR] CAssert error: no one to answer, taking \"Continue\""),
                  c.headless ? 1 : 0)
            << c.name << "\n" << log.Joined();
        EXPECT_EQ(record.IsIgnored(), !c.headless) << c.name;  // the script pressed Ignore
    }
}

// Global because the handed-over break takes no arguments that could carry a counter.
int gDebuggerBreaks = 0;

bool CountDebuggerBreak()
{
    ++gDebuggerBreaks;
    return true;
}

// Debug closes the window whether or not a break was handed over; without one the count stays 0.
TEST_F(AssertDialog, DebugBreaksThroughTheHandedOverBreakThenCloses)
{
    const struct { const char* name; DebuggerBreak handed; int breaks; } cases[] = {
        {"no break handed over", nullptr, 0},
        {"a counting break", &CountDebuggerBreak, 1},
    };
    for (const auto& c : cases) {
        gDebuggerBreaks = 0;
        testing::ScopedHandOver<DebuggerBreak> debugger(&SetDebuggerBreak, c.handed);
        CAssert record("m", "a.cpp", 3);
        CAssertWindow window(record);
        ScriptedDialog backend({{CAssertWindow::kDebug, nullptr}});
        window.Run(backend);
        EXPECT_TRUE(window.GetDialog().IsClosed()) << c.name;
        EXPECT_EQ(gDebuggerBreaks, c.breaks) << c.name;
    }
}

TEST_F(AssertDialog, BannedOrIgnoredAssertionsShowNothing)
{
    CAssert record("m", "a.cpp", 3);
    testing::LogCapture log;
    GetAssertSettings().banned = true;
    AssertDialogHandler(record);
    // Lifting the ban leaves the ignore list as the only thing that can silence the second call.
    // Either call would otherwise log a headless report, so an empty log shows that neither got
    // that far.
    GetAssertSettings().banned = false;
    record.IgnoreThis();
    AssertDialogHandler(record);
    EXPECT_EQ(log.Lines().size(), 0u) << log.Joined();
}

TEST_F(AssertDialog, ReportBodyListsMessageVariablesAndDescription)
{
    GetAssertSettings().mailBodyHeader = "Header";
    CAssert record("it broke", "a.cpp", 3);
    record.Watch(&countRef);
    record.Watch(&flagRef);
    CAssertWindow window(record);
    // Blank lines separate header, message, variables and description. A bool is written as 1, not
    // as true.
    EXPECT_EQ(window.ComposeReport("what I did"),
              "Header\n\nit broke\n\nint count = 5\nconst bool flag = 1\n\nwhat I did\n");
}

TEST_F(AssertDialog, SendMailDeliversTheReportWithTheDescription)
{
    // One reply for each stage of the SMTP exchange: greeting, hello, sender, recipient, start of
    // data and end of data.
    testing::FakeSmtpPeer peer({"220 ready\r\n", "250 hi\r\n", "250 ok\r\n", "250 ok\r\n",
                                "354 go\r\n", "250 queued\r\n"});
    CAssertSettings& settings = GetAssertSettings();
    settings.mail.server = "127.0.0.1";
    settings.mail.port = peer.Port();
    settings.mail.timeoutMs = testing::FakeSmtpPeer::kSafetyMs;
    // A watched value cannot reach the headers or end the message.
    word = "x\r\nBcc: victim@example.org\n.";
    CAssert record("it broke", "a.cpp", 3);
    record.Watch(&wordRef);
    {
        CAssertWindow window(record);
        ScriptedDialog backend({{CAssertWindow::kSendMail, nullptr}});
        window.Run(backend);
        EXPECT_TRUE(window.GetDialog().IsClosed());
    }
    peer.Join();
    const std::string& received = peer.Received();
    EXPECT_NE(received.find("MAIL FROM:<velk@localhost>\r\nRCPT TO:<bugs@localhost>\r\n"),
              std::string::npos);
    EXPECT_NE(received.find("Subject: BUGBUG: Cassert test program\r\n"), std::string::npos);
    // The value keeps its line break but comes after the headers, as body text. Its line with a
    // single dot is sent with two, since a lone dot ends an SMTP message.
    EXPECT_NE(received.find("std::string word = x\r\nBcc: victim@example.org\r\n..\r\n"),
              std::string::npos)
        << received;
    EXPECT_NE(received.find("Write a little description on what happened and then press the "
                            "mail button\r\n"),
              std::string::npos);
    // The first end mark must also be the last: its 5 characters and the 6 of the closing command
    // make 11.
    EXPECT_EQ(received.find("\r\n.\r\n"), received.size() - 11);  // then "QUIT\r\n"
}

}  // namespace
}  // namespace velk
