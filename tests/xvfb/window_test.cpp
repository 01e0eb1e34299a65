// The program with its real video driver on an X server (the tests run
// under xvfb-run): it opens its window with the caption of its start-up
// script, shows what its screen task drew, and ends cleanly when the window
// is closed the way a window manager closes it.
#include <SDL.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/game_folder.h"
#include "support/temp_dir.h"
#include "velk/console/application.h"
#include "velk/console/applicationfactory.h"
#include "velk/console/console.h"
#include "velk/gfx/sprite/sprite.h"
#include "velk/gfx/sprite/spritefactory.h"
#include "velk/tasks/taskfactory.h"
#include "xvfb/xserver.h"

namespace {

using Clock = std::chrono::steady_clock;
using velk::testing::XServer;
constexpr std::chrono::seconds kPatience(20);

// Shows "picture.bmp" of its working folder at (100, 80) while it runs;
// once the picture is on screen it asks for a window of 1024 x 700.
class CPictureTask : public velk::CTask
{
public:
    bool Init() override
    {
        mSprite = velk::CSpriteFactory::GetSingletonPtr()->LoadSprite("picture.bmp");
        mSprite->SetPosition(100, 80);
        return true;
    }
    void Update() override
    {
        if (mResized || mSprite->MustDraw())
            return;
        mResized = true;
        velk::CApplicationFactory::GetSingletonPtr()->GetConsole()->Execute(
            "window::Resize(1024, 700)", false);
    }
    void Exit() override
    {
        delete mSprite;
        mSprite = nullptr;
    }

private:
    velk::CSprite* mSprite = nullptr;  // owned
    bool mResized = false;
};

const velk::CTaskTypeRegistration<CPictureTask> gPictureTaskType("xvfb_picture");

// A child process running body in folder with SDL's X11 video driver, or
// with none named when driver is null, as a player starts the game.
class Program
{
public:
    Program(const std::string& folder, const std::function<int()>& body,
            const char* driver = "x11")
        : mFolder(folder)
    {
        std::fflush(nullptr);  // nothing buffered is written twice
        mPid = fork();
        if (mPid == 0) {
            if (driver != nullptr)
                setenv("SDL_VIDEODRIVER", driver, 1);
            else
                unsetenv("SDL_VIDEODRIVER");
            if (chdir(folder.c_str()) != 0)
                _exit(127);
            // A full exit, so the sanitizers check the child's end too.
            std::exit(body());
        }
    }
    ~Program()
    {
        if (mPid > 0 && !mEnded) {
            kill(mPid, SIGKILL);
            waitpid(mPid, nullptr, 0);
        }
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool Started() const { return mPid > 0; }
    std::string Log() const { return velk::testing::ReadFile(mFolder + "/log.txt"); }

    // Whether it has ended; ExitCode then tells how (-1: not by exiting).
    bool Ended()
    {
        int status = 0;
        if (!mEnded && waitpid(mPid, &status, WNOHANG) == mPid) {
            mEnded = true;
            mExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        return mEnded;
    }
    int ExitCode() const { return mExitCode; }

private:
    std::string mFolder;
    pid_t mPid = -1;
    bool mEnded = false;
    int mExitCode = -1;
};

// A start-up script that opens a window with the window task's start-up
// parameters windowParameters, pumps events and draws, then runs more.
std::string ScreenScript(const std::string& windowParameters, const std::string& more)
{
    return "taskload(\"sdl\")\n"
           "starttask(\"window\", \"window\", 1000, " + windowParameters + ")\n"
           "starttask(\"event\", \"event\", 1)\n"
           "starttask(\"gfx\", \"gfx\", 10000)\n" + more;
}

// Runs the installed executable.
int RunMurrak()
{
    execl(MURRAK_EXECUTABLE, MURRAK_EXECUTABLE, static_cast<char*>(nullptr));
    return 127;
}

// Runs the engine's entry in this process, where the picture task exists.
int RunEngine()
{
    return SDL_main(0, nullptr);
}

class WindowTest : public ::testing::Test
{
protected:
    // Waits until the program shows a window titled caption and its screen
    // task has taken a video surface (of that height, when given): a close
    // request that comes while SDL is still setting the video mode is lost.
    // 0 when it does not.
    XServer::WindowId WaitForWindow(Program& program, const std::string& caption,
                                    const std::string& height = "")
    {
        for (auto deadline = Clock::now() + kPatience; Clock::now() < deadline; x.Wait()) {
            if (program.Ended()) {
                ADD_FAILURE() << "the program ended early:\n" << program.Log();
                return 0;
            }
            const XServer::WindowId window = x.FindNamed(caption);
            if (window != 0 && x.IsShown(window) &&
                program.Log().find("myHeight = " + height) != std::string::npos)
                return window;
        }
        ADD_FAILURE() << "no window titled " << caption << ":\n" << program.Log();
        return 0;
    }

    // Closes the window and waits for the program to end; its log must hold
    // no error but errors (and the reports of missing game data when
    // withoutData).
    void Close(Program& program, XServer::WindowId window, bool withoutData = false,
               const std::string& errors = "")
    {
        x.RequestClose(window);
        for (auto deadline = Clock::now() + kPatience; !program.Ended() && Clock::now() < deadline;)
            x.Wait();
        ASSERT_TRUE(program.Ended()) << "the program did not end on a window close";
        EXPECT_EQ(program.ExitCode(), 0);
        const std::string log = program.Log();
        EXPECT_NE(log.find("Using driver: x11"), std::string::npos) << log;
        EXPECT_EQ(velk::testing::ErrorLines(log, withoutData), errors) << log;
    }

    // The window is width x height on the X server.
    void ExpectSize(XServer::WindowId window, int width, int height) const
    {
        int shownWidth = 0;
        int shownHeight = 0;
        ASSERT_TRUE(x.GetSize(window, &shownWidth, &shownHeight));
        EXPECT_EQ(shownWidth, width);
        EXPECT_EQ(shownHeight, height);
    }

    void SetUp() override { ASSERT_TRUE(x.Connected()) << "no X server: run under xvfb-run"; }

    XServer x;
    velk::testing::TempDir dir;
};

// With the X11 driver named, and with none named: the program tries the
// display drivers itself then, and finds the X server.
TEST_F(WindowTest, TheGameOpensItsWindowAndEndsWhenItIsClosed)
{
    const std::string script =
        velk::testing::ReadFile(std::string(VELK_GAME_DIR) + "/autoexec.txt");
    ASSERT_TRUE(velk::testing::WriteFile(dir.File("autoexec.txt"), script));
    const bool withData = velk::testing::LinkGameData(VELK_GAME_DIR, dir.Path());
    for (const char* driver : {"x11", static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(driver != nullptr ? driver : "no driver named");
        Program program(dir.Path(), RunMurrak, driver);
        ASSERT_TRUE(program.Started());

        const XServer::WindowId window = WaitForWindow(program, "murrak");
        ASSERT_NE(window, 0u);
        ExpectSize(window, 800, 600);
        Close(program, window, !withData);
        EXPECT_EQ(x.FindNamed("murrak"), 0u);
    }
}

// A player's way through: the title and the help screen clicked away, the
// game played until it makes its first sound, then the window closed.
TEST_F(WindowTest, TheGameIsPlayedThroughItsScreensAndEndsWhenItIsClosed)
{
    const std::string script =
        velk::testing::ReadFile(std::string(VELK_GAME_DIR) + "/autoexec.txt");
    ASSERT_TRUE(velk::testing::WriteFile(dir.File("autoexec.txt"), script));
    if (!velk::testing::LinkGameData(VELK_GAME_DIR, dir.Path()))
        GTEST_SKIP() << "no game data";
    Program program(dir.Path(), RunMurrak);
    ASSERT_TRUE(program.Started());
    const XServer::WindowId window = WaitForWindow(program, "murrak");
    ASSERT_NE(window, 0u);

    x.Click(window, 400, 300);  // title to help
    x.Click(window, 400, 300);  // help to the game
    const std::string sound = "CSDLMixerEffectData( data/sfx/";
    bool played = false;
    for (auto deadline = Clock::now() + kPatience; !played && Clock::now() < deadline; x.Wait())
        played = program.Log().find(sound) != std::string::npos;
    ASSERT_TRUE(played) << "the game made no sound:\n" << program.Log();
    Close(program, window);
}

// The developer console's input line typed through the X server, 10,000
// characters at 650 a second (a quick typist's pace): long enough that a
// program falling behind its input loses keys (when each key cost time in
// proportion to the line, from about 7000 characters on). The line that
// runs on return is the line that was typed.
TEST_F(WindowTest, ALongLineTypedIntoTheConsoleRunsWhole)
{
    const std::string script =
        velk::testing::ReadFile(std::string(VELK_GAME_DIR) + "/autoexec.txt");
    ASSERT_TRUE(velk::testing::WriteFile(dir.File("autoexec.txt"),
                                         script + "\ndebug::ToggleConsole()\n"));
    const bool withData = velk::testing::LinkGameData(VELK_GAME_DIR, dir.Path());
    Program program(dir.Path(), RunMurrak);
    ASSERT_TRUE(program.Started());
    const XServer::WindowId window = WaitForWindow(program, "murrak");
    ASSERT_NE(window, 0u);

    // The console window stands at {10, 10, 400, 200}; its input line is
    // the bottom 20 rows inside its frame. A click there gives it the focus.
    x.Click(window, 100, 198);
    std::string line;
    for (int i = 0; i < 2500; ++i)
        line += "x=1;";
    ASSERT_TRUE(x.Type(window, line, 650)) << "the X server cannot type";
    ASSERT_TRUE(x.PressKey(window, "Return"));

    // The console writes the line to the log (after the log's mark of a
    // normal line) before it runs it.
    const std::string mark = "( ) ";
    const auto ran = [&program, &mark] {
        std::istringstream lines(program.Log());
        std::string last;
        for (std::string logged; std::getline(lines, logged);)
            if (logged.compare(0, mark.size() + 4, mark + "x=1;") == 0)
                last = logged.substr(mark.size());
        return last;
    };
    for (auto deadline = Clock::now() + kPatience; ran().empty() && Clock::now() < deadline;)
        x.Wait();
    const std::string typed = ran();
    EXPECT_EQ(typed.size(), line.size());
    EXPECT_TRUE(typed == line) << "the line that ran differs from the typed line";
    Close(program, window, !withData);
}

// Sizes past what the X server takes (sides of 65535 pixels, rows of 65535
// bytes: 16383 pixels of 4 bytes) are refused with an error line; the
// window keeps its size and the program runs on until it is closed.
TEST_F(WindowTest, SizesTheDisplayCannotTakeAreRefusedAndTheWindowStays)
{
    ASSERT_TRUE(velk::testing::WriteFile(
        dir.File("autoexec.txt"), ScreenScript("320, 240, 0, 0, 0, \"refused\"",
                                               "window::Resize(16384, 100)\n"
                                               "window::Resize(100, 65536)\n")));
    Program program(dir.Path(), RunEngine);
    ASSERT_TRUE(program.Started());
    const XServer::WindowId window = WaitForWindow(program, "refused", "240");
    ASSERT_NE(window, 0u);
    ExpectSize(window, 320, 240);
    const std::string refused = "<!> [ERROR] CTaskWindowSDL: the display cannot take a window of ";
    const std::string limits =
        " at 32 bits per pixel (at most 65535 pixels a side and 65535 bytes a row); the window "
        "stays as it was\n";
    Close(program, window, false,
          refused + "16384 x 100" + limits + refused + "100 x 65536" + limits);
}

// Writes a w x h BMP of one colour (0xRRGGBB).
void WriteBmp(const std::string& path, int w, int h, std::uint32_t color)
{
    SDL_Surface* image = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    ASSERT_NE(image, nullptr);
    SDL_FillRect(image, nullptr, color);
    ASSERT_EQ(SDL_SaveBMP(image, path.c_str()), 0);
    SDL_FreeSurface(image);
}

// The picture, drawn on a small window that is then resized: the full
// repaint after the resize shows it on the larger one.
TEST_F(WindowTest, TheWindowShowsWhatTheScreenTaskDrew)
{
    constexpr int kWidth = 1024;
    constexpr int kHeight = 700;
    constexpr std::uint32_t kGreen = 0x00C864;
    WriteBmp(dir.File("picture.bmp"), 40, 30, kGreen);
    WriteBmp(dir.File("icon.bmp"), 32, 32, 0xFF8000);
    ASSERT_TRUE(velk::testing::WriteFile(
        dir.File("autoexec.txt"),
        ScreenScript("320, 240, 0, 0, 0, \"picture\", \"icon.bmp\"",
                     "starttask(\"xvfb_picture\", \"picture\", 50)\n")));
    Program program(dir.Path(), RunEngine);
    ASSERT_TRUE(program.Started());
    const XServer::WindowId window = WaitForWindow(program, "picture", "700");
    ASSERT_NE(window, 0u);
    ExpectSize(window, kWidth, kHeight);

    // The picture, and nothing else, once the first frame is up.
    const std::size_t size = static_cast<std::size_t>(kWidth) * kHeight;
    std::vector<std::uint32_t> pixels;
    for (auto deadline = Clock::now() + kPatience; Clock::now() < deadline; x.Wait()) {
        pixels = x.GetPixels(window, kWidth, kHeight);
        if (pixels.size() == size && pixels[85 * kWidth + 105] == kGreen)
            break;
    }
    ASSERT_EQ(pixels.size(), size);
    int green = 0;
    int black = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const std::uint32_t pixel = pixels[static_cast<std::size_t>(y) * kWidth + x];
            const bool inside = x >= 100 && x < 140 && y >= 80 && y < 110;
            green += inside && pixel == kGreen;
            black += !inside && pixel == 0;
        }
    EXPECT_EQ(green, 40 * 30);
    EXPECT_EQ(black, kWidth * kHeight - 40 * 30);
    Close(program, window);
}

}  // namespace
