/*
 * Drives cooperative fake threads by hand and checks which ones a walk reaches, in what order and
 * at what time. A Probe enters a global list when it is constructed, RunFakeThreads walks that
 * list, and every Update and destructor adds an entry to the shared `runs`, which the tests
 * compare with an expected sequence. Time comes from a fake clock, so due times are exact. The
 * list outlives a single test, so TearDown has to empty it: a leftover thread would still point at
 * the `runs` of a finished test.
 */
#include "velk/tasks/fakethread.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/fake_clock.h"
#include "velk/utils/timer/globaltimer.h"

namespace {

using Runs = std::vector<std::string>;

// Writes name@time to the shared run list; onUpdate may kill or delete.
struct Probe : velk::CFakeThread
{
    Probe(std::string name, Runs* runs, std::uint32_t interval, bool start = true)
        : name(std::move(name)), runs(runs)
    {
        SetInterval(interval);
        if (start)
            Start();
    }
    ~Probe() override { runs->push_back("~" + name); }

    void Update() override
    {
        runs->push_back(name + "@" + std::to_string(velk::GetGlobalClock().GetTime()));
        if (onUpdate)
            onUpdate();
    }

    std::string name;
    Runs* runs;
    std::function<void()> onUpdate;
};

class FakeThreadTest : public ::testing::Test
{
protected:
    velk::testing::ScopedFakeClock clock{0};
    Runs runs;

    void TearDown() override
    {
        // The destructor takes a thread out of the list, so deleting the front one again and again
        // ends. Tests with several cases also call this between them; it adds "~name" entries, so
        // they clear `runs` before they look at it again.
        while (velk::CAutoList<velk::CFakeThread>::HasInstances())
            delete velk::CAutoList<velk::CFakeThread>::GetList().front();
    }

    // One kernel-style pass at each time from `from` to `to` in `step`s.
    void PassesFromTo(std::uint32_t from, std::uint32_t to, std::uint32_t step)
    {
        for (std::uint32_t now = from; now <= to; now += step) {
            clock.Set(now);
            velk::RunFakeThreads(0);
        }
    }
};

TEST_F(FakeThreadTest, NoThreadsNoWork)
{
    velk::RunFakeThreads(0);
    // The clock stands still here, so a budget of 5 can never be used up: the call returns only
    // because an empty list ends the walk.
    velk::RunFakeThreads(5);
    EXPECT_FALSE(velk::CAutoList<velk::CFakeThread>::HasInstances());
}

TEST_F(FakeThreadTest, ThreadsRunOnlyBehindDueOnes)
{
    new Probe("fast", &runs, 30);
    new Probe("slow", &runs, 100);
    PassesFromTo(0, 300, 10);
    // The walk stops at the first thread that isn't due. slow is due at 100, but fast, next due at
    // 120, holds it back at 100 and 110. Its next run counts from the actual one: 120 + 100 = 220,
    // first reached behind fast at 240.
    EXPECT_EQ(runs, (Runs{"fast@0", "slow@0", "fast@30", "fast@60", "fast@90", "fast@120",
                          "slow@120", "fast@150", "fast@180", "fast@210", "fast@240",
                          "slow@240", "fast@270", "fast@300"}));
}

TEST_F(FakeThreadTest, UnstartedThreadHoldsBackLaterOnes)
{
    Probe* idle = new Probe("idle", &runs, 10, false);
    new Probe("behind", &runs, 10);
    PassesFromTo(0, 50, 10);
    EXPECT_TRUE(runs.empty());

    // Kill only marks the thread. The walk at 60 deletes it and goes on to the next one, so `idle`
    // dangles after that pass.
    idle->Kill();
    PassesFromTo(60, 60, 10);
    EXPECT_EQ(runs, (Runs{"~idle", "behind@60"}));
}

TEST_F(FakeThreadTest, ListChangesDuringTheWalk)
{
    struct Case
    {
        const char* name;
        // Called with the three threads a, b, c (in construction order) to
        // set up what a's Update does.
        std::function<void(Probe*, Probe*, Probe*)> arrange;
        Runs expected;
    };
    // The walk must keep its place when the current thread, the next one or one already passed
    // goes away. A killed b is deleted when the walk reaches it, without an update.
    const Case cases[] = {
        {"a kills itself", [](Probe* a, Probe*, Probe*) { a->onUpdate = [a] { a->Kill(); }; },
         {"a@0", "~a", "b@0", "c@0"}},
        {"a kills b", [](Probe* a, Probe* b, Probe*) { a->onUpdate = [b] { b->Kill(); }; },
         {"a@0", "~b", "c@0"}},
        {"a deletes b", [](Probe* a, Probe* b, Probe*) { a->onUpdate = [b] { delete b; }; },
         {"a@0", "~b", "c@0"}},
        {"b deletes a and c",
         [](Probe* a, Probe* b, Probe* c) {
             b->onUpdate = [a, c] {
                 delete a;
                 delete c;
             };
         },
         {"a@0", "b@0", "~a", "~c"}},
        {"c kills itself last",
         [](Probe*, Probe*, Probe* c) { c->onUpdate = [c] { c->Kill(); }; },
         {"a@0", "b@0", "c@0", "~c"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        runs.clear();
        Probe* a = new Probe("a", &runs, 10);
        Probe* b = new Probe("b", &runs, 10);
        Probe* c = new Probe("c", &runs, 10);
        test.arrange(a, b, c);
        velk::RunFakeThreads(0);
        EXPECT_EQ(runs, test.expected);
        TearDown();
    }
}

TEST_F(FakeThreadTest, LastThreadDeletingEveryoneEndsTheWalk)
{
    Probe* a = new Probe("a", &runs, 10);
    Probe* b = new Probe("b", &runs, 10);
    b->onUpdate = [a, b] {
        delete a;
        b->Kill();
    };
    velk::RunFakeThreads(0);
    EXPECT_EQ(runs, (Runs{"a@0", "b@0", "~a", "~b"}));
    EXPECT_FALSE(velk::CAutoList<velk::CFakeThread>::HasInstances());
}

TEST_F(FakeThreadTest, StartAndResumeAfterPause)
{
    struct Case
    {
        const char* name;
        bool restart;  // Start() after the pause, else Resume()
        std::uint32_t due;  // global time of the next run
    };
    // Started at 1000, runs at 1000 and then every 30 ms: last run at timer
    // time 480 (global 1480), next at 510. Paused at 1500 (timer 500), taken
    // up again at 2000.
    const Case cases[] = {
        {"start counts the old next run from 0", true, 2510},
        {"resume counts the time left", false, 2010},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        clock.Set(1000);
        Probe* thread = new Probe("t", &runs, 30);
        PassesFromTo(1000, 1500, 10);
        EXPECT_EQ(thread->GetTime(), 500u);
        thread->Pause();
        PassesFromTo(1500, 2000, 10);
        runs.clear();
        if (test.restart)
            thread->Start();
        else
            thread->Resume();
        thread->Start();  // no effect on a running thread
        // Steps of 1 ms show the exact due time; with steps of 10 a run due at 2505 would also be
        // noted as 2510.
        PassesFromTo(2000, 2600, 1);
        ASSERT_FALSE(runs.empty());
        EXPECT_EQ(runs.front(), "t@" + std::to_string(test.due));
        TearDown();
    }
}

TEST_F(FakeThreadTest, BudgetKeepsWalking)
{
    clock.Ticks().step = 1;  // the walk busy-waits on the clock
    new Probe("t", &runs, 10);
    const std::uint32_t before = velk::GetGlobalClock().GetTime();
    velk::RunFakeThreads(100);
    const std::uint32_t spent = velk::GetGlobalClock().GetTime() - before;
    // The bounds are loose because each read of the clock costs 1 ms, in the walk and in Update
    // alike. An interval of 10 allows about ten runs in 100 ms, fewer with that overhead.
    EXPECT_GE(spent, 100u);
    EXPECT_LT(spent, 120u);
    EXPECT_GE(runs.size(), 7u);
    EXPECT_LE(runs.size(), 10u);
}

TEST_F(FakeThreadTest, IsBeforeOrdersLivingRunningAndSoonest)
{
    Probe* soon = new Probe("soon", &runs, 10);
    Probe* later = new Probe("later", &runs, 50);
    // This has to come before `dead` is made, since a walk would delete a killed thread that is
    // still compared below.
    velk::RunFakeThreads(0);  // both ran: next runs 10 and 50
    Probe* dead = new Probe("dead", &runs, 10);
    dead->Kill();
    Probe* paused = new Probe("paused", &runs, 10, false);
    EXPECT_TRUE(soon->IsBefore(*dead) && !dead->IsBefore(*soon));
    EXPECT_TRUE(soon->IsBefore(*paused) && !paused->IsBefore(*soon));
    // Among running threads the one due later comes first: later (50) is before soon (10), not the
    // other way round.
    EXPECT_TRUE(later->IsBefore(*soon));
    EXPECT_FALSE(soon->IsBefore(*later));
}

}  // namespace
