// Self-tests "CTimerTest" and "CColorTest" (which has nothing to do).
#include "velk/tester/selftest.h"
#include "velk/tester/registeredtests.h"
#include "velk/tester/tester.h"
#include "velk/utils/timer/timer.h"

namespace velk::test {
namespace {

int TimerTest()
{
    CTimer timer;
    timer.GetTime();
    timer.GetSeconds();
    tester::WaitOnGlobalClock(100);
    VELK_SELFTEST_CHECK(timer.GetTime() >= 100);
    timer.Pause();
    const std::uint32_t held = timer.GetTime();
    tester::WaitOnGlobalClock(100);
    VELK_SELFTEST_CHECK(timer.GetTime() == held);

    CTimer second;
    second.SetTime(10);
    second.SetTime(100);
    second.Resume();
    second.SetTime(120);
    second.Pause();
    VELK_SELFTEST_CHECK(second.GetTime() >= 120);
    second.Resume();
    second.Pause();
    second.Resume();
    second -= 50;
    VELK_SELFTEST_CHECK(second.GetTime() >= 70);
    return 0;
}

int ColorTest()
{
    return 0;
}

}  // namespace
}  // namespace velk::test

// Entered into the registry, in the order of the built-in list, by
// registeredtests.cpp.
namespace velk::tester {

const CTestEntry kTimerTest{&velk::test::TimerTest, "CTimerTest", __FILE__};
const CTestEntry kColorTest{&velk::test::ColorTest, "CColorTest", __FILE__};

}  // namespace velk::tester
