/*
 * Checks the SDL window task from start-up parameters to shutdown, using SDL's real video surface,
 * the recorded log and the event bridge. A test passes numbers and strings to Init through Start,
 * or runs console lines such as Resize through Run, then compares the task's own values with what
 * SDL reports. Size changes travel over the bridge, where the window task must act before other
 * listeners, so a witness notes the surface it finds at that moment. Kernel, bridge, screen layer
 * and environment variables are shared by the process, so tests that change them have to put them
 * back or delete them.
 */
#include "velk/platform/sdl/taskwindowsdl.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "support/log_recorder.h"
#include "support/temp_dir.h"
#include "velk/console/console.h"
#include "velk/console/consoleargs.h"
#include "velk/gfx/factory/gfxfactory.h"
#include "velk/gfx/sprite/screenlayer.h"
#include "velk/tasks/kernel.h"
#include "velk/utils/eventbridge/eventbridge.h"
#include "velk/utils/rect/rect.h"

namespace {

using Lines = std::vector<std::pair<std::string, int>>;
using Arg = std::variant<double, std::string>;

velk::CEventBridge& Bridge()
{
    return *velk::CEventBridge::GetSingletonPtr();
}

// The window's title and icon title as "title|icon".
std::string Caption()
{
    char* title = nullptr;
    char* icon = nullptr;
    // SDL hands back pointers to its own strings, which may be null when no caption is set; the
    // text is copied and null becomes empty.
    SDL_WM_GetCaption(&title, &icon);
    return std::string(title != nullptr ? title : "") + "|" + (icon != nullptr ? icon : "");
}

velk::CConsoleArgs MakeArgs(const std::vector<Arg>& values)
{
    velk::CConsoleArgs args;
    for (const Arg& value : values) {
        // Keeps the kind of each value, since the task treats a number and a string in the same
        // position differently.
        if (std::holds_alternative<double>(value))
            args.AddNumber(std::get<double>(value));
        else
            args.AddString(std::get<std::string>(value));
    }
    return args;
}

// The lines of the log from the first with the text on, at most count.
Lines LinesFrom(const velk::testing::LogRecorder& log, const std::string& first, std::size_t count)
{
    Lines found;
    for (const auto& line : log.lines) {
        // Skips lines only until the first match; after that found is no longer empty and lines
        // are taken whatever their text. If the text does not occur, the result is empty and the
        // caller's comparison fails.
        if (found.empty() && line.first != first)
            continue;
        if (found.size() < count)
            found.push_back(line);
    }
    return found;
}

// Sees every resize after the window task's handler; notes the size it is
// given and the size of the video surface at that moment.
struct ResizeWitness : velk::IWindowListener
{
    // A witness made before the window opens also hears the resize of the opening; one made
    // afterwards starts with the next.
    ResizeWitness() { Bridge().AddWindowListener(this); }
    void OnResize(int w, int h) override
    {
        const SDL_Surface* video = SDL_GetVideoSurface();
        seen.push_back(std::to_string(w) + "x" + std::to_string(h) + " video " +
                       (video != nullptr ? std::to_string(video->w) + "x" + std::to_string(video->h)
                                         : "none"));
    }
    void OnFocus(bool) override {}

    std::vector<std::string> seen;
};

// Each test has its own window task, shut down (with SDL) afterwards.
class TaskWindowSDLTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Also runs after tests that have called Exit themselves, so a second Exit has to be
        // harmless. The task must not be null here; tests that drop their task put a new one in
        // its place.
        task->Exit();
        task.reset();
        velk::CScreenLayer::Delete();
    }

    void Start(const std::vector<Arg>& values)
    {
        const velk::CConsoleArgs args = MakeArgs(values);
        // The result is false even for starts that fail to get a window, so success has to be read
        // from GetScreen or the log.
        EXPECT_FALSE(task->Init(args));
    }

    // The result of a line run in the window's console.
    std::string Run(const std::string& line) { return task->GetConsole()->Execute(line, false); }

    // Declared before the task, so it is recording when the task is built and is destroyed after
    // it.
    velk::testing::LogRecorder log;
    std::unique_ptr<velk::CTaskWindowSDL> task = std::make_unique<velk::CTaskWindowSDL>();
};

TEST_F(TaskWindowSDLTest, OpensTheWindowTheStartUpParametersDescribe)
{
    // The list is read by position: width, height, depth, full screen, resizable, caption, icon
    // file, frame. Positions left out take their defaults, as the shorter lists show.
    struct Case
    {
        const char* name;
        bool withList;
        std::vector<Arg> args;
        int w, h;
        Uint32 flags;
        bool fullscreen;
        const char* caption;
        int bitsPerPixel;  // 0: whatever the display offers
    };
    const Uint32 any = SDL_ANYFORMAT;
    const Uint32 resizable = SDL_RESIZABLE;
    // SDL_ANYFORMAT goes with depth 0 in a window, and full screen clears the flags altogether. In
    // the last row "wide" is no number, so the width stays 640; 500.9 is cut to 500; "deep" leaves
    // the depth at 0; 0.4 is cut to 0, so the window is not resizable; and 7.0 is no string, so
    // the default caption stays.
    const Case cases[] = {
        {"no list", false, {}, 640, 480, resizable | any, false, "SDL Window", 0},
        {"empty list", true, {}, 640, 480, resizable | any, false, "SDL Window", 0},
        {"the game's", true, {800.0, 600.0, 0.0, 0.0, 1.0, "murrak"}, 800, 600,
         resizable | any, false, "murrak", 0},
        {"a depth", true, {320.0, 240.0, 16.0}, 320, 240, resizable, false, "SDL Window", 16},
        {"full screen", true, {320.0, 200.0, 0.0, 1.0}, 320, 200, 0, true, "SDL Window", 0},
        {"fixed, no frame", true, {400.0, 300.0, 0.0, 0.0, 0.0, "x", "", 0.0}, 400, 300,
         any | SDL_NOFRAME, false, "x", 0},
        // Depths no display has: the mode gets the one SDL proposes.
        {"a depth beyond any", true, {320.0, 240.0, 4000000000.0}, 320, 240, resizable, false,
         "SDL Window", 0},
        {"a negative depth", true, {320.0, 240.0, -32.0}, 320, 240, resizable, false,
         "SDL Window", 0},
        {"wrong types and fractions", true, {"wide", 500.9, "deep", 0.0, 0.4, 7.0}, 640, 500,
         any, false, "SDL Window", 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        task = std::make_unique<velk::CTaskWindowSDL>();
        // Marks that a start does not produce: the checks below then prove that Init wrote both
        // globals and did not merely find them right.
        velk::gScreenBufferFlags = 77;
        velk::gScreenBitsPerPixel = 1;
        if (test.withList)
            Start(test.args);
        else
            EXPECT_FALSE(task->Init());

        const SDL_Surface* screen = task->GetScreen();
        ASSERT_NE(screen, nullptr);
        // The task must hold SDL's own surface, not a copy, or drawing would not reach the window.
        EXPECT_EQ(screen, SDL_GetVideoSurface());
        EXPECT_EQ(screen->w, test.w);
        EXPECT_EQ(screen->h, test.h);
        EXPECT_EQ(task->GetVideoFlags(), test.flags);
        EXPECT_EQ(task->IsFullscreen(), test.fullscreen);
        EXPECT_EQ((screen->flags & SDL_FULLSCREEN) != 0, test.fullscreen);
        // The one caption serves as both window title and icon title.
        EXPECT_EQ(Caption(), std::string(test.caption) + "|" + test.caption);
        if (test.bitsPerPixel != 0) {
            EXPECT_EQ(screen->format->BitsPerPixel, test.bitsPerPixel);
        }
        EXPECT_EQ(velk::gScreenBitsPerPixel, screen->format->BitsPerPixel);
        EXPECT_EQ(velk::gScreenBufferFlags, 0u);
        EXPECT_EQ(Bridge().GetLastWidth(), test.w);
        EXPECT_EQ(Bridge().GetLastHeight(), test.h);
        // A second Init does nothing while the window is open.
        EXPECT_FALSE(task->Init());
        EXPECT_EQ(task->GetScreen(), screen);
        // Shuts SDL down so that the next case opens its window from nothing.
        task->Exit();
    }
}

TEST_F(TaskWindowSDLTest, LogsEveryStepOfTheStart)
{
    task->Init();
    // Each entry is a text with its log level. The list names the SDL version of the headers, that
    // of the running library and the dummy driver, so it holds only in an environment with these.
    const Lines expected = {
        {"Initializing video [OK]\n", 1},
        {"\n", 1},
        {"Creating new window\n", 1},
        {"", -2},
        {"Compiled with SDL version: 1.2.11\n", 1},
        {"Running with SDL version: 1.2.15\n", 1},
        {"Using driver: dummy\n", 1},
        {"Using resizable ( SDL_RESIZABLE )\n", 1},
        {"Using anyformat ( SDL_ANYFORMAT )\n", 1},
        {"Valid resolutions for current flags\n", 1},
        {"All resolutions available\n", 1},
        {"", -1},
        {"New window created succesfully\n", 1},
        {"\n", 1},
        // SDL cannot check a mode of "any" depth and answers 0, which no
        // mode has; the mode is set anyway.
        {"Error the screen mode is not available\n", 3},
        {"Resolution: 640, 480 @ 0\n", 3},
        {"Flags: " + std::to_string(SDL_RESIZABLE | SDL_ANYFORMAT) + "\n", 3},
        {"Error the screen mode is not available with the bpp 0\n", 3},
        {"Using bpp 0\n", 3},
    };
    // The whole log is compared, so an added, missing or reordered line fails the test.
    EXPECT_EQ(log.lines, expected);
}

TEST_F(TaskWindowSDLTest, LogsWhatTheModeSetCannotDo)
{
    // The field first names the line at which the comparison starts; earlier lines of the start
    // are not looked at.
    struct Case
    {
        const char* name;
        std::vector<Arg> args;
        const char* first;
        Lines expected;
    };
    // A depth of 7 is reported and the mode is then set with depth 0, so a window still opens. A
    // width of -5 has no such fallback: the second line is SDL's own reason, and no surface
    // results.
    const Case cases[] = {
        {"a depth SDL does not know",
         {320.0, 240.0, 7.0, 0.0, 0.0},
         "Error the screen mode is not available\n",
         {{"Error the screen mode is not available\n", 3},
          {"Resolution: 320, 240 @ 7\n", 3},
          {"Flags: 0\n", 3},
          {"Error the screen mode is not available with the bpp 7\n", 3},
          {"Using bpp 0\n", 3}}},
        {"a size SDL refuses",
         {-5.0, 10.0, 16.0, 0.0, 0.0},
         "Error creating the new window\n",
         {{"Error creating the new window\n", 3}, {"  Invalid width or height\n", 3}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // LinesFrom stops at the first match, so lines left from the previous case could be taken
        // for this one's.
        log.lines.clear();
        task = std::make_unique<velk::CTaskWindowSDL>();
        Start(test.args);
        EXPECT_EQ(LinesFrom(log, test.first, test.expected.size()), test.expected);
        task->Exit();
    }
    EXPECT_EQ(task->GetScreen(), nullptr);
}

// Writes a w x h BMP.
void WriteBmp(const std::string& path, int w, int h)
{
    // With all masks 0 SDL chooses the usual 24-bit layout. The pixels do not matter, only the
    // size of the image.
    SDL_Surface* image = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 24, 0, 0, 0, 0);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(SDL_SaveBMP(image, path.c_str()), 0);
    SDL_FreeSurface(image);
}

// Without a video driver every step still runs (and SDL is asked for
// nothing it cannot answer without video); the window stays without a
// surface.
TEST_F(TaskWindowSDLTest, AFailedVideoStartIsLoggedAndTheStartGoesOn)
{
    velk::testing::TempDir dir;
    WriteBmp(dir.File("icon.bmp"), 16, 16);
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // Copied at once, because the setenv below may invalidate the pointer getenv returned.
    const std::string saved = driver != nullptr ? driver : "dummy";
    setenv("SDL_VIDEODRIVER", "no_such_driver", 1);
    // An icon file is named so that the icon step, too, is run without video.
    Start({640.0, 480.0, 0.0, 0.0, 1.0, "none", dir.File("icon.bmp")});
    // Put back before the first check: a failing ASSERT leaves the test early and would otherwise
    // leave the wrong driver to later tests.
    setenv("SDL_VIDEODRIVER", saved.c_str(), 1);

    EXPECT_EQ(task->GetScreen(), nullptr);
    // Seven lines are compared at the start and two at the end; with fewer than nine the iterator
    // ranges below could overlap or leave the vector.
    ASSERT_GE(log.lines.size(), 9u);
    const Lines start = {
        {"", -2},
        {"Initializing video Error on initialing video or timer.\n", 3},
        {" SDL Says:\n", 1},
        {"No available video device\n", 1},
        {"Exiting on error \n", 1},
        {"", -1},
        {"Creating new window\n", 1},
    };
    EXPECT_EQ(Lines(log.lines.begin(), log.lines.begin() + 7), start);
    const Lines end = {
        {"Error creating the new window\n", 3},
        {"  the video did not start\n", 3},
    };
    EXPECT_EQ(Lines(log.lines.end() - 2, log.lines.end()), end);
    // Without video the program does not run on: the kernel ends the run
    // after its pass, with a failure.
    velk::CKernel* kernel = velk::CKernel::GetSingletonPtr();
    // The failed start must already have asked the kernel to quit. Run then returns the failure
    // code and does not keep looping.
    EXPECT_TRUE(kernel->IsQuitting());
    EXPECT_EQ(kernel->Run(), velk::CKernel::kExitFailure);
    // Otherwise the kernel would still be quitting in the next test that uses it.
    velk::CKernel::Delete();
}

// Sets (or, with null, removes) an environment variable for the life of the
// object and puts back what was there.
class ScopedEnvironment
{
public:
    ScopedEnvironment(const char* name, const char* value) : mName(name)
    {
        const char* before = std::getenv(name);
        // Keeps an unset variable apart from one set to an empty text; the destructor removes the
        // first and restores the second.
        mHadValue = before != nullptr;
        // A copy, since the change just below may invalidate the pointer from getenv.
        mBefore = mHadValue ? before : "";
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnvironment()
    {
        if (mHadValue)
            setenv(mName.c_str(), mBefore.c_str(), 1);
        else
            unsetenv(mName.c_str());
    }
    // A copy would put the old value back a second time, possibly over a newer one.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::string mName;
    bool mHadValue = false;
    std::string mBefore;
};

// With no driver named and no display, SDL by itself falls back to its
// text-mode driver: with a terminal it draws the game there, windowless,
// without one it ends the process inside SDL_Init. The start fails
// instead, as for no display at all, and the run ends with a failure.
TEST_F(TaskWindowSDLTest, WithoutADisplayNoTextModeDriverIsChosen)
{
    {
        // All four changes last until the end of this inner block and are undone in reverse order,
        // even if a check fails.
        const ScopedEnvironment noDriver("SDL_VIDEODRIVER", nullptr);
        const ScopedEnvironment noDisplay("DISPLAY", nullptr);
        // A device path that does not exist keeps the framebuffer driver from starting on a
        // machine that has one.
        const ScopedEnvironment noFramebuffer("SDL_FBDEV", "/nonexistent/fb0");
        const ScopedEnvironment terminal("TERM", "xterm");
        Start({64.0, 48.0});
        // Checked inside the block, where the variable is still meant to be unset: a start that
        // tries drivers by name must not leave one behind in the environment.
        EXPECT_EQ(std::getenv("SDL_VIDEODRIVER"), nullptr);
    }
    EXPECT_EQ(task->GetScreen(), nullptr);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    EXPECT_EQ(LinesFrom(log, "Initializing video Error on initialing video or timer.\n", 3),
              (Lines{{"Initializing video Error on initialing video or timer.\n", 3},
                     {" SDL Says:\n", 1},
                     {"No usable display (x11, dga, fbcon: none started); a text-mode video "
                      "driver is used only when SDL_VIDEODRIVER names it\n",
                      1}}));
    velk::CKernel* kernel = velk::CKernel::GetSingletonPtr();
    EXPECT_TRUE(kernel->IsQuitting());
    EXPECT_EQ(kernel->Run(), velk::CKernel::kExitFailure);
    velk::CKernel::Delete();
}

// The window's handler runs first, so every other handler already finds the
// video mode of the new size.
TEST_F(TaskWindowSDLTest, ResizeSetsTheModeBeforeAnyOtherHandlerRuns)
{
    // Starts with position 3, 4 and no size. A resize may change the size only, so the rectangle
    // ends as 3, 4, 1024, 700.
    velk::CRect<int> rect(3, 4, 0, 0);
    Bridge().AddResizeListener(&rect);
    // Already listening when the window opens, so the first entry it notes is the opening size of
    // 800x600.
    ResizeWitness witness;
    Start({800.0, 600.0});

    EXPECT_TRUE(task->ExecuteCommand("Resize(1024, 700)"));
    EXPECT_EQ(witness.seen, (std::vector<std::string>{"800x600 video 800x600",
                                                      "1024x700 video 1024x700"}));
    EXPECT_EQ(rect, velk::CRect<int>(3, 4, 1024, 700));

    struct Case
    {
        const char* line;
        const char* result;
        const char* seen;  // null: no resize
    };
    // The cases build on each other, starting from 1024x700. A side that is missing or not a
    // number keeps its present value: 900 alone gives 900x700, then "wide" keeps the 900. With
    // empty brackets the resize is still sent at the unchanged size, while the bare name gives an
    // error and sends none.
    const Case cases[] = {
        {"Resize(900)", "", "900x700 video 900x700"},
        {"Resize(\"wide\", 650)", "", "900x650 video 900x650"},
        {"Resize()", "", "900x650 video 900x650"},
        {"Resize", "[ERROR] You should give atleast two parameters", nullptr},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.line);
        witness.seen.clear();
        EXPECT_EQ(Run(test.line), test.result);
        EXPECT_EQ(witness.seen, test.seen != nullptr ? std::vector<std::string>{test.seen}
                                                     : std::vector<std::string>{});
    }
    EXPECT_EQ(task->GetWidth(), 900);
    EXPECT_EQ(task->GetHeight(), 650);
    // The bridge was given the address of a local variable, which must be taken back before the
    // variable goes out of scope.
    Bridge().RemoveResizeListener(&rect);
}

// The display takes no side above 65535 pixels and no row above 65535 bytes
// (here 4 bytes a pixel): a larger size is refused with an error line and
// the window stays as it was.
TEST_F(TaskWindowSDLTest, SizesTheDisplayCannotTakeAreRefused)
{
    // The depth is fixed at 32 so that the byte limit of a row does not depend on the display.
    Start({320.0, 240.0, 32.0});
    ResizeWitness witness;
    struct Case
    {
        const char* line;
        int w, h;  // the window afterwards
        const char* error;  // null: none
    };
    // At 4 bytes a pixel, 16383 pixels take 65532 bytes and fit, while 16384 take 65536 and do
    // not. A refused size leaves the size of the case before it, so the order matters: the single
    // argument 2147483647 is paired with the height 65535 still in force. The last case brings
    // back 320x240, which the check after the loop relies on.
    const Case cases[] = {
        {"Resize(16383, 100)", 16383, 100, nullptr},
        {"Resize(16384, 100)", 16383, 100, "16384 x 100"},
        {"Resize(100, 65535)", 100, 65535, nullptr},
        {"Resize(100, 65536)", 100, 65535, "100 x 65536"},
        {"Resize(70000, 70000)", 100, 65535, "70000 x 70000"},
        {"Resize(2147483647)", 100, 65535, "2147483647 x 65535"},
        {"Resize(320, 240)", 320, 240, nullptr},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.line);
        log.lines.clear();
        witness.seen.clear();
        EXPECT_EQ(Run(test.line), "");
        EXPECT_EQ(task->GetWidth(), test.w);
        EXPECT_EQ(task->GetHeight(), test.h);
        ASSERT_NE(task->GetScreen(), nullptr);
        EXPECT_EQ(task->GetScreen()->w, test.w);
        EXPECT_EQ(task->GetScreen()->h, test.h);
        if (test.error == nullptr) {
            // An accepted size is announced exactly once; a refused one must not be announced at
            // all, or listeners would adopt a size the window does not have.
            EXPECT_EQ(witness.seen.size(), 1u);
            continue;
        }
        EXPECT_TRUE(witness.seen.empty());
        const Lines refused = {
            {std::string("[ERROR] CTaskWindowSDL: the display cannot take a window of ") +
                 test.error +
                 " at 32 bits per pixel (at most 65535 pixels a side and 65535 bytes a row); "
                 "the window stays as it was\n",
             3}};
        EXPECT_EQ(log.lines, refused);
    }
    // A resize from outside (the window manager) is refused the same way.
    log.lines.clear();
    // 20000 pixels at 4 bytes are 80000 bytes a row, over the limit although both sides are below
    // 65536.
    Bridge().OnResize(20000, 20);
    EXPECT_EQ(task->GetWidth(), 320);
    EXPECT_EQ(task->GetScreen()->w, 320);
    EXPECT_EQ(log.lines.size(), 1u);
}

// A start-up size the display cannot take would leave the program without
// a window to close: the window opens at the default size instead.
TEST_F(TaskWindowSDLTest, AStartUpSizeTheDisplayCannotTakeGivesTheDefaultSize)
{
    // The first two cases each exceed the limit on one side only. In the third, 1e12 does not fit
    // an int and is held at 2147483647, which is the number the error line shows.
    const struct
    {
        double w, h;
        const char* size;
    } cases[] = {
        {70000.0, 100.0, "70000 x 100"},
        {100.0, 65536.0, "100 x 65536"},
        {1e12, 1e12, "2147483647 x 2147483647"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.size);
        task->Exit();
        task = std::make_unique<velk::CTaskWindowSDL>();
        log.lines.clear();
        Start({test.w, test.h});
        ASSERT_NE(task->GetScreen(), nullptr);
        EXPECT_EQ(task->GetScreen()->w, 640);
        EXPECT_EQ(task->GetScreen()->h, 480);
        // The depth in the middle of the line depends on the display, so only the beginning and
        // the end of the text are compared.
        const std::string start =
            std::string("[ERROR] CTaskWindowSDL: the display cannot take a window of ") +
            test.size + " at ";
        const std::string end = "; the window opens at 640 x 480\n";
        const auto refused = std::count_if(log.lines.begin(), log.lines.end(), [&](const auto& line) {
            // rfind with position 0 looks for a match at the very beginning. The length is tested
            // before the subtraction, which would wrap around for a line shorter than the ending.
            return line.first.rfind(start, 0) == 0 && line.first.size() > end.size() &&
                   line.first.compare(line.first.size() - end.size(), end.size(), end) == 0;
        });
        // Exactly one error line: the fallback to 640 x 480 must not be refused or reported again.
        EXPECT_EQ(refused, 1);
    }
}

// SDL has no mode deeper than 32 bits and sets the display's depth for a
// deeper request, so the size check counts the bytes of the depth the
// screen gets.
TEST_F(TaskWindowSDLTest, ADepthBeyondSDLsIsCheckedAtTheDepthTheScreenGets)
{
    // 33 is the first depth beyond the limit, and 2147483647 is the largest int, where rounding
    // the requested bits up to bytes would overflow.
    for (const double depth : {33.0, 1000.0, 2147483647.0}) {
        SCOPED_TRACE(depth);
        task->Exit();
        task = std::make_unique<velk::CTaskWindowSDL>();
        Start({320.0, 240.0, depth});
        ASSERT_NE(task->GetScreen(), nullptr);
        const int bits = task->GetScreen()->format->BitsPerPixel;
        // The depth is rounded up to whole bytes. At 32 bits this is 65535 / 4 = 16383, at 16 bits
        // 32767; at 8 bits the row would allow 65535, which is also the limit of a side.
        const int widest = std::min(65535, 65535 / ((bits + 7) / 8));
        log.lines.clear();
        EXPECT_EQ(Run("Resize(" + std::to_string(widest) + ", 100)"), "");
        EXPECT_EQ(task->GetWidth(), widest);
        const std::string tooWide = std::to_string(widest + 1);
        EXPECT_EQ(Run("Resize(" + tooWide + ", 100)"), "");
        EXPECT_EQ(task->GetWidth(), widest);
        const Lines refused = {
            {"[ERROR] CTaskWindowSDL: the display cannot take a window of " + tooWide +
                 " x 100 at " + std::to_string(bits) +
                 " bits per pixel (at most 65535 pixels a side and 65535 bytes a row); the "
                 "window stays as it was\n",
             3}};
        // The accepted resize may log lines of its own, so the refusal is looked up by its text.
        EXPECT_EQ(LinesFrom(log, refused.front().first, 1), refused);
    }
}

TEST_F(TaskWindowSDLTest, SetNameChangesTheCaption)
{
    Start({});
    struct Case
    {
        const char* line;
        const char* caption;
    };
    // A number is taken as its text, and both forms without a value clear the caption. "again"
    // comes before the bare name so that there is a caption to clear; otherwise the empty result
    // would prove nothing.
    const Case cases[] = {
        {"SetName(\"murrak\")", "murrak"},
        {"SetName(12)", "12"},
        {"SetName()", ""},
        {"SetName(\"again\")", "again"},
        {"SetName", ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.line);
        EXPECT_EQ(Run(test.line), "");
        EXPECT_EQ(task->GetCaption(), test.caption);
        EXPECT_EQ(Caption(), std::string(test.caption) + "|" + test.caption);
    }
}

TEST_F(TaskWindowSDLTest, IconsLargerThanThirtyTwoPixelsAreRefused)
{
    velk::testing::TempDir dir;
    // Exactly 32 x 32 is still accepted. The other two images each exceed the limit on one side
    // only, so each reaches its own warning.
    WriteBmp(dir.File("icon.bmp"), 32, 32);
    WriteBmp(dir.File("wide.bmp"), 48, 16);
    WriteBmp(dir.File("tall.bmp"), 16, 48);
    const std::string missing = dir.File("missing.bmp");
    // The seventh parameter is the icon file, which makes icon.bmp the current icon before any
    // SetIcon runs.
    Start({640.0, 480.0, 0.0, 0.0, 1.0, "icons", dir.File("icon.bmp")});
    log.lines.clear();

    struct Case
    {
        std::string file;
        std::string warning;  // empty: none
    };
    const Case cases[] = {
        {dir.File("icon.bmp"), ""},
        {dir.File("wide.bmp"), " CApplicationSDL::WindowSetIcon() Image's (" + dir.File("wide.bmp") +
                                   ") width is larger than 32 pixels \n"},
        {dir.File("tall.bmp"), " CApplicationSDL::WindowSetIcon() Image's (" + dir.File("tall.bmp") +
                                   ") height is larger than 32 pixels \n"},
        {missing, " CApplicationSDL::WindowSetIcon() Could not load file: " + missing + "\n"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.file);
        log.lines.clear();
        EXPECT_EQ(Run("SetIcon(\"" + test.file + "\")"), "");
        // Level 2, a warning: the console line itself gives an empty result even when the image is
        // refused.
        const Lines warnings = test.warning.empty() ? Lines{} : Lines{{test.warning, 2}};
        EXPECT_EQ(log.lines, warnings);
    }
    EXPECT_EQ(Run("SetIcon"), "[ERROR] You have to give atleast one parameter");
    EXPECT_EQ(Run("SetIcon()"), "[ERROR] You have to give atleast one parameter");
    // Neither the oversized images nor the missing file may replace the remembered icon file,
    // although they were asked for last.
    EXPECT_EQ(task->GetIconFile(), dir.File("icon.bmp"));
}

TEST_F(TaskWindowSDLTest, FullscreenTogglesTheModeAndRedrawsEverything)
{
    ResizeWitness witness;
    Start({320.0, 200.0, 0.0, 1.0});
    ASSERT_NE(SDL_GetVideoSurface()->flags & SDL_FULLSCREEN, 0u);
    velk::CScreenLayer* layer = velk::CScreenLayer::GetSingletonPtr();
    // Uses up the full redraw due from the opening, so that the one counted below can come only
    // from the switch.
    layer->UpdateScreen();
    witness.seen.clear();
    log.lines.clear();

    EXPECT_EQ(Run("Fullscreen"), "");
    EXPECT_EQ(log.lines.front(), (std::pair<std::string, int>("crappy shiet\n", 1)));
    EXPECT_FALSE(task->IsFullscreen());
    EXPECT_EQ(SDL_GetVideoSurface()->flags & SDL_FULLSCREEN, 0u);
    // Started in full screen, the window stays fixed in size and format.
    EXPECT_EQ(task->GetVideoFlags(), 0u);
    // The size is the same as before, but the resize is sent all the same, because the mode was
    // set anew.
    EXPECT_EQ(witness.seen, (std::vector<std::string>{"320x200 video 320x200"}));
    log.lines.clear();
    layer->UpdateScreen();
    layer->UpdateScreen();
    // Two updates give one line: the first redraws everything, and the second finds nothing left
    // to redraw.
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"drawing all\n"});

    // The command is a toggle and takes no notice of its arguments; a second call returns to full
    // screen.
    EXPECT_EQ(Run("Fullscreen(1, 2)"), "");
    EXPECT_TRUE(task->IsFullscreen());
    EXPECT_NE(SDL_GetVideoSurface()->flags & SDL_FULLSCREEN, 0u);
}

TEST_F(TaskWindowSDLTest, ExitLeavesTheBridgeAndShutsSDLDown)
{
    Start({300.0, 200.0});
    // Made after the start, so the opening resize is not in its list and the only entry is the one
    // from Exit.
    ResizeWitness witness;
    task->Exit();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    // Those who draw hear that the screen is gone.
    EXPECT_EQ(witness.seen, std::vector<std::string>{"0x0 video none"});
    Bridge().RemoveWindowListener(&witness);
    Bridge().OnResize(640, 480);
    // The task keeps its last size after Exit; 640 here would mean that it was still listening.
    EXPECT_EQ(task->GetWidth(), 300);

    // A task destroyed without Exit leaves the bridge as well.
    task = std::make_unique<velk::CTaskWindowSDL>();
    Start({300.0, 200.0});
    // The new task is built before reset destroys the old one, so both exist for a moment. The new
    // one has not been started and must not answer the resize either.
    task.reset(new velk::CTaskWindowSDL);
    Bridge().OnResize(200, 100);
    // The video stays up without Exit, so the surface still exists, and its width shows that no
    // handler set a new mode.
    EXPECT_EQ(SDL_GetVideoSurface()->w, 300);
}

}  // namespace
