/*
 * Checks how timers turn a tick count into readings: running, paused, set, reset, subtracted,
 * copied, chained to a parent, saved to XML and loaded again. The fixture swaps the global tick
 * source for a fake that the tests move by hand, so the expected readings are exact numbers.
 * Timers, the global clock and the application clock all read that one source, which is why the
 * fixture puts the earlier one back after each test. The plain tests cover the choice of the
 * default source and the real steady source.
 */
#include "velk/utils/timer/globalapptimer.h"
#include "velk/utils/timer/globaltimer.h"
#include "velk/utils/timer/timer.h"

#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "velk/utils/eventbridge/eventbridge.h"
#include "velk/utils/timer/steadyticksource.h"
#include "velk/utils/xml/xmlserialize.h"
#include "support/scoped_hand_over.h"

namespace {

struct FakeTicks : velk::IGlobalTimerImpl
{
    // A start of 1000 instead of 0 shows whether a timer subtracts its own start: a new timer must
    // read 0 here, not 1000.
    std::uint32_t now = 1000;
    std::uint32_t GetTicks() override { return now; }
};

// Every test runs on a fake tick source that only moves when told to.
class TimerTest : public ::testing::Test
{
protected:
    // Initialised with the fixture, before SetUp replaces the source, so it holds what the clock
    // read until then. TearDown depends on that order.
    velk::CSmartPtr<velk::IGlobalTimerImpl> saved = velk::GetGlobalTickSource();
    FakeTicks* ticks = new FakeTicks;  // owned by the holder from SetUp on

    void SetUp() override { velk::GetGlobalTickSource() = ticks; }
    void TearDown() override { velk::GetGlobalTickSource() = saved; }
    void Advance(std::uint32_t ms) { ticks->now += ms; }
};

enum class Op { Advance, Pause, Resume, Reset, Set, Minus };

struct Step
{
    Op op;
    // Milliseconds for Advance, Set and Minus, ignored by the other steps. Signed because Minus
    // also takes negative amounts: -40 raises the reading by 40.
    int arg;
    std::uint32_t reading;  // expected after the step
};

struct Script
{
    const char* name;
    std::vector<Step> steps;
};

TEST_F(TimerTest, StateChangesFollowTheirReadings)
{
    // In the pause script the reading stays at 30 through twice 50 ms, and the repeated Pause and
    // Resume change nothing. Where Minus goes below 0, 120 - 200 leaves a debt of 80: the reading
    // is 0 for the next 80 ms and reaches 1 with the 81st. A pause keeps that debt, and the 1000
    // ms that pass meanwhile do not reduce it.
    const Script scripts[] = {
        {"counts from 0", {{Op::Advance, 0, 0}, {Op::Advance, 100, 100}}},
        {"pause keeps the reading, resume counts on",
         {{Op::Advance, 30, 30}, {Op::Pause, 0, 30}, {Op::Advance, 50, 30}, {Op::Pause, 0, 30},
          {Op::Advance, 50, 30}, {Op::Resume, 0, 30}, {Op::Advance, 20, 50}, {Op::Resume, 0, 50}}},
        {"set on a paused timer",
         {{Op::Pause, 0, 0}, {Op::Set, 10, 10}, {Op::Advance, 40, 10}, {Op::Resume, 0, 10},
          {Op::Advance, 5, 15}, {Op::Set, 120, 120}}},
        {"set above the parent's own reading",
         {{Op::Set, 5000, 5000}, {Op::Advance, 1, 5001}, {Op::Pause, 0, 5001},
          {Op::Resume, 0, 5001}}},
        {"reset keeps the paused state",
         {{Op::Advance, 70, 70}, {Op::Reset, 0, 0}, {Op::Advance, 5, 5}, {Op::Pause, 0, 5},
          {Op::Reset, 0, 0}, {Op::Advance, 10, 0}, {Op::Resume, 0, 0}, {Op::Advance, 3, 3}}},
        {"minus within the reading", {{Op::Advance, 120, 120}, {Op::Minus, 50, 70}}},
        {"minus below 0 holds 0 until made up",
         {{Op::Advance, 120, 120}, {Op::Minus, 200, 0}, {Op::Advance, 80, 0},
          {Op::Advance, 1, 1}}},
        {"minus below 0 while paused",
         {{Op::Advance, 120, 120}, {Op::Pause, 0, 120}, {Op::Minus, 200, 0},
          {Op::Advance, 1000, 0}, {Op::Resume, 0, 0}, {Op::Advance, 80, 0},
          {Op::Advance, 1, 1}}},
        {"minus a negative amount adds", {{Op::Minus, -40, 40}}},
    };
    for (const Script& script : scripts) {
        SCOPED_TRACE(script.name);
        // The fake count runs on from one script to the next, so each script needs a new timer to
        // begin at 0.
        velk::CTimer timer;
        for (std::size_t i = 0; i < script.steps.size(); ++i) {
            const Step& step = script.steps[i];
            switch (step.op) {
            case Op::Advance: Advance(step.arg); break;
            case Op::Pause: timer.Pause(); break;
            case Op::Resume: timer.Resume(); break;
            case Op::Reset: timer.Reset(); break;
            case Op::Set: timer.SetTime(step.arg); break;
            case Op::Minus: timer -= step.arg; break;
            }
            EXPECT_EQ(timer.GetTime(), step.reading) << "after step " << i;
        }
    }
}

TEST_F(TimerTest, PausedTimerKeepsReadingsBeyondTheSignedRange)
{
    const std::uint32_t large = 3000000000u;  // above the largest int
    velk::CTimer timer;
    timer.Pause();
    timer.SetTime(large);
    EXPECT_EQ(timer.GetTime(), large);
    timer.Resume();
    Advance(5);
    EXPECT_EQ(timer.GetTime(), large + 5);
    timer.Pause();
    Advance(5);
    EXPECT_EQ(timer.GetTime(), large + 5);

    // Moving a paused timer back and forth by the extremes of an int.
    timer.SetTime(0);
    // Subtracting INT_MIN adds 2147483648. Twice that is 4294967296, one more than a reading can
    // hold, so it must stop at the largest value and not wrap to 0.
    timer -= INT_MIN;
    timer -= INT_MIN;
    EXPECT_EQ(timer.GetTime(), 4294967295u);  // the largest reading
    // Two of these steps bring 4294967295 down to 1; the third goes below 0, where the reading
    // holds 0.
    timer -= INT_MAX;
    timer -= INT_MAX;
    timer -= INT_MAX;
    EXPECT_EQ(timer.GetTime(), 0u);
    timer.Resume();
    EXPECT_EQ(timer.GetTime(), 0u);
}

TEST_F(TimerTest, SecondsAndLaps)
{
    velk::CTimer timer;
    Advance(100);
    EXPECT_FLOAT_EQ(timer.GetSeconds(), 0.1f);
    EXPECT_EQ(timer.GetDeltaTime(), 100u);  // the mark starts at 0
    EXPECT_EQ(timer.UpdateDelta(), 100u);
    EXPECT_EQ(timer.GetDeltaTime(), 0u);
    Advance(25);
    EXPECT_EQ(timer.GetDeltaTime(), 25u);
    EXPECT_FLOAT_EQ(timer.GetDeltaSeconds(), 0.025f);

    timer -= 60;  // the reading (65) falls below the mark (100)
    // Unsigned 65 - 100 would wrap to 4294967261; a lap that has run backwards counts as 0
    // instead.
    EXPECT_EQ(timer.GetDeltaTime(), 0u);
    timer.Reset();
    Advance(7);
    // Reset also returns the mark to 0. With the mark still at 100, a reading of 7 would give a
    // lap of 0.
    EXPECT_EQ(timer.GetDeltaTime(), 7u);
}

TEST_F(TimerTest, CopiesAndSubtraction)
{
    velk::CTimer timer;
    Advance(120);
    velk::CTimer copy(timer);
    EXPECT_EQ(copy.GetTime(), 120u);
    const velk::CTimer earlier = timer - 30;
    EXPECT_EQ(earlier.GetTime(), 90u);
    EXPECT_EQ(timer.GetTime(), 120u);
    EXPECT_EQ((timer - earlier).GetTime(), 30u);
    timer -= earlier;
    EXPECT_EQ(timer.GetTime(), 30u);

    // Assignment takes the state but keeps the parent.
    velk::CTimer parent;
    velk::CTimer child(&parent);
    child = copy;
    parent.Pause();
    // The child now carries the state of copy but still follows parent, so it stands still here,
    // while copy hangs on the global clock and goes from 120 to 170.
    const std::uint32_t frozen = child.GetTime();
    Advance(50);
    EXPECT_EQ(child.GetTime(), frozen);
    EXPECT_EQ(copy.GetTime(), 170u);
}

TEST_F(TimerTest, ChainsStopWithTheirParentButTheGlobalClockCannotBeStopped)
{
    velk::CTimer parent;
    velk::CTimer child(&parent);
    Advance(10);
    parent.Pause();
    Advance(10);
    EXPECT_EQ(child.GetTime(), 10u);
    parent.Resume();
    Advance(5);
    EXPECT_EQ(child.GetTime(), 15u);

    // Stopping or setting this clock would shift the timers that hang on it, so the three calls
    // must have no effect: it still equals the raw count.
    velk::CDerivedGlobalTimer& clock = velk::GetGlobalClock();
    clock.Pause();
    clock.SetTime(3);
    clock.Reset();
    Advance(5);
    EXPECT_EQ(clock.GetTime(), ticks->now);
}

TEST_F(TimerTest, ExchangingTheTickSourceMovesEveryReading)
{
    velk::CTimer timer;
    Advance(40);
    auto* later = new FakeTicks;
    // Has to be read before the exchange, which deletes the object behind ticks. 1000 + 40 + 500
    // gives 1540, so a timer started at 1000 reads 540.
    later->now = ticks->now + 500;
    velk::GetGlobalTickSource() = later;  // deletes the first fake
    EXPECT_EQ(timer.GetTime(), 540u);
    EXPECT_EQ(velk::GetGlobalClock().GetTime(), later->now);

    velk::GetGlobalTickSource() = nullptr;
    EXPECT_EQ(velk::GetGlobalClock().GetTime(), 0u);
    EXPECT_EQ(timer.GetTime(), 0u);
    // Until this line ticks points to a deleted object, so Advance must not be called between the
    // first exchange and here.
    ticks = new FakeTicks;
    velk::GetGlobalTickSource() = ticks;
}

velk::IGlobalTimerImpl* MakeFakeTicks()
{
    return new FakeTicks;
}

velk::IGlobalTimerImpl* MakeNoTicks()
{
    return nullptr;
}

TEST(GlobalTickSource, DefaultComesFromTheHandOverElseTheSteadyClock)
{
    const struct { const char* name; velk::TickSourceMaker maker; bool steady; } cases[] = {
        {"nothing handed over", nullptr, true},
        {"a maker that makes none", &MakeNoTicks, true},
        {"a fake maker", &MakeFakeTicks, false},
    };
    for (const auto& c : cases) {
        velk::testing::ScopedHandOver<velk::TickSourceMaker> handOver(
            &velk::SetDefaultTickSourceMaker, c.maker);
        const std::unique_ptr<velk::IGlobalTimerImpl> source(velk::MakeDefaultTickSource());
        // A null source fails as well: both casts would give null, and each case expects one of
        // the two to succeed.
        EXPECT_EQ(dynamic_cast<velk::CSteadyTickSource*>(source.get()) != nullptr, c.steady)
            << c.name;
        EXPECT_EQ(dynamic_cast<FakeTicks*>(source.get()) != nullptr, !c.steady) << c.name;
    }
}

TEST(GlobalTickSource, AHandOverLeavesTheSourceTheClockAlreadyReads)
{
    velk::IGlobalTimerImpl* held = velk::GetGlobalTickSource().Get();
    velk::testing::ScopedHandOver<velk::TickSourceMaker> handOver(
        &velk::SetDefaultTickSourceMaker, &MakeFakeTicks);
    EXPECT_EQ(velk::GetGlobalTickSource().Get(), held);
}

TEST(SteadyTickSource, CountsFromItsConstructionAndNeverGoesBack)
{
    velk::CSteadyTickSource source;
    std::uint32_t last = source.GetTicks();
    EXPECT_LT(last, 1000u);
    for (int i = 0; i < 1000; ++i) {
        const std::uint32_t reading = source.GetTicks();
        // Equal readings are allowed, since many calls fit into one tick.
        EXPECT_GE(reading, last);
        last = reading;
    }
}

TEST_F(TimerTest, ApplicationClockStandsStillWithoutFocus)
{
    velk::CGlobalAppTimer* app = velk::CGlobalAppTimer::GetSingletonPtr();
    velk::CEventBridge* bridge = velk::CEventBridge::GetSingletonPtr();
    // A reading of 0 needs a clock created under this fixture's fake, so the test deletes its last
    // instance before it ends.
    EXPECT_EQ(app->GetTime(), 0u);
    Advance(100);
    bridge->FireWindowFocus(false);
    Advance(300);
    // A second loss of focus must not stack: the single return below has to set the clock going
    // again.
    bridge->FireWindowFocus(false);
    Advance(300);
    EXPECT_EQ(app->GetTime(), 100u);
    EXPECT_FALSE(app->GetFocusHandler().HasFocus());
    bridge->FireWindowFocus(true);
    Advance(50);
    EXPECT_EQ(app->GetTime(), 150u);
    EXPECT_TRUE(app->GetFocusHandler().HasFocus());
    bridge->OnResize(320, 200);  // resizes change nothing
    EXPECT_EQ(app->GetTime(), 150u);

    velk::CGlobalAppTimer::Delete();  // its handler leaves the bridge
    // app is dangling from here on. The event must not reach the deleted handler, and the next
    // GetSingletonPtr makes a new clock that reads 0.
    bridge->FireWindowFocus(false);
    EXPECT_EQ(velk::CGlobalAppTimer::GetSingletonPtr()->GetTime(), 0u);
    velk::CGlobalAppTimer::Delete();
}

// name=content of every child, in order.
std::vector<std::string> Children(const velk::CXmlNode& node)
{
    std::vector<std::string> children;
    for (int i = 0; i < node.GetChildCount(); ++i)
        children.push_back(node.GetChild(i)->GetName() + "=" + node.GetChild(i)->GetContent());
    return children;
}

TEST_F(TimerTest, WritesItsReadingAndPauseToXml)
{
    velk::CTimer timer;
    Advance(120);
    std::unique_ptr<velk::CXmlNode> running(velk::XmlSaveToNode(timer, "timer"));
    EXPECT_EQ(Children(*running), (std::vector<std::string>{"time=120"}));
    timer.Pause();
    std::unique_ptr<velk::CXmlNode> paused(velk::XmlSaveToNode(timer, "timer"));
    EXPECT_EQ(Children(*paused), (std::vector<std::string>{"time=120", "pause=1"}));
}

TEST_F(TimerTest, ReadsItsReadingAndPauseFromXml)
{
    struct Case
    {
        const char* name;
        bool startPaused;
        std::vector<std::pair<std::string, std::string>> children;
        std::uint32_t reading;  // right after loading, and 10 ms later:
        std::uint32_t later;
        bool paused;
    };
    // Each timer reads 30 when it is loaded.
    const Case cases[] = {
        {"running timer, running state", false, {{"time", "500"}}, 500, 510, false},
        {"running timer, paused state", false, {{"time", "500"}, {"pause", "1"}}, 500, 500, true},
        {"paused timer, no pause child", true, {{"time", "500"}}, 500, 500, true},
        {"paused timer, running state", true, {{"time", "500"}, {"pause", "0"}}, 500, 510, false},
        {"empty time keeps the reading", false, {{"time", ""}}, 30, 40, false},
        {"unparsable time keeps the reading", true, {{"time", "soon"}}, 30, 30, true},
        {"pause alone pauses at the reading", false, {{"pause", "1"}}, 30, 30, true},
        {"nothing to read", false, {}, 30, 40, false},
    };
    // A missing pause child leaves the paused state as it was, while "0" and "1" set it. The 10 ms
    // at the end tell a running timer from a paused one with the same reading.
    for (const Case& c : cases) {
        velk::CTimer timer;
        Advance(30);
        if (c.startPaused)
            timer.Pause();
        velk::CXmlNode node("timer");
        for (const auto& [name, content] : c.children) {
            auto* child = new velk::CXmlNode(name);
            child->SetContent(content);
            node.AddChild(child);
        }
        velk::XmlLoadFromNode(&node, timer);
        EXPECT_EQ(timer.GetTime(), c.reading) << c.name;
        EXPECT_EQ(timer.IsPaused(), c.paused) << c.name;
        Advance(10);
        EXPECT_EQ(timer.GetTime(), c.later) << c.name;
    }
}

}  // namespace
