/*
 * Runs statement lines through the main console and checks what comes back on three channels: the
 * text Execute returns, the lines the log recorder caught, and the journal that the probe tasks
 * write to. The fixture gives every test a new kernel and an empty journal, while the task factory
 * and its makers carry over from test to test. Task names are therefore built from the running
 * test's name. The last test needs none of this and works on command libraries and consoles of its
 * own.
 */
#include "velk/console/basiccommands.h"

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/log_recorder.h"
#include "support/temp_dir.h"
#include "velk/console/applicationfactory.h"
#include "velk/console/cmdlib.h"
#include "velk/console/commandfactory.h"
#include "velk/console/consolebridge.h"
#include "velk/console/tasklibrary.h"
#include "velk/tasks/kernel.h"
#include "velk/tasks/taskfactory.h"

namespace {

using Strings = std::vector<std::string>;

// Notes its start-up parameters and what happens to it.
struct Probe : velk::CTask
{
    // Static, so that tests can read it without a pointer to the task and after the task is gone;
    // derived probes write to the same list.
    inline static Strings journal;

    bool Init(const velk::CConsoleArgs& params) override
    {
        // Builds one entry from name, priority and typed parameters: a task G2 of priority 10
        // started with 640 and 480 gives "G2@10(n:640,n:480)".
        std::string text = GetName() + "@" + std::to_string(GetPriority()) + "(";
        for (std::size_t i = 0; i < params.Count(); ++i) {
            text += i > 0 ? "," : "";
            text += params.IsType(i, velk::CVariable::kTypeNumber) ? "n:" : "s:";
            text += params.GetString(i);
        }
        journal.push_back(text + ")");
        return true;
    }
    void Update() override {}
    void Exit() override { journal.push_back(GetName() + ":exit"); }
    void OnPause() override { journal.push_back(GetName() + ":pause"); }
    void OnResume() override { journal.push_back(GetName() + ":resume"); }
};

// A task with a console of its own holding one variable.
struct ProbeWithConsole : Probe
{
    // A console from CreateConsole has no commands, so a word such as quit is only text to it.
    ProbeWithConsole() : console(velk::CApplicationFactory::GetSingletonPtr()->CreateConsole()) {}
    bool ExecuteCommand(const std::string& statement) override
    {
        // Notes the result and not the statement: "volume = 3" leaves an entry ending in "::3".
        journal.push_back(GetName() + "::" + console->Execute(statement, false));
        return true;
    }
    std::unique_ptr<velk::CConsole> console;
};

// The main console on a fresh kernel, in a folder of its own. Task names
// are made unique per test, since started tasks stay in the task factory.
class BasicCommandsTest : public ::testing::Test
{
protected:
    velk::testing::TempDir dir;
    velk::testing::ScopedWorkingDir cwd{dir.Path()};
    velk::testing::LogRecorder log;
    velk::CConsole* console = nullptr;

    // Also called from inside a test that needs another fresh kernel. Registering the makers again
    // is harmless to the tests because the first maker under a name stays.
    void SetUp() override
    {
        Probe::journal.clear();
        velk::CKernel::Delete();
        console = velk::CApplicationFactory::GetSingletonPtr()->GetConsole();
        velk::CTaskMakers& makers = velk::CTaskFactory::GetSingletonPtr()->GetPlugFactory();
        makers.RegisterMaker<Probe>("probe");
        makers.RegisterMaker<ProbeWithConsole>("talker");
    }
    void TearDown() override { velk::CKernel::Delete(); }

    std::string Run(const std::string& line) { return console->Execute(line, false); }
    static std::string Unique(const std::string& name)
    {
        // Works only while a test is running, as there is no current test otherwise. "t" becomes
        // "t_PauseResumeStopByName" in that test.
        return name + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    }
};

TEST_F(BasicCommandsTest, UsageTexts)
{
    const std::string start =
        "Error: StartTask( tasktype, taskname, priority ) requires atleast one parameter.";
    // A missing argument and a number where a name belongs get the same usage text; "TaskLoad"
    // also shows that case does not matter in command names.
    const std::pair<const char*, std::string> cases[] = {
        {"load", "Error: Load() You need to give a filename as a parameter."},
        {"load()", "Error: Load() You need to give a filename as a parameter."},
        {"load(5)", "Error: Load() You need to give a filename as a parameter."},
        {"taskload", "Error: TaskLoad() You need to give a task library name as a parameter."},
        {"TaskLoad(1, sdl)",
         "Error: TaskLoad() You need to give a task library name as a parameter."},
        {"starttask", start},
        {"starttask()", start},
        {"starttask(5, probe)", start},
        {"pausetask()", "Error: PauseTask( taskname ) requires atleast one parameter."},
        {"resumetask", "Error: ResumeTask( taskname ) requires atleast one parameter."},
        {"stoptask(2)", "Error: StopTask( taskname ) requires atleast one parameter."},
    };
    for (const auto& [line, usage] : cases)
        EXPECT_EQ(Run(line), usage) << line;
    // Refused calls neither start a task nor log anything; the usage text is only returned.
    EXPECT_TRUE(Probe::journal.empty());
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(BasicCommandsTest, StartTaskReadsTypeNamePriorityAndParameters)
{
    struct Case
    {
        std::string type;  // registered for the case, so the default name is free
        std::string arguments;  // after the type
        std::string journal;  // name@priority(parameters)
    };
    // The name defaults to the type and the priority to 100. A number right after the type is
    // taken as the priority, and a string in the priority's place leaves 100 and becomes the first
    // parameter, as x does in the "strings" row. Fractions are cut towards zero, so -2.5 gives -2,
    // and values beyond int are clamped to its limits.
    const Case cases[] = {
        {"window", "", "window@100()"},
        {"audio", ", Audio, 5", "Audio@5()"},
        {"trunc", ", 7.9", "trunc@7()"},
        {"negative", ", -2.5", "negative@-2()"},
        {"game", ", G2, 10, 640, 480", "G2@10(n:640,n:480)"},
        {"prio", ", 3", "prio@3()"},
        {"strings", ", \"S\", x, 4", "S@100(s:x,n:4)"},
        {"huge", ", 99999999999999999999", "huge@" + std::to_string(INT_MAX) + "()"},
        {"tiny", ", -99999999999999999999", "tiny@" + std::to_string(INT_MIN) + "()"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.type);
        const std::string type = Unique(test.type);
        velk::CTaskFactory::GetSingletonPtr()->GetPlugFactory().RegisterMaker<Probe>(type);
        Probe::journal.clear();
        std::string line = "starttask(" + type + test.arguments + ")";
        EXPECT_EQ(Run(line), type + " started");
        std::string expected = test.journal;
        // The table holds the short type, but the task was named after the unique one, so the
        // prefix is swapped: "prio@3()" gets the test's name before the "@". Rows with a name of
        // their own do not match; "Audio@5()" differs from the type "audio" in case.
        if (expected.rfind(test.type, 0) == 0)  // named after the type
            expected = type + expected.substr(test.type.size());
        EXPECT_EQ(Probe::journal, Strings{expected});
    }
}

TEST_F(BasicCommandsTest, StartTaskOfAnUnknownType)
{
    // The failure shows twice: as the returned text and as a single log line.
    EXPECT_EQ(Run("starttask(nosuch, x, 1)"), "failed to start nosuch");
    EXPECT_EQ(log.Texts(), Strings{"[ERROR] Trying to start a task nosuch that doesn't exist.\n"});
}

TEST_F(BasicCommandsTest, PauseResumeStopByName)
{
    const std::string name = Unique("t");
    Run("starttask(probe, " + name + ", 1)");
    EXPECT_EQ(Run("pausetask(" + name + ")"), "");
    EXPECT_EQ(Run("resumetask(" + name + ")"), "");
    EXPECT_EQ(Run("stoptask(" + name + ")"), "");
    EXPECT_EQ(Run("stoptask(" + name + ")"), "");
    // No kernel pass runs in this test, so the hooks were called by the commands themselves. The
    // second stop finds nothing to end and adds no entry.
    EXPECT_EQ(Probe::journal, (Strings{name + "@1()", name + ":pause", name + ":resume",
                                       name + ":exit"}));
    // Leaves only the two ghost statements for the log check below.
    log.lines.clear();
    Run("pausetask(ghost); resumetask(ghost)");
    EXPECT_EQ(log.Texts(), (Strings{"[ERROR] Trying to pause a task ghost that doesn't exist.\n",
                                    "[ERROR] Trying to resume a task ghost that doesn't exist.\n"}));
}

TEST_F(BasicCommandsTest, QuitAsksTheKernel)
{
    for (const char* line : {"quit", "quit()", "QUIT(1, x)"}) {
        // A kernel stays in its quitting state once asked, so each spelling needs a new one.
        SetUp();
        EXPECT_FALSE(velk::CKernel::GetSingletonPtr()->IsQuitting());
        EXPECT_EQ(Run(line), "bye bye") << line;
        EXPECT_TRUE(velk::CKernel::GetSingletonPtr()->IsQuitting()) << line;
    }
}

TEST_F(BasicCommandsTest, LoadRunsInTheMainConsole)
{
    // The second line reads what the first one set, so w is "1" only if both run in the same
    // console. The bare file name is found because the fixture made this folder the working
    // directory.
    ASSERT_TRUE(velk::testing::WriteFile(dir.File("sub.txt"), "v = 1\nw = v\n"));
    std::unique_ptr<velk::CConsole> other(
        velk::CApplicationFactory::GetSingletonPtr()->CreateConsole());
    velk::CConsoleCmdLoad load;
    // Has to be added by hand, since a created console starts without commands.
    other->AddCommand("load", &load);
    EXPECT_EQ(other->Execute("load(sub.txt)", false), "");
    // The statement was given to the other console, yet the script's variables land in the main
    // one.
    EXPECT_EQ(console->GetVariableValue("w"), "1");
    EXPECT_EQ(other->FindVariable("w"), nullptr);
    EXPECT_EQ(Run("load(\"missing.txt\")"), "");
}

void LoadTestLibrary(velk::CTaskMakers& makers)
{
    makers.RegisterMaker<Probe>("from_library");
    makers.RegisterMaker<ProbeWithConsole>("probe");  // taken already: stays a Probe
}
// Constructed before main runs, so the library is known by name to every test; its makers are
// added only when taskload asks for it.
velk::CTaskLibraryRegistration gTestLibrary("testlib", &LoadTestLibrary);

TEST_F(BasicCommandsTest, TaskLoadRegistersALibrary)
{
    velk::CTaskFactory* factory = velk::CTaskFactory::GetSingletonPtr();
    EXPECT_EQ(Run("taskload(TESTLIB)"), "");  // names are exact
    EXPECT_EQ(Run("taskload(nolib)"), "");
    // Checked before the successful load below, which adds this maker.
    EXPECT_FALSE(factory->GetPlugFactory().HasMaker("from_library"));
    // With several statements on a line each result is followed by a newline, so two empty results
    // give "\n\n". Loading the library a second time changes nothing.
    EXPECT_EQ(Run("taskload(testlib); taskload(\"testlib\")"), "\n\n");
    EXPECT_TRUE(factory->GetPlugFactory().HasMaker("from_library"));
    // Created but not started, so the kernel does not hold it and the test deletes it.
    std::unique_ptr<velk::CTask> made(factory->CreateTask("probe"));
    EXPECT_EQ(dynamic_cast<ProbeWithConsole*>(made.get()), nullptr);
    EXPECT_FALSE(velk::RegisterTaskLibrary("testlib", nullptr));
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(BasicCommandsTest, BridgeEchoesTypedLines)
{
    // With echo on, the typed line is logged first, then what the command logs, then the result.
    // An empty result adds no line, which is why this statement leaves two lines in all.
    EXPECT_EQ(console->Execute("pausetask(ghost)", true), "");
    EXPECT_EQ(console->Execute("x = 5", true), "5");
    EXPECT_EQ(log.Texts(), (Strings{"pausetask(ghost)\n",
                                    "[ERROR] Trying to pause a task ghost that doesn't exist.\n",
                                    "x = 5\n", "5\n"}));
}

TEST_F(BasicCommandsTest, BridgeSendsNamespacesToTasks)
{
    const std::string talker = Unique("talker");
    const std::string mute = Unique("mute");
    Run("starttask(talker, " + talker + "); starttask(probe, " + mute + ")");
    // Drops the start-up entries, so the checks below see only what the namespaced statements
    // cause.
    log.lines.clear();
    Probe::journal.clear();

    EXPECT_EQ(Run(talker + "::volume = 3"), "");
    // No blank after ";": it would belong to the namespace's name.
    EXPECT_EQ(Run(talker + "::volume;" + talker + "::quit"), "\n\n");
    // The second "::3" comes from reading volume back, so the task's console keeps its variables
    // between statements.
    EXPECT_EQ(Probe::journal, (Strings{talker + "::3", talker + "::3", talker + "::quit"}));
    EXPECT_FALSE(velk::CKernel::GetSingletonPtr()->IsQuitting());  // no "basic" there
    EXPECT_TRUE(log.lines.empty());

    // This task exists but does not take commands, so the text is the same as for an unknown name
    // while the log stays empty; only a name without a task is logged as an error.
    EXPECT_EQ(Run(mute + "::x"), "No namespace named space\n");
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(Run("nobody::x"), "No namespace named space\n");
    EXPECT_EQ(log.Texts(), Strings{"[ERROR] Sorry the namespace or task nobody doesn't exist.\n"});
}

TEST(CommandLibrary, LoadsOncePerConsole)
{
    struct Named : velk::CConsoleCommand
    {
        // Each command answers with its own text, which tells which of two objects under one name
        // was run.
        explicit Named(std::string answer) : answer(std::move(answer)) {}
        std::string Execute() override { return answer; }
        std::string answer;
    } first("first"), second("second"), late("late");

    velk::CCmdLib library("lib");
    library.AddCommand("cmd", &first);
    library.AddCommand("cmd", &second);  // the first stays
    velk::CConsole console;
    velk::CConsole untouched;
    library.Load(&console);
    // The repeated load adds neither the console nor the command again, as the counts of 1 below
    // show.
    library.Load(&console);
    EXPECT_EQ(library.GetConsoles().size(), 1u);
    EXPECT_EQ(console.GetCommands().size(), 1u);
    EXPECT_EQ(console.Execute("cmd", false), "first");

    library.AddCommand("late", &late);
    EXPECT_EQ(console.GetCommand("late"), nullptr);  // only a new Load brings it
    // This console never loaded the library; the checks below concern the one that did.
    library.Unload(&untouched);
    library.Unload(&console);
    EXPECT_TRUE(console.GetCommands().empty());
    EXPECT_TRUE(library.GetConsoles().empty());

    velk::CCommandFactory* factory = velk::CCommandFactory::GetSingletonPtr();
    // An unknown library name leaves the console as it was.
    factory->LoadLib("no such library", &console);
    EXPECT_TRUE(console.GetCommands().empty());
    // Adding a command under a library name is enough for LoadLib to find that library.
    factory->AddCommand("test_library", "late", &late);
    factory->LoadLib("test_library", &console);
    EXPECT_EQ(console.Execute("LATE", false), "late");
}

}  // namespace
