/*
 * Small functions that return 0 for a pass and 1 for a failure fill a local registry, which is
 * checked on its own and then run by the tester task, whose log is compared entry by entry, text
 * and level. Only the last test goes through Init, which takes the shared registry of built-in
 * self-tests. The others build a fresh registry each, so they don't depend on what else is
 * registered.
 */
#include "velk/tester/testertask.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/fake_clock.h"
#include "support/log_recorder.h"
#include "velk/tester/tester.h"

namespace {

using velk::tester::CTester;
using velk::tester::CTesterTask;
using Lines = std::vector<std::pair<std::string, int>>;

const std::string kRule =
    "------------------------------------------------------------------ \n";

int Passes()
{
    return 0;
}
int Fails()
{
    return 1;
}

// Shared by the whole program, so a test that counts calls has to set it to 0 first.
int gCalls = 0;
int CountsAndPasses()
{
    ++gCalls;
    return 0;
}

TEST(TesterRegistry, KeepsTestsInOrderAndRunsThemByIndex)
{
    CTester registry;
    registry.AddTest(&Passes, "first", "a.cpp");
    registry.AddTest(&Fails, "second", "b.cpp");
    ASSERT_EQ(registry.GetNumberOfTests(), 2);
    EXPECT_EQ(registry.GetTestName(1), "second");
    EXPECT_EQ(registry.GetTestFile(0), "a.cpp");
    EXPECT_EQ(registry.RunTest(0), 0);
    EXPECT_EQ(registry.RunTest(1), 1);
    // Indexes beyond the list and a missing function give a failure, not a
    // crash or a pass.
    EXPECT_EQ(registry.GetTestName(2), "");
    EXPECT_EQ(registry.RunTest(-1), 1);
    // The null entry takes index 2, which was beyond the list a moment ago, so the next check
    // reaches the missing function and not the range test.
    registry.AddTest(nullptr, "none", "c.cpp");
    EXPECT_EQ(registry.RunTest(2), 1);
}

TEST(TesterTask, ReportsEveryTestAndClosesWithAllTestsOk)
{
    CTester registry;
    registry.AddTest(&Passes, "first", "a.cpp");
    registry.AddTest(&Passes, "second", "b.cpp");
    velk::testing::LogRecorder log;
    EXPECT_TRUE(CTesterTask::RunTests(registry));
    // Each pair is the text and its level. The empty texts at -2 and -1 bracket the results and
    // are compared like the others, so a run that leaves one out fails here.
    const Lines expected{{"Velk tester...\n", 1}, {kRule, 1}, {"", -2},
                         {"first [OK]\n", 1},     {"second [OK]\n", 1},
                         {"", -1},                {kRule, 1},
                         {"All tests OK\n", 1},   {"\n", 1}};
    EXPECT_EQ(log.lines, expected);
}

TEST(TesterTask, AFailingTestIsReportedAsFailureAndTheRunGoesOn)
{
    CTester registry;
    registry.AddTest(&Passes, "first", "a.cpp");
    registry.AddTest(&Fails, "broken", "src/broken.cpp");
    registry.AddTest(&CountsAndPasses, "last", "c.cpp");
    gCalls = 0;
    velk::testing::LogRecorder log;
    EXPECT_FALSE(CTesterTask::RunTests(registry));
    // One call shows that the test after the failing one still ran, and ran once.
    EXPECT_EQ(gCalls, 1);
    const Lines expected{{"Velk tester...\n", 1},
                         {kRule, 1},
                         {"", -2},
                         {"first [OK]\n", 1},
                         {"broken FAILED!\n", 3},
                         {" in the file src/broken.cpp.\n", 3},
                         {"\n", 3},
                         {" on the following test assert: \n", 3},
                         {"\n", 3},
                         {"last [OK]\n", 1},
                         {"", -1},
                         {kRule, 1},
                         {"Some of the tests failed miserably\n", 3},
                         {"\n", 1}};
    EXPECT_EQ(log.lines, expected);
}

TEST(TesterTask, InitRunsTheRegistryAndFails)
{
    // Declared before the task runs, as Init takes the built-in self-tests, which read the global
    // clock; each reading moves it on by 1 ms.
    velk::testing::ScopedFakeClock clock(1000, 1);  // the tests' waits end at once
    velk::testing::LogRecorder log;
    CTesterTask task;
    EXPECT_EQ(task.GetName(), "AnonymousTask");
    EXPECT_EQ(task.GetPriority(), 10);
    // Whatever the self-tests give, the task parks itself.
    EXPECT_FALSE(task.Init());
    EXPECT_EQ(log.Count("Velk tester..."), 1);
}

}  // namespace
