/*
 * Starts tasks by type name through a factory and checks how they are found, controlled and
 * deleted by their own names. The factory makes a task, gives it name, priority and parameters and
 * hands it to the kernel, which parks it if Init returns false. Tasks write their calls into a
 * shared journal, and a log recorder catches the factory's messages. The factory owns the tasks it
 * starts, so TearDown deletes it while the kernel whose lists they must leave still exists.
 */
#include "velk/tasks/taskfactory.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/log_recorder.h"
#include "velk/console/consoleargs.h"
#include "velk/tasks/kernel.h"

namespace {

using Strings = std::vector<std::string>;

// Notes its start-up parameters, updates, exits and namespace statements.
struct Probe : velk::CTask
{
    // Static because the factory makes tasks from a type name alone, which leaves a test no way to
    // hand the list to a task. SetUp points it at the journal of the current test.
    inline static Strings* journal = nullptr;

    bool Init(const velk::CConsoleArgs& params) override
    {
        std::string text = GetName() + ":init(";
        for (std::size_t i = 0; i < params.Count(); ++i)
            text += (i > 0 ? "," : "") + params.GetString(i);
        journal->push_back(text + ")@" + std::to_string(GetPriority()));
        // rfind with position 0 looks only at the start of the name, so any name that begins with
        // "parked" makes Init fail. Name and priority must be set before Init, as both are read
        // here.
        return GetName().rfind("parked", 0) != 0;
    }
    void Update() override { journal->push_back(GetName()); }
    void Exit() override { journal->push_back(GetName() + ":exit"); }
    void OnPause() override { journal->push_back(GetName() + ":pause"); }
    void OnResume() override { journal->push_back(GetName() + ":resume"); }
};

// The same with a console of its own.
struct ProbeWithConsole : Probe
{
    bool ExecuteCommand(const std::string& statement) override
    {
        journal->push_back(GetName() + "::" + statement);
        return true;
    }
};

struct Other : Probe
{
};

// A factory of its own (not the singleton) on a fresh kernel.
class TaskFactoryTest : public ::testing::Test
{
protected:
    Strings journal;
    velk::testing::LogRecorder log;
    std::unique_ptr<velk::CTaskFactory> factory;
    velk::CConsoleArgs none;

    void SetUp() override
    {
        Probe::journal = &journal;
        velk::CKernel::Delete();
        factory = std::make_unique<velk::CTaskFactory>();
        factory->GetPlugFactory().RegisterMaker<Probe>("probe");
        factory->GetPlugFactory().RegisterMaker<ProbeWithConsole>("talker");
    }
    void TearDown() override
    {
        // The factory goes first, since its tasks take themselves out of the kernel's lists as
        // they are deleted.
        factory.reset();
        velk::CKernel::Delete();
    }
    velk::CKernel* Kernel() { return velk::CKernel::GetSingletonPtr(); }
};

TEST_F(TaskFactoryTest, UnknownTypeIsLogged)
{
    EXPECT_FALSE(factory->StartTask("window", "window", 100, none));
    EXPECT_EQ(factory->GetTask("window"), nullptr);
    EXPECT_EQ(factory->CreateTask("window"), nullptr);
    // Three calls, one message: only StartTask reports the unknown type, while GetTask and
    // CreateTask just return null.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].first, "[ERROR] Trying to start a task window that doesn't exist.\n");
    EXPECT_EQ(log.lines[0].second, 1);
}

TEST_F(TaskFactoryTest, StartedTasksGetNamePriorityAndParameters)
{
    velk::CConsoleArgs params;
    params.AddNumber(640);
    params.AddString("x");
    ASSERT_TRUE(factory->StartTask("probe", "a", 7, params));
    ASSERT_TRUE(factory->StartTask("probe", "parked", -3, none));  // Init false
    EXPECT_EQ(journal, (Strings{"a:init(640,x)@7", "parked:init()@-3"}));

    velk::CTask* a = factory->GetTask("a");
    velk::CTask* parked = factory->GetTask("parked");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(parked, nullptr);
    EXPECT_EQ(Kernel()->GetRunningTasks().front(), a);
    EXPECT_EQ(Kernel()->GetPausedTasks().back(), parked);
    EXPECT_EQ(factory->GetTask("A"), nullptr);
}

TEST_F(TaskFactoryTest, NameTakenTwiceReachesTheFirst)
{
    factory->StartTask("probe", "twin", 1, none);
    factory->StartTask("talker", "twin", 2, none);
    // Look-up by name gives the task started first, also after it has been stopped. The journal
    // can't tell the twins apart, so the missing console and IsDead below show which one was
    // reached.
    velk::CTask* first = factory->GetTask("twin");
    EXPECT_EQ(Kernel()->GetRunningTasks().size(), 2u);  // both run
    factory->PauseTask("twin");
    factory->ResumeTask("twin");
    factory->StopTask("twin");
    EXPECT_FALSE(factory->DoNamespaceCommand("twin", "hello"));  // the first has no console
    EXPECT_EQ(factory->GetTask("twin"), first);
    EXPECT_EQ(journal, (Strings{"twin:init()@1", "twin:init()@2", "twin:pause", "twin:resume",
                                "twin:exit"}));
    EXPECT_TRUE(first->IsDead());
}

TEST_F(TaskFactoryTest, FirstMakerStays)
{
    EXPECT_FALSE(factory->GetPlugFactory().RegisterMaker<Other>("probe"));
    // CreateTask neither starts the task nor keeps it, so the caller has to delete it.
    std::unique_ptr<velk::CTask> made(factory->CreateTask("probe"));
    // Other derives from Probe, so the cast to Probe alone would also succeed if the second maker
    // had replaced the first.
    EXPECT_EQ(dynamic_cast<Other*>(made.get()), nullptr);
    EXPECT_NE(dynamic_cast<Probe*>(made.get()), nullptr);
}

TEST_F(TaskFactoryTest, NamespacesAreMatchedExactly)
{
    factory->StartTask("talker", "Audio", 1, none);
    factory->StartTask("probe", "mute", 1, none);
    log.lines.clear();
    EXPECT_TRUE(factory->DoNamespaceCommand("Audio", "PlayEffect(\"a.wav\")"));
    // A task without a console and an unknown name both give false, but only the unknown name is
    // logged.
    EXPECT_FALSE(factory->DoNamespaceCommand("mute", "x"));
    EXPECT_TRUE(log.lines.empty());
    EXPECT_FALSE(factory->DoNamespaceCommand("audio", "PlayEffect(\"a.wav\")"));
    EXPECT_EQ(log.Texts(), Strings{"[ERROR] Sorry the namespace or task audio doesn't exist.\n"});
    EXPECT_EQ(journal.back(), "Audio::PlayEffect(\"a.wav\")");
}

TEST_F(TaskFactoryTest, UnknownNamesAreLogged)
{
    factory->PauseTask("ghost");
    factory->ResumeTask("ghost");
    factory->StopTask("ghost");
    // StopTask logs its call before it looks for the name, which makes four lines for three calls.
    EXPECT_EQ(log.Texts(), (Strings{"[ERROR] Trying to pause a task ghost that doesn't exist.\n",
                                    "[ERROR] Trying to resume a task ghost that doesn't exist.\n",
                                    "CTaskFactory::StopTask() called\n",
                                    "[ERROR] Trying to stop a task ghost that doesn't exist.\n"}));
}

TEST_F(TaskFactoryTest, StoppingTwiceExitsOnce)
{
    factory->StartTask("talker", "s", 1, none);
    log.lines.clear();
    factory->StopTask("s");
    // The stopped task is still found by its name, so the second call logs no error, and it runs
    // no second Exit.
    factory->StopTask("s");
    EXPECT_EQ(log.Texts(),
              (Strings{"CTaskFactory::StopTask() called\n", "CTaskFactory::StopTask() called\n"}));
    EXPECT_EQ(journal, (Strings{"s:init()@1", "s:exit"}));
    // The dead task keeps its name and its console.
    EXPECT_TRUE(factory->DoNamespaceCommand("s", "still"));
}

TEST_F(TaskFactoryTest, DeletingTheFactoryDeletesItsTasks)
{
    factory->StartTask("probe", "a", 1, none);
    factory->StartTask("probe", "a", 1, none);
    factory->StartTask("probe", "parked", 1, none);
    factory.reset();  // the tasks leave the kernel's lists as they go
    // No task calls Quit, so Run can only return because the running list is empty. This covers
    // the second "a" too, which can't be reached by name. The journal shows that deletion calls no
    // Exit.
    EXPECT_EQ(Kernel()->Run(), 0);
    EXPECT_EQ(journal, (Strings{"a:init()@1", "a:init()@1", "parked:init()@1"}));
}

TEST(TaskTypeRegistration, UnreferencedStaticRegistrationSurvives)
{
    // Asks the singleton, since a static registration can't know a fixture's factory. Nothing here
    // registers "linking_probe" or refers to the code that does. A linker may leave out an object
    // file of a static library that nothing refers to; the registration would then never run and
    // the result would be null.
    std::unique_ptr<velk::CTask> task(
        velk::CTaskFactory::GetSingletonPtr()->CreateTask("linking_probe"));
    EXPECT_NE(task, nullptr);
}

}  // namespace
