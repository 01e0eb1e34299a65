// The real program always ends: run headless in a folder of its own with the
// game's data, it ends within seconds of SIGTERM or SIGINT whatever its tasks
// are doing (exit status 0, nothing from the sanitizer build), and without a
// usable display it ends by itself with a failure status.
#include <signal.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/game_folder.h"
#include "support/param_name.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace {

using Environment = std::vector<std::pair<std::string, std::string>>;

const Environment kHeadless = {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}};

std::string GameScript()
{
    return velk::testing::ReadFile(std::string(VELK_GAME_DIR) + "/autoexec.txt");
}

// Runs script in a fresh folder with the game's data linked in.
class RunInGameFolder
{
public:
    RunInGameFolder(const std::string& script, const Environment& environment)
    {
        EXPECT_TRUE(velk::testing::WriteFile(dir.File("autoexec.txt"), script));
        withData = velk::testing::LinkGameData(VELK_GAME_DIR, dir.Path());
        run.folder = dir.Path();
        run.environment = environment;
    }

    velk::testing::ProgramResult Start() const
    {
        return velk::testing::RunProgram(MURRAK_EXECUTABLE, run);
    }

    velk::testing::TempDir dir;
    velk::testing::ProgramRun run;
    bool withData = false;
};

struct SignalCase
{
    const char* name;
    std::string script;
    int signal;
    Environment environment = kHeadless;
};

void PrintTo(const SignalCase& test, std::ostream* out)
{
    *out << test.name;
}

class SignalTest : public ::testing::TestWithParam<SignalCase>
{
};

TEST_P(SignalTest, EndsTheRunAtTheEndOfThePass)
{
    const SignalCase& test = GetParam();
    ASSERT_FALSE(test.script.empty());
    RunInGameFolder folder(test.script, test.environment);
    folder.run.signalAfterMs = 3000;
    folder.run.signal = test.signal;
    folder.run.timeoutMs = 8000;
    const velk::testing::ProgramResult result = folder.Start();

    EXPECT_TRUE(result.exited && result.exitStatus == 0) << result.Describe();
    EXPECT_FALSE(result.HasSanitizerReport()) << result.output;
    EXPECT_NE(result.log.find("Using Velk version"), std::string::npos) << result.log;
    EXPECT_EQ(velk::testing::ErrorLines(result.log, !folder.withData), "") << result.log;
}

std::vector<SignalCase> SignalCases()
{
    const std::string game = GameScript();
    // Nothing reads SDL's quit event once the event task is gone.
    const std::string withoutEvents = game + "\nstoptask(\"event\")\n";
    // A task that runs every pass, and no window at all.
    const std::string windowless = "starttask(\"keyboard\", \"keyboard\", 2)\n";
    // Two screen tasks share the graphics; the first to stop leaves them
    // to the other.
    const std::string twoScreens = game + "\nstarttask(\"gfx\", \"gfx2\", 10001)\n";
    return {
        {"GameScriptTerm", game, SIGTERM},
        {"GameScriptInterrupt", game, SIGINT},
        {"WithoutEventTaskTerm", withoutEvents, SIGTERM},
        {"WithoutEventTaskInterrupt", withoutEvents, SIGINT},
        {"WindowlessTaskTerm", windowless, SIGTERM},
        {"WindowlessTaskInterrupt", windowless, SIGINT},
        {"SecondScreenTaskTerm", twoScreens, SIGTERM},
        // The terminal the program was started from closing.
        {"GameScriptHangUp", game, SIGHUP},
        // A text-mode video driver is used when it is named.
        {"TextModeDriverNamedTerm",
         game,
         SIGTERM,
         {{"SDL_VIDEODRIVER", "caca"}, {"TERM", "xterm"}, {"SDL_AUDIODRIVER", "dummy"}}},
    };
}

INSTANTIATE_TEST_SUITE_P(Ending, SignalTest, ::testing::ValuesIn(SignalCases()),
                         velk::testing::ParamName());

struct DisplayCase
{
    const char* name;
    Environment environment;
    std::vector<std::string> removedEnvironment = {};
};

void PrintTo(const DisplayCase& test, std::ostream* out)
{
    *out << test.name;
}

class NoDisplayTest : public ::testing::TestWithParam<DisplayCase>
{
};

// The video start fails: the program ends after its first pass, with its
// teardown, instead of running on without a window.
TEST_P(NoDisplayTest, EndsByItselfWithAFailureStatus)
{
    RunInGameFolder folder(GameScript(), GetParam().environment);
    folder.run.removedEnvironment = GetParam().removedEnvironment;
    folder.run.timeoutMs = 8000;
    const velk::testing::ProgramResult result = folder.Start();

    EXPECT_TRUE(result.exited && result.exitStatus == 1) << result.Describe();
    EXPECT_FALSE(result.HasSanitizerReport()) << result.output;
    EXPECT_NE(result.log.find("Error on initialing video or timer.\n"), std::string::npos)
        << result.log;
    EXPECT_NE(result.log.find("Exiting on error \n"), std::string::npos) << result.log;
}

INSTANTIATE_TEST_SUITE_P(
    Ending, NoDisplayTest,
    ::testing::Values(
        DisplayCase{"UnknownVideoDriver",
                    {{"SDL_VIDEODRIVER", "nosuch"}, {"SDL_AUDIODRIVER", "dummy"}}},
        DisplayCase{"X11WithoutDisplay",
                    {{"SDL_VIDEODRIVER", "x11"}, {"DISPLAY", ""}, {"SDL_AUDIODRIVER", "dummy"}}},
        DisplayCase{"X11WithAWrongDisplay",
                    {{"SDL_VIDEODRIVER", "x11"},
                     {"DISPLAY", ":7713"},
                     {"SDL_AUDIODRIVER", "dummy"}}},
        // No driver named and no display (nor a framebuffer): SDL by itself
        // would take its text-mode driver, which without a terminal ends
        // the process inside SDL_Init and with one draws the game into it,
        // windowless, for good.
        DisplayCase{"NoDisplayAndNoTerminal",
                    {{"SDL_FBDEV", "/nonexistent/fb0"}, {"SDL_AUDIODRIVER", "dummy"}},
                    {"SDL_VIDEODRIVER", "DISPLAY", "TERM"}},
        DisplayCase{"NoDisplayInATerminal",
                    {{"SDL_FBDEV", "/nonexistent/fb0"},
                     {"TERM", "xterm"},
                     {"SDL_AUDIODRIVER", "dummy"}},
                    {"SDL_VIDEODRIVER", "DISPLAY"}}),
    velk::testing::ParamName());

}  // namespace
