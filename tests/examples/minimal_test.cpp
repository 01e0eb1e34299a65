// The smallest game of examples/minimal: built by the suite, it runs headless
// in a copy of its folder and ends by itself.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/game_folder.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace {

const std::string kExample = std::string(VELK_SOURCE_DIR) + "/examples/minimal";

TEST(MinimalGame, RunsHeadlessUntilTheBallHasFallenOut)
{
    velk::testing::TempDir dir;
    const std::string folder = velk::testing::CopyGameFolder(kExample, dir.Path());
    velk::testing::ProgramRun run;
    run.folder = folder;
    run.environment = {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}};

    const velk::testing::ProgramResult result = velk::testing::RunProgram(JUGGLE_EXECUTABLE, run);

    EXPECT_TRUE(result.exited && result.exitStatus == 0) << result.Describe();
    EXPECT_FALSE(result.HasSanitizerReport()) << result.Describe();
    // Nobody clicks: the ball falls out of the window and the game says so.
    EXPECT_NE(result.log.find("Game over after 0 kicks\n"), std::string::npos) << result.log;
    // Its sprite file and image loaded.
    EXPECT_EQ(velk::testing::ErrorLines(result.log, false), "");
}

}  // namespace
