#include "velk/console/application.h"

#include <SDL.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/log_recorder.h"
#include "support/temp_dir.h"
#include "velk/console/applicationfactory.h"
#include "velk/console/commandfactory.h"
#include "velk/console/console.h"
#include "velk/tasks/kernel.h"
#include "velk/tasks/taskfactory.h"

namespace {

using Strings = std::vector<std::string>;

struct Probe : velk::CTask
{
    inline static Strings journal;

    bool Init() override
    {
        journal.push_back(GetName() + ":init");
        return GetName() != "parked";
    }
    void Update() override { journal.push_back(GetName()); }
    void Exit() override { journal.push_back(GetName() + ":exit"); }
};

// Sends the program SIGTERM: in its Init when started under a name that
// begins with "init", else in its first Update. Notes every update.
struct Terminator : velk::CTask
{
    bool Init() override
    {
        if (GetName().rfind("init", 0) == 0)
            raise(SIGTERM);
        return true;
    }
    void Update() override
    {
        Probe::journal.push_back(GetName());
        if (++updates == 1 && GetName().rfind("init", 0) != 0)
            raise(SIGTERM);
        if (updates == 5)  // the signal went unheard
            velk::CKernel::GetSingletonPtr()->Quit();
    }

    int updates = 0;
};

// Each test runs the program's entry in a folder of its own.
class ApplicationTest : public ::testing::Test
{
protected:
    velk::testing::TempDir dir;
    velk::testing::ScopedWorkingDir cwd{dir.Path()};

    void SetUp() override
    {
        Probe::journal.clear();
        velk::CKernel::Delete();
        velk::CTaskFactory::GetSingletonPtr()->GetPlugFactory().RegisterMaker<Probe>("app_probe");
        velk::CTaskFactory::GetSingletonPtr()->GetPlugFactory().RegisterMaker<Terminator>(
            "app_terminator");
    }
    void TearDown() override { velk::CKernel::Delete(); }
};

TEST_F(ApplicationTest, NoScriptEndsAtOnce)
{
    velk::CConsole* before = velk::CApplicationFactory::GetSingletonPtr()->GetConsole();
    before->Execute("v = 1", false);
    EXPECT_EQ(SDL_main(0, nullptr), 0);
    // The main console went with the application factory.
    EXPECT_EQ(velk::CApplicationFactory::GetSingletonPtr()->GetConsole()->GetVariableValue("v"),
              "");
}

// A pipe in its place would block the open until another process wrote to
// it, a folder reads nothing and /dev/zero reads without end; none is run,
// and none is reported.
TEST_F(ApplicationTest, AScriptThatIsNoRegularFileIsSkippedWithoutAWord)
{
    const std::string script = dir.File("autoexec.txt");
    struct Case
    {
        const char* name;
        std::function<int()> make;  // 0 when made
    };
    const Case cases[] = {
        {"folder", [&] { return mkdir(script.c_str(), 0700); }},
        {"pipe", [&] { return mkfifo(script.c_str(), 0600); }},
        {"endless device", [&] { return symlink("/dev/zero", script.c_str()); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ASSERT_EQ(test.make(), 0);
        velk::testing::LogRecorder log;
        EXPECT_EQ(SDL_main(0, nullptr), 0);
        EXPECT_TRUE(log.lines.empty()) << log.lines.front().first;
        ASSERT_EQ(remove(script.c_str()), 0);
    }
}

TEST_F(ApplicationTest, ScriptStartsTasksAndQuits)
{
    // A task name is taken for the rest of the process, so the names are
    // this test's own.
    ASSERT_TRUE(velk::testing::WriteFile(dir.File("autoexec.txt"),
                                         "// start-up\r\n"
                                         "starttask(app_probe, second, 2)\r\n"
                                         "starttask(app_probe, first, 1)\r\n"
                                         "starttask(app_probe, parked, 0)\r\n"
                                         "quit()"));
    EXPECT_EQ(SDL_main(1, nullptr), 0);
    EXPECT_EQ(Probe::journal, (Strings{"second:init", "first:init", "parked:init", "first",
                                       "second", "first:exit", "second:exit"}));
}

// SIGTERM ends the run at the end of the pass through the normal quit,
// whether it comes before the window exists or after, and whether SDL's own
// handler was there before the program's entry or not; afterwards the
// program's handler is gone.
TEST_F(ApplicationTest, SigtermEndsTheRunAtTheEndOfThePass)
{
    struct Case
    {
        const char* terminator;  // the task name (see Terminator)
        bool sdlFirst;  // SDL's video, and its signal handlers, started before the entry
    };
    const Case cases[] = {
        {"init_before_window", false},
        {"update_after_window", false},
        {"update_sdl_first", true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.terminator);
        SetUp();
        const std::string name = test.terminator;
        ASSERT_TRUE(velk::testing::WriteFile(
            dir.File("autoexec.txt"),
            "starttask(app_terminator, " + name + ", 1)\n"
            "taskload(\"sdl\")\n"
            "starttask(\"window\", \"window_" + name + "\", 1000, 64, 48)\n"
            "starttask(app_probe, probe_" + name + ", 2)\n"));
        if (test.sdlFirst) {
            ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
        }
        struct sigaction before = {};
        sigaction(SIGTERM, nullptr, &before);

        EXPECT_EQ(SDL_main(0, nullptr), 0);
        EXPECT_EQ(Probe::journal, (Strings{"probe_" + name + ":init", name, "probe_" + name,
                                           "probe_" + name + ":exit"}));
        // (SDL's shutdown puts the default back in place of its own.)
        struct sigaction after = {};
        sigaction(SIGTERM, nullptr, &after);
        EXPECT_TRUE(after.sa_handler == before.sa_handler || after.sa_handler == SIG_DFL);
        velk::CKernel::Delete();
        Probe::journal.clear();
    }
}

TEST_F(ApplicationTest, MainConsoleIsMadeOnceWithTheBasicCommands)
{
    velk::CApplicationFactory* factory = velk::CApplicationFactory::GetSingletonPtr();
    velk::CConsole* console = factory->GetConsole();
    EXPECT_EQ(factory->GetConsole(), console);
    EXPECT_EQ(console->GetCommands().size(), 7u);
    const velk::CCmdLib* basic = velk::CCommandFactory::GetSingletonPtr()->GetLib("basic");
    ASSERT_NE(basic, nullptr);
    EXPECT_EQ(basic->GetCommands().size(), 7u);
    EXPECT_EQ(std::count(basic->GetConsoles().begin(), basic->GetConsoles().end(), console), 1);

    std::unique_ptr<velk::CConsole> own(factory->CreateConsole());
    EXPECT_TRUE(own->GetCommands().empty());
    EXPECT_EQ(own->Execute("quit", false), "quit");
    EXPECT_FALSE(velk::CKernel::GetSingletonPtr()->IsQuitting());
}

}  // namespace
