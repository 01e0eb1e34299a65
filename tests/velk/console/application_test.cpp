#include "velk/console/application.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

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
