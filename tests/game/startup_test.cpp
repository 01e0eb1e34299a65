// The executable started in a folder of its own with a start-up script.
#include <sys/wait.h>
#include <unistd.h>

#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "support/game_folder.h"
#include "support/temp_dir.h"

namespace {

// Runs the program in folder and returns its exit code, or -1 when it did
// not exit normally.
int RunProgramIn(const std::string& folder)
{
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(folder.c_str()) == 0)
            execl(MURRAK_EXECUTABLE, MURRAK_EXECUTABLE, static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

const char kRule[] = "\\( \\) -{62}\n";
const std::string kHeader = std::string(kRule) +
                            "\\( \\) New log created on \\w{3},\\w{3} \\d{2},\\d{2}:\\d{2} [AP]M\n"
                            "\\( \\) Using Velk version 0\\.23\n"
                            "\\( \\) Build in Unknown compiler at \\w{3} [ \\d]\\d \\d{4} "
                            "\\d{2}:\\d{2}:\\d{2}\n" +
                            kRule +
                            // The built-in self-tests register before the entry runs.
                            "(?:\\( \\) Registered test: \\w+\n)+";

TEST(Startup, RunsTheScriptAndLeavesTheLog)
{
    struct Case
    {
        const char* name;
        const char* script;  // null: no script at all
        std::string logAfterHeader;  // a regular expression
    };
    // The game's script opens the window (on the dummy video driver here)
    // and starts its tasks; the quit after it ends the run after one pass.
    // Its errors are checked apart (below).
    const std::string gameScript =
        velk::testing::ReadFile(std::string(VELK_GAME_DIR) + "/autoexec.txt");
    ASSERT_FALSE(gameScript.empty());
    const std::string gameScriptAndQuit = gameScript + "\nquit()\n";
    // The developer console open at the end: the ui task takes its window
    // down with the desktop before the debug task goes.
    const std::string gameScriptWithConsole = gameScript + "\ndebug::ToggleConsole()\nquit()\n";
    // The window stopped under the running screen task.
    const std::string gameScriptWithoutWindow = gameScript + "\nstoptask(\"window\")\nquit()\n";
    const Case cases[] = {
        {"quit", "quit()\n", ""},
        {"no script", nullptr, ""},
        // The default depth 0 is one SDL cannot check: the two "bpp" lines
        // follow.
        {"the game's script", gameScriptAndQuit.c_str(),
         "[\\s\\S]*\\( \\)   Using driver: dummy\n[\\s\\S]*"
         "\\( \\) New window created succesfully\n[\\s\\S]*"
         "<!> Error the screen mode is not available with the bpp 0\n"
         "<!> Using bpp 0\n[\\s\\S]*"},
        {"the game's script with the console open", gameScriptWithConsole.c_str(),
         "[\\s\\S]*\\( \\) New window created succesfully\n[\\s\\S]*"},
        {"the game's script with the window stopped", gameScriptWithoutWindow.c_str(),
         "[\\s\\S]*\\( \\) New window created succesfully\n[\\s\\S]*"},
        // The self-tests run during start-up, on the real clock.
        {"the self-tests", "starttask(\"unittest\")\n",
         "\\( \\) Velk tester\\.\\.\\.\n[\\s\\S]*\\( \\) All tests OK\n\\( \\) \n"},
        {"unknown task types",
         "starttask(nosuchtype)\r\nstarttask(\"other\", x, 5)",
         "\\( \\) \\[ERROR\\] Trying to start a task nosuchtype that doesn't exist\\.\n"
         "\\( \\) \\[ERROR\\] Trying to start a task other that doesn't exist\\.\n"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        velk::testing::TempDir dir;
        if (test.script != nullptr) {
            ASSERT_TRUE(velk::testing::WriteFile(dir.File("autoexec.txt"), test.script));
        }
        const bool gameScript = test.script == gameScriptAndQuit.c_str() ||
                                test.script == gameScriptWithConsole.c_str() ||
                                test.script == gameScriptWithoutWindow.c_str();
        const bool withData = gameScript && velk::testing::LinkGameData(VELK_GAME_DIR, dir.Path());
        EXPECT_EQ(RunProgramIn(dir.Path()), 0);
        const std::string log = velk::testing::ReadFile(dir.File("log.txt"));
        EXPECT_TRUE(std::regex_match(log, std::regex(kHeader + test.logAfterHeader))) << log;
        if (gameScript) {
            EXPECT_EQ(velk::testing::ErrorLines(log, !withData), "") << log;
        }
    }
}

}  // namespace
