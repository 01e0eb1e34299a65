#include "velk/platform/playbackmouse.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/fake_clock.h"
#include "support/log_recorder.h"
#include "support/temp_dir.h"
#include "velk/platform/globaltimerimpltimeh.h"
#include "velk/utils/eventbridge/eventbridge.h"
#include "velk/utils/random/random.h"
#include "velk/utils/timer/globaltimer.h"

namespace {

using velk::CPlaybackMouse;
using velk::testing::FakeTicks;

// A real clock for the player, standing at now.
FakeTicks* RealClock(std::uint32_t now)
{
    auto* ticks = new FakeTicks;
    ticks->now = now;
    return ticks;
}

// The error-level lines of the log, without their line feeds.
std::vector<std::string> Errors(const velk::testing::LogRecorder& log)
{
    std::vector<std::string> errors;
    for (const auto& [text, level] : log.lines) {
        if (level == 3)
            errors.push_back(text.substr(0, text.size() - 1));
    }
    return errors;
}

const char kMoveLog[] =
    "CPlaybackMouse::CPlayback::DoTheMagic() - HelperPlayback doesn't work properly with delta";

std::uint32_t GlobalTime()
{
    return velk::GetGlobalClock().GetTime();
}

// Writes down what the bridge delivers.
struct Heard : velk::IMouseListener
{
    Heard() { velk::CEventBridge::GetSingletonPtr()->AddMouseListener(this); }
    void OnMouseMove(int x, int y) override
    {
        events.push_back("move " + std::to_string(x) + "," + std::to_string(y));
    }
    void OnMouseMoveRelative(int dx, int dy) override
    {
        events.push_back("rel " + std::to_string(dx) + "," + std::to_string(dy));
    }
    void OnMouseButtonDown(int mask) override { events.push_back("down " + std::to_string(mask)); }
    void OnMouseButtonUp(int mask) override { events.push_back("up " + std::to_string(mask)); }
    // What arrived since the last call.
    std::vector<std::string> Take() { return std::exchange(events, {}); }

    std::vector<std::string> events;
};

class PlaybackMouseTest : public ::testing::Test
{
protected:
    velk::testing::TempDir dir;
    velk::testing::ScopedFakeClock clock{777};  // must not be what playback reads
    velk::testing::LogRecorder log;
    Heard heard;

    std::string Recording(const std::string& text)
    {
        const std::string path = dir.File("input.txt");
        EXPECT_TRUE(velk::testing::WriteFile(path, text));
        return path;
    }
};

TEST_F(PlaybackMouseTest, ReplaysEachEventAtItsTimeOnAClockThatNeverPassesIt)
{
    auto* real = RealClock(1000);
    CPlaybackMouse player(Recording("1234\n"
                                    "4990 mm 10 20\n"
                                    "5000 md 1\n"
                                    "5000 mu 1\n"
                                    "6000 mm 30 40\n"),
                          real);
    EXPECT_EQ(velk::CRandom::GetState(), 1234);
    EXPECT_EQ(GlobalTime(), 0u);  // until the first Update
    EXPECT_EQ(player.GetPlaybackTimer(), velk::GetGlobalTickSource().Get());

    struct Pass
    {
        std::uint32_t real;
        std::vector<std::string> replayed;
        std::uint32_t clockAfter;
    };
    const Pass passes[] = {
        {1000, {}, 1000},
        {4989, {}, 4989},
        {4995, {}, 4990},  // held at the next event
        {4995, {"move 10,20", "rel 0,0"}, 4995},
        // Real time runs ahead: the clock steps from event to event.
        {7000, {}, 5000},
        {7000, {"down 1", "up 1"}, 6000},  // equal times in one pass
        {7000, {"move 30,40", "rel 0,0"}, 7000},
        {7100, {}, 7100},  // after the last event: real time
    };
    for (const Pass& pass : passes) {
        SCOPED_TRACE(pass.real);
        real->now = pass.real;
        player.Update();
        EXPECT_EQ(heard.Take(), pass.replayed);
        EXPECT_EQ(GlobalTime(), pass.clockAfter);
    }
    EXPECT_EQ(Errors(log), std::vector<std::string>(2, kMoveLog));
}

TEST_F(PlaybackMouseTest, ASeedOnlyFileReseedsAndFollowsRealTime)
{
    auto* real = RealClock(20000);
    CPlaybackMouse player(Recording("-42\n"), real);
    EXPECT_EQ(velk::CRandom::GetState(), -42);
    player.Update();
    EXPECT_EQ(GlobalTime(), 20000u);
    real->now = 20016;
    player.Update();
    EXPECT_EQ(GlobalTime(), 20016u);
    EXPECT_TRUE(heard.events.empty());
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(PlaybackMouseTest, DestroyingThePlayerPutsThePlatformClockBack)
{
    const std::string path = Recording("1\n10 md 1\n");
    {
        CPlaybackMouse player(path, RealClock(5));
        player.Update();
    }
    EXPECT_NE(dynamic_cast<velk::CGlobalTimerImplTimeH*>(velk::GetGlobalTickSource().Get()),
              nullptr);

    // A source installed by someone else after the player stays.
    auto* other = RealClock(31);
    {
        CPlaybackMouse player(path, RealClock(5));
        velk::GetGlobalTickSource() = other;
    }
    EXPECT_EQ(velk::GetGlobalTickSource().Get(), other);
    EXPECT_EQ(GlobalTime(), 31u);
}

TEST_F(PlaybackMouseTest, AListenerMayDestroyThePlayerInsideAReplayedEvent)
{
    auto* player = new CPlaybackMouse(Recording("1\n0 md 1\n0 mu 1\n"), RealClock(0));
    struct Destroyer : velk::IMouseListener
    {
        CPlaybackMouse* player = nullptr;
        void OnMouseMove(int, int) override {}
        void OnMouseButtonDown(int) override
        {
            delete player;
            player = nullptr;
        }
        void OnMouseButtonUp(int) override {}
    } destroyer;
    destroyer.player = player;
    velk::CEventBridge::GetSingletonPtr()->AddMouseListener(&destroyer);
    player->Update();
    EXPECT_EQ(destroyer.player, nullptr);
    EXPECT_EQ(heard.Take(), std::vector<std::string>{"down 1"});
}

// Recordings read as streams of numbers: what cannot be read is skipped,
// and nothing is reported (only the replayed moves log their line).
TEST_F(PlaybackMouseTest, MalformedRecordingsReplayWhatReadsAndReportNothing)
{
    struct Case
    {
        const char* name;
        bool exists;
        std::string text;
        double seedAfter;  // the generator is seeded with 99 before
        std::vector<std::string> replayed;
    };
    const Case cases[] = {
        {"missing file", false, "", 99, {}},
        {"empty file", true, "", 0, {}},
        {"letters for the seed", true, "seed\n3 md 2\n", 0, {"down 2"}},
        {"letters after the seed", true, "123abc\n3 md 2\n", 123, {"down 2"}},
        {"blanks around the seed", true, "  -77 \n", -77, {}},
        {"only the seed, no line feed", true, "41", 41, {}},
        {"bad lines among good ones",
         true,
         "7\n"
         "x1 mm 1 2\n"   // no number for the time: skipped
         "3 zz 1\n"      // unknown kind: skipped
         "3 MD 1\n"      // kinds are lower case: skipped
         "\n"            // blank: skipped
         "mm 3 1 2\n"    // the kind first: skipped
         "3 mm 1 y\n"    // letters for a coordinate: 0
         "3 md 4\n"
         "3x md 5\n"     // the time is the number it begins with
         "4 mm 9\n"      // one coordinate only: the move goes to 0, 0
         "4 mm 8 9px\n"  // a coordinate is the number it begins with
         "4 mu\n"        // no mask: 0
         "4 mu left\n",  // letters for the mask: 0
         7,
         {"move 1,0", "rel 0,0", "down 4", "down 5", "move 0,0", "rel 0,0", "move 8,9", "rel 0,0",
          "up 0", "up 0"}},
        {"carriage returns", true, "8\r\n2 mm 5 6\r\n2 mu 4\r\n9 mu\r\n", 8,
         {"move 5,6", "rel 0,0", "up 4", "up 0"}},
        {"no final line feed", true, "8\n2 mu 4", 8, {"up 4"}},
        {"binary junk", true, std::string("8\n\0\xff\x01 mm\n2 md 1\n", 16), 8, {"down 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        velk::CRandom::SetSeed(99);
        log.lines.clear();
        const std::string path = !c.exists ? dir.File("absent.txt") : Recording(c.text);
        {
            CPlaybackMouse player(path, RealClock(100));
            for (int pass = 0; pass < 16; ++pass)
                player.Update();
        }
        EXPECT_EQ(velk::CRandom::GetState(), c.seedAfter);
        const std::vector<std::string> replayed = heard.Take();
        EXPECT_EQ(replayed, c.replayed);
        const auto moves = std::count_if(replayed.begin(), replayed.end(), [](const std::string& e) {
            return e.rfind("move ", 0) == 0;
        });
        EXPECT_EQ(Errors(log), std::vector<std::string>(static_cast<std::size_t>(moves), kMoveLog));
        for (const auto& [text, level] : log.lines)
            EXPECT_EQ(text.find("[ERROR]"), std::string::npos) << text;
    }
}

TEST_F(PlaybackMouseTest, AnEmptyFileNameReplaysNothingAndFollowsRealTime)
{
    velk::CRandom::SetSeed(5);
    auto* real = RealClock(3000);
    CPlaybackMouse player("", real);
    player.Update();
    EXPECT_EQ(GlobalTime(), 3000u);
    EXPECT_EQ(velk::CRandom::GetState(), 5);
    EXPECT_TRUE(heard.events.empty());
    EXPECT_TRUE(log.lines.empty());
}

// A folder, a pipe or a sparse file of a huge declared size where the
// recording should be cannot be read: nothing replays, the seed stays, and
// the player never waits for a writer.
TEST_F(PlaybackMouseTest, ANameThatIsNoRegularFileOrTooLargeReplaysNothing)
{
    const std::string folder = dir.File("folder");
    const std::string pipe = dir.File("pipe");
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::string large = Recording("1\n0 md 1\n");
    std::filesystem::resize_file(large, CPlaybackMouse::kMaxFileBytes + 1);
    for (const std::string& name : {folder, pipe, large}) {
        velk::CRandom::SetSeed(5);
        auto* real = RealClock(3000);
        CPlaybackMouse player(name, real);
        player.Update();
        EXPECT_EQ(GlobalTime(), 3000u) << name;
        EXPECT_EQ(velk::CRandom::GetState(), 5) << name;
        EXPECT_TRUE(heard.events.empty()) << name;
    }
}

TEST(PlaybackMouseParse, ReadsEachNumberAsTheStreamDoes)
{
    using Kind = CPlaybackMouse::CPlayback::Kind;
    struct Case
    {
        const char* line;
        bool read;
        CPlaybackMouse::CPlayback event;
    };
    const Case cases[] = {
        {"15230 mm 312 200", true, {15230, Kind::kMove, 312, 200, 0}},
        {"0 mm -3 -7", true, {0, Kind::kMove, -3, -7, 0}},
        {"  5   mm  1  2  ", true, {5, Kind::kMove, 1, 2, 0}},  // empty pieces dropped
        {"5 mm 1 2 extra", true, {5, Kind::kMove, 1, 2, 0}},
        {"5 mm 1", true, {5, Kind::kMove, 0, 0, 0}},
        {"5 mm", true, {5, Kind::kMove, 0, 0, 0}},
        {"5 mm x 2", true, {5, Kind::kMove, 0, 2, 0}},
        {"5 mm 1.5 2e3", true, {5, Kind::kMove, 1, 2, 0}},
        {"4294967295 md 16", true, {4294967295u, Kind::kButtonDown, 0, 0, 16}},
        {"9 mu 8", true, {9, Kind::kButtonUp, 0, 0, 8}},
        {"9 mu", true, {9, Kind::kButtonUp, 0, 0, 0}},
        {"9 mu 8x", true, {9, Kind::kButtonUp, 0, 0, 8}},
        {"+5 md 1", true, {5, Kind::kButtonDown, 0, 0, 1}},
        {"5x md 1", true, {5, Kind::kButtonDown, 0, 0, 1}},
        {"5 md 1.5", true, {5, Kind::kButtonDown, 0, 0, 1}},
        {"4294967296 md 1", false, {}},  // beyond 32 bits: no number of the time's type
        {"x5 md 1", false, {}},
        {"5 MD 1", false, {}},
        {"5 mdx 1", false, {}},
        {"5\tmd 1", false, {}},  // a tab does not separate: the kind is "1"
        {"5", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        CPlaybackMouse::CPlayback event;
        event.time = 77;
        event.x = event.y = 55;  // must not leak into a read event
        ASSERT_EQ(CPlaybackMouse::ParseLine(c.line, event), c.read);
        if (!c.read) {
            EXPECT_EQ(event.time, 77u);
            EXPECT_EQ(event.x, 55);
            continue;
        }
        EXPECT_EQ(event.time, c.event.time);
        EXPECT_EQ(event.kind, c.event.kind);
        EXPECT_EQ(event.x, c.event.x);
        EXPECT_EQ(event.y, c.event.y);
        EXPECT_EQ(event.mask, c.event.mask);
    }
}

}  // namespace
