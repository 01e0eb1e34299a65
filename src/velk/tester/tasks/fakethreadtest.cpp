// Self-test "CFakeThreadTest": a fake thread runs, pauses, resumes and at
// last kills itself, after which the walk deletes it.
#include <cstdint>

#include "velk/tasks/fakethread.h"
#include "velk/tester/selftest.h"
#include "velk/tester/registeredtests.h"
#include "velk/tester/tester.h"

namespace velk::test {
namespace {

// What the test thread shares with the test.
struct CFakeThreadTestState
{
    bool alive = false;
    bool stop = false;
    std::uint32_t endTime = 0;
    int updates = 0;
};

CFakeThreadTestState& State()
{
    static CFakeThreadTestState state;
    return state;
}

// Alive while it exists; kills itself once its time has passed the end
// time while the stop flag is set.
class CFakeThreadTestThread : public CFakeThread
{
public:
    CFakeThreadTestThread()
    {
        State().alive = true;
        Start();
    }
    ~CFakeThreadTestThread() override { State().alive = false; }

    void Update() override
    {
        ++State().updates;
        if (State().stop && GetTime() > State().endTime)
            Kill();
    }
};

int FakeThreadTest()
{
    State() = CFakeThreadTestState();
    auto* thread = new CFakeThreadTestThread;  // deleted by the walk once killed
    RunFakeThreads(100);
    thread->Pause();
    RunFakeThreads(100);
    thread->Resume();
    RunFakeThreads(100);
    State().endTime = thread->GetTime() + 100;
    State().stop = true;
    RunFakeThreads(500);
    const bool survived = State().alive;
    if (survived)
        delete thread;
    VELK_SELFTEST_CHECK(!survived);
    VELK_SELFTEST_CHECK(State().updates > 0);
    return 0;
}

}  // namespace
}  // namespace velk::test

// Entered into the registry, in the order of the built-in list, by
// registeredtests.cpp.
namespace velk::tester {

const CTestEntry kFakeThreadTest{&velk::test::FakeThreadTest, "CFakeThreadTest", __FILE__};

}  // namespace velk::tester
