#include "velk/platform/recordmouse.h"

#include <cstdint>
#include <ctime>
#include <string>

#include <gtest/gtest.h>

#include "support/child_run.h"
#include "support/fake_clock.h"
#include "support/log_recorder.h"
#include "support/temp_dir.h"
#include "velk/utils/eventbridge/eventbridge.h"
#include "velk/utils/random/random.h"

namespace {

using velk::testing::ReadFile;

velk::CEventBridge& Bridge()
{
    return *velk::CEventBridge::GetSingletonPtr();
}

TEST(RecordMouse, WritesTheSeedAndEveryBridgeEventWithItsClockTime)
{
    velk::testing::TempDir dir;
    const std::string path = dir.File("input.txt");
    // Text already in the file shows that the recorder replaces it instead of appending to it.
    ASSERT_TRUE(velk::testing::WriteFile(path, "old content that must go\n"));
    velk::testing::ScopedFakeClock clock(15230);

    // The seed comes from the real time, which the fake clock does not steer, so it can only be
    // bounded by a reading on each side.
    const auto before = static_cast<std::int32_t>(std::time(nullptr));
    {
        velk::CRecordMouse recorder(path);
        const auto after = static_cast<std::int32_t>(std::time(nullptr));
        const std::string seedLine = ReadFile(path);
        ASSERT_FALSE(seedLine.empty());
        const std::int32_t seed = std::stoi(seedLine);
        EXPECT_GE(seed, before);
        EXPECT_LE(seed, after);
        EXPECT_EQ(seedLine, std::to_string(seed) + "\n");
        EXPECT_EQ(velk::CRandom::GetState(), seed);

        Bridge().FireMouseMove(312, 200, 5, -3);
        clock.Advance(160);
        Bridge().FireMouseButtonDown(1);
        // The last two arguments never reach the file, and negative positions are written with
        // their sign.
        Bridge().FireMouseMove(-4, -9, 0, 0);
        clock.Advance(82);
        Bridge().FireMouseButtonUp(16);
        recorder.Update();
        // Every line is on disk as soon as its event has been delivered.
        EXPECT_EQ(ReadFile(path), seedLine +
                                      "15230 mm 312 200\n"
                                      "15390 md 1\n"
                                      "15390 mm -4 -9\n"
                                      "15472 mu 16\n");
    }
    const std::string finished = ReadFile(path);
    Bridge().FireMouseButtonDown(4);  // the recorder has gone
    EXPECT_EQ(ReadFile(path), finished);
}

TEST(RecordMouse, AFileThatCannotBeWrittenLosesItsLinesSilently)
{
    velk::testing::TempDir dir;
    velk::testing::LogRecorder log;
    const std::string path = dir.File("no/such/folder/input.txt");
    {
        velk::CRecordMouse recorder(path);
        Bridge().FireMouseMove(1, 2, 0, 0);
        Bridge().FireMouseButtonDown(1);
    }
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(ReadFile(path), "");
}

// The child's files may grow to 40 bytes: the seed line and a move fit, the
// next move does not and is lost whole, a shorter click still fits. With
// the signal of a write past the limit at its default action, a recorder
// that let the write through would end the child ("signal 25").
TEST(RecordMouse, AnEventPastTheFileSizeLimitIsLostWholeAndRecordingGoesOn)
{
    velk::testing::TempDir dir;
    const std::string path = dir.File("input.txt");
    velk::testing::ScopedFakeClock clock(15230);
    EXPECT_EQ(velk::testing::RunInChild(
                  [&path] {
                      velk::CRecordMouse recorder(path);
                      Bridge().FireMouseMove(312, 200, 0, 0);
                      Bridge().FireMouseMove(313, 201, 0, 0);
                      Bridge().FireMouseButtonDown(1);
                      return true;
                  },
                  {40, 5000}),
              "true");
    const std::string text = ReadFile(path);
    const std::size_t seedEnd = text.find('\n');
    ASSERT_NE(seedEnd, std::string::npos) << text;
    ASSERT_LE(seedEnd + 1 + 17 + 11, 40u) << text;
    EXPECT_EQ(text.substr(seedEnd + 1), "15230 mm 312 200\n15230 md 1\n");
}

}  // namespace
