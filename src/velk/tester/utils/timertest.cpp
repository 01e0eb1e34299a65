// Self-tests "CTimerTest" and "CColorTest". The timer test sleeps on real
// time and checks each reading against how far the global clock moved
// meanwhile, so it holds whether that clock follows real time, runs on a
// test's tick source or stands still during a mouse playback.
#include <cstdint>

#include "velk/tester/registeredtests.h"
#include "velk/tester/selftest.h"
#include "velk/tester/tester.h"
#include "velk/utils/color/color.h"
#include "velk/utils/timer/globaltimer.h"
#include "velk/utils/timer/timer.h"

namespace velk::test {
namespace {

std::uint32_t GlobalTime()
{
    return GetGlobalClock().GetTime();
}

// Whether reading lies within what the global clock can have moved: at
// least from the last reading before the timer counted from 0 (latestStart)
// to the first reading after it was read (earliestEnd), at most from the
// first reading before (earliestStart) to the last after (latestEnd).
bool ReadsTheClockAdvance(std::uint32_t reading, std::uint32_t earliestStart,
                          std::uint32_t latestStart, std::uint32_t earliestEnd,
                          std::uint32_t latestEnd)
{
    const std::uint32_t least = earliestEnd >= latestStart ? earliestEnd - latestStart : 0;
    return reading >= least && reading <= latestEnd - earliestStart;
}

int TimerTest()
{
    const std::uint32_t beforeMade = GlobalTime();
    CTimer timer;
    const std::uint32_t afterMade = GlobalTime();
    // Read in this order: the arguments of one call may be read in any.
    const std::uint32_t firstReading = timer.GetTime();
    const std::uint32_t afterFirstReading = GlobalTime();
    VELK_SELFTEST_CHECK(ReadsTheClockAdvance(firstReading, beforeMade, afterMade, afterMade,
                                             afterFirstReading));
    const float startSeconds = timer.GetSeconds();
    VELK_SELFTEST_CHECK(startSeconds * 1000.0f <= static_cast<float>(GlobalTime() - beforeMade));

    tester::SleepRealTime(100);
    const std::uint32_t beforeRead = GlobalTime();
    const std::uint32_t reading = timer.GetTime();
    const std::uint32_t afterRead = GlobalTime();
    VELK_SELFTEST_CHECK(
        ReadsTheClockAdvance(reading, beforeMade, afterMade, beforeRead, afterRead));

    timer.Pause();
    const std::uint32_t held = timer.GetTime();
    VELK_SELFTEST_CHECK(held >= reading && held <= GlobalTime() - beforeMade);
    tester::SleepRealTime(100);
    VELK_SELFTEST_CHECK(timer.GetTime() == held);
    const float heldSeconds = timer.GetSeconds();
    VELK_SELFTEST_CHECK(heldSeconds > static_cast<float>(held) / 1000.0f - 0.0005f &&
                        heldSeconds < static_cast<float>(held) / 1000.0f + 0.0005f);

    CTimer second;
    second.SetTime(10);
    second.SetTime(100);
    second.Resume();  // running already: nothing
    const std::uint32_t beforeSet = GlobalTime();
    second.SetTime(120);
    const std::uint32_t afterSet = GlobalTime();
    second.Pause();
    const std::uint32_t afterPause = GlobalTime();
    const std::uint32_t paused = second.GetTime();
    VELK_SELFTEST_CHECK(paused >= 120 && paused - 120 <= afterPause - beforeSet);
    second.Resume();
    second.Pause();
    second.Resume();
    // Resuming goes on from the paused reading.
    const std::uint32_t beforeResumed = GlobalTime();
    const std::uint32_t resumed = second.GetTime();
    VELK_SELFTEST_CHECK(resumed >= paused && resumed - paused <= GlobalTime() - afterSet);
    second -= 50;
    const std::uint32_t lowered = second.GetTime();
    VELK_SELFTEST_CHECK(lowered + 50 >= resumed &&
                        lowered + 50 - resumed <= GlobalTime() - beforeResumed);
    return 0;
}

// A packed pixel unpacks into the four channels, each where its mask and
// shift say, and a copy keeps them.
int ColorTest()
{
    const std::uint32_t packed = 0x80C0FF20u;
    const CColor color(packed);
    VELK_SELFTEST_CHECK(color.r == 0x20 && color.g == 0xFF && color.b == 0xC0 &&
                        color.a == 0x80);
    VELK_SELFTEST_CHECK(((packed & color.rmask) >> color.rshift) == color.r);
    VELK_SELFTEST_CHECK(((packed & color.gmask) >> color.gshift) == color.g);
    VELK_SELFTEST_CHECK(((packed & color.bmask) >> color.bshift) == color.b);
    VELK_SELFTEST_CHECK(((packed & color.amask) >> color.ashift) == color.a);

    CColor copy(1, 2, 3, 4);
    VELK_SELFTEST_CHECK(copy.r == 1 && copy.g == 2 && copy.b == 3 && copy.a == 4);
    copy = color;
    VELK_SELFTEST_CHECK(copy.r == color.r && copy.g == color.g && copy.b == color.b &&
                        copy.a == color.a);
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
