// The built-in self-tests run by the real program in a copy of the game's
// own folder, the way a developer runs them: the game's start-up script
// with a "starttask" of "unittest" added.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/game_folder.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace {

struct Case
{
    const char* name;
    const char* lines;  // after the game's script
};

// The game folder holds no "temp/": the run makes it for the tests' files.
// During a mouse playback the global clock stands still between events
// (here until 60 s, the first one), and the run ends all the same.
TEST(SelfTestRunInTheGameFolder, EveryTestPassesAndNothingIsReported)
{
    const Case cases[] = {
        {"plain", "starttask(\"unittest\")\nquit()\n"},
        {"during a mouse playback",
         "debug::PlaybackInput(\"playback.txt\")\nstarttask(\"unittest\")\nquit()\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        velk::testing::TempDir dir;
        const std::string game = velk::testing::CopyGameFolder(VELK_GAME_DIR, dir.Path());
        ASSERT_TRUE(velk::testing::AppendToStartUpScript(game, c.lines));
        ASSERT_FALSE(std::filesystem::exists(game + "/temp"));
        ASSERT_TRUE(velk::testing::WriteFile(game + "/playback.txt", "17\n60000 md 1\n"));
        velk::testing::ProgramRun run;
        run.folder = game;
        run.timeoutMs = 60000;
        const velk::testing::ProgramResult result = velk::testing::RunProgram(MURRAK_EXECUTABLE, run);
        ASSERT_TRUE(result.exited && result.exitStatus == 0) << result.Describe();
        EXPECT_NE(result.log.find("( ) All tests OK\n"), std::string::npos) << result.log;
        EXPECT_EQ(result.log.find("FAILED!"), std::string::npos) << result.log;
        EXPECT_EQ(velk::testing::ErrorLines(result.log, false), "") << result.log;
        EXPECT_TRUE(std::filesystem::is_directory(game + "/temp"));
        EXPECT_TRUE(std::filesystem::exists(game + "/temp/test_xml.xml"));
        EXPECT_TRUE(std::filesystem::exists(game + "/temp/signal_test.xml"));
        EXPECT_TRUE(std::filesystem::exists(game + "/temp/textsprite.xml"));
    }
}

}  // namespace
