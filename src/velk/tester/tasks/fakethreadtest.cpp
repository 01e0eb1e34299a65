// Self-test "CFakeThreadTest": a fake thread runs, pauses, resumes and at
// last kills itself, after which the walk deletes it. The walks are
// bounded in real time (RunFakeThreadsFor), and what the thread can have
// done is measured on its own timer, so the test holds on any global
// clock; a clock that stands still (a mouse playback between its events)
// only keeps the thread from reaching its end.
#include <cstdint>

#include "velk/tasks/fakethread.h"
#include "velk/tester/registeredtests.h"
#include "velk/tester/selftest.h"
#include "velk/tester/tester.h"
#include "velk/utils/timer/timer.h"

namespace velk::test {
namespace {

// What the test thread shares with the test.
struct CFakeThreadTestState
{
    bool alive = false;
    bool stop = false;
    bool killed = false;     // it called Kill on itself
    std::uint32_t endTime = 0;
    int updates = 0;
};

CFakeThreadTestState& State()
{
    static CFakeThreadTestState state;
    return state;
}

const std::uint32_t kInterval = 10;

// Alive while it exists; kills itself once its time has passed the end
// time while the stop flag is set.
class CFakeThreadTestThread : public CFakeThread
{
public:
    CFakeThreadTestThread()
    {
        SetInterval(kInterval);
        State().alive = true;
        Start();
    }
    ~CFakeThreadTestThread() override { State().alive = false; }

    void Update() override
    {
        ++State().updates;
        if (State().stop && GetTime() > State().endTime) {
            State().killed = true;
            Kill();
        }
    }
};

// Made and never started: it is paused, and a paused thread never runs,
// though it would be due at once.
class CFakeThreadIdleThread : public CFakeThread
{
public:
    void Update() override { ++updates; }

    int updates = 0;
};

// A thread runs when started and then once per interval at the most: the
// n-th run comes at its time (n - 1) * interval or later.
bool RanNoMoreThanItsIntervalAllows(const CFakeThread& thread)
{
    return static_cast<std::uint32_t>(State().updates) <= thread.GetTime() / kInterval + 1;
}

int FakeThreadTest()
{
    State() = CFakeThreadTestState();
    auto* thread = new CFakeThreadTestThread;  // deleted by the walk once killed
    // Deletes the thread when the test ends before it could kill itself.
    struct CDeleteSurvivor
    {
        CFakeThreadTestThread* thread;
        ~CDeleteSurvivor()
        {
            if (State().alive)
                delete thread;
        }
    } survivor{thread};
    CFakeThreadIdleThread idle;  // listed behind it, never started
    tester::RunFakeThreadsFor(100);
    VELK_SELFTEST_CHECK(State().updates >= 1);  // due at once when started
    VELK_SELFTEST_CHECK(RanNoMoreThanItsIntervalAllows(*thread));

    thread->Pause();
    const int beforePause = State().updates;
    const std::uint32_t pausedAt = thread->GetTime();
    tester::RunFakeThreadsFor(100);
    VELK_SELFTEST_CHECK(State().updates == beforePause);
    VELK_SELFTEST_CHECK(thread->GetTime() == pausedAt);
    VELK_SELFTEST_CHECK(idle.updates == 0);

    thread->Resume();
    tester::RunFakeThreadsFor(100);
    VELK_SELFTEST_CHECK(RanNoMoreThanItsIntervalAllows(*thread));

    State().endTime = thread->GetTime() + 100;
    State().stop = true;
    const CTimer stopping;  // on the global clock
    tester::RunFakeThreadsFor(500);
    const bool survived = State().alive;
    const bool clockWentOn = stopping.GetTime() >= 200;
    // Killing itself gets it deleted by the walk at once.
    VELK_SELFTEST_CHECK(!State().killed || !survived);
    // With the clock going on, its time passes the end and it kills itself.
    VELK_SELFTEST_CHECK(!clockWentOn || State().killed);
    return 0;
}

}  // namespace
}  // namespace velk::test

// Entered into the registry, in the order of the built-in list, by
// registeredtests.cpp.
namespace velk::tester {

const CTestEntry kFakeThreadTest{&velk::test::FakeThreadTest, "CFakeThreadTest", __FILE__};

}  // namespace velk::tester
