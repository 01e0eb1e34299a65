// The SDL window: video start, window creation, video mode, caption, icon
// and the window's console commands.
#include "velk/platform/sdl/taskwindowsdl.h"

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>

#include "velk/console/applicationfactory.h"
#include "velk/console/console.h"
#include "velk/console/consoleargs.h"
#include "velk/gfx/factory/gfxfactory.h"
#include "velk/gfx/sprite/screenlayer.h"
#include "velk/tasks/kernel.h"
#include "velk/utils/eventbridge/eventbridge.h"
#include "velk/utils/file/regularfile.h"
#include "velk/utils/log/log.h"

namespace velk {

namespace {

constexpr int kMaxIconSize = 32;
constexpr int kDriverNameLength = 256;
// SDL 1.2 keeps a surface's row length in bytes and its rectangles' sides
// in 16 bits, and the X server refuses windows and images beyond them
// (through Xlib's error handler, which ends the process): the largest
// window any display takes.
constexpr long long kMaxSide = 65535;
constexpr long long kMaxRowBytes = 65535;

// The video drivers of SDL 1.2 here, in the order SDL tries them when
// SDL_VIDEODRIVER names none, without the text-mode ones ("aalib", "caca")
// and "dummy" (which SDL never picks by itself). A text-mode driver draws
// the game as characters into the terminal, or, with no terminal to draw
// in, ends the process inside SDL_Init; it is used only when
// SDL_VIDEODRIVER names it.
const char* const kDisplayDrivers[] = {"x11", "dga", "fbcon"};

CLog& Log()
{
    // The pointer is followed without a check, so the log singleton must exist before the first
    // method of this task runs.
    return *CLog::GetSingletonPtr();
}

// SDL's timer and video start. With SDL_VIDEODRIVER set, SDL's own choice;
// without, the display drivers in SDL's order, each named to SDL in turn,
// so that SDL never falls back to a text-mode driver. False with the
// reason in SDL_GetError.
bool StartVideo()
{
    if (std::getenv("SDL_VIDEODRIVER") != nullptr)
        return SDL_Init(SDL_INIT_TIMER | SDL_INIT_VIDEO) != -1;
    if (SDL_Init(SDL_INIT_TIMER) == -1)
        return false;
    std::string tried;
    for (const char* driver : kDisplayDrivers) {
        setenv("SDL_VIDEODRIVER", driver, 1);
        const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) != -1;
        unsetenv("SDL_VIDEODRIVER");
        if (started)
            return true;
        tried += tried.empty() ? driver : std::string(", ") + driver;
    }
    SDL_SetError("No usable display (%s: none started); a text-mode video driver is used "
                 "only when SDL_VIDEODRIVER names it",
                 tried.c_str());
    return false;
}

CEventBridge* Bridge()
{
    return CEventBridge::GetSingletonPtr();
}

}  // namespace

std::string CTaskWindowSDL::CCommandSetName::Execute()
{
    // SetCaption stores the text as well as showing it, so GetCaption answers "" from here on.
    mTask->SetCaption("");
    return "";
}

std::string CTaskWindowSDL::CCommandSetName::Execute(CConsoleArgs* args)
{
    // A missing list and an empty one both count as "no caption given", so GetString(0) below is
    // reached only when there is a first argument.
    if (args == nullptr || args->Empty())
        return Execute();
    mTask->SetCaption(args->GetString(0));
    return "";
}

std::string CTaskWindowSDL::CCommandResize::Execute()
{
    return "[ERROR] You should give atleast two parameters";
}

std::string CTaskWindowSDL::CCommandResize::Execute(CConsoleArgs* args)
{
    if (args == nullptr)
        return Execute();
    // A side without a number is filled in from the current size: Resize(1024) on an 800 x 600
    // window asks for 1024 x 600.
    const int width = args->IsType(0, CVariable::kTypeNumber) ? args->GetInt(0) : mTask->mWidth;
    const int height = args->IsType(1, CVariable::kTypeNumber) ? args->GetInt(1) : mTask->mHeight;
    // The size is checked before the bridge is called, so that a refused one reaches no resize
    // listener at all. The check in OnResize alone would keep only this task from taking it.
    if (mTask->FitsTheDisplay(width, height))
        Bridge()->OnResize(width, height);
    return "";
}

std::string CTaskWindowSDL::CCommandSetIcon::Execute()
{
    return "[ERROR] You have to give atleast one parameter";
}

std::string CTaskWindowSDL::CCommandSetIcon::Execute(CConsoleArgs* args)
{
    if (args == nullptr || args->Empty())
        return Execute();
    mTask->WindowSetIcon(args->GetString(0));
    return "";
}

std::string CTaskWindowSDL::CCommandToggleFullscreen::Execute()
{
    return Execute(nullptr);
}

std::string CTaskWindowSDL::CCommandToggleFullscreen::Execute(CConsoleArgs*)
{
    Log() << "crappy shiet" << std::endl;
    // The flag has to change before the resize: the bridge calls this task's OnResize, and
    // SetVideoMode reads mFullscreen there. The size passed on is the current one, so only the
    // mode changes. The redraw comes last, when the new mode has been set.
    mTask->ToggleFullscreenFlag();
    Bridge()->OnResize(mTask->mWidth, mTask->mHeight);
    CScreenLayer::GetSingletonPtr()->RedrawAll();
    return "";
}

CTaskWindowSDL::CTaskWindowSDL() : CTaskWindowSDL(1000, "window") {}

CTaskWindowSDL::CTaskWindowSDL(int priority, const std::string& name)
{
    SetPriority(priority);
    SetName(name);
}

CTaskWindowSDL::~CTaskWindowSDL()
{
    // The bridge holds a plain pointer to this task, which must not stay in its list once the task
    // is destroyed.
    Bridge()->RemoveResizeListener(this);
}

bool CTaskWindowSDL::Init(const CConsoleArgs& params)
{
    // Unlike Init() this does not look at mScreen: a call with a window already open runs the
    // whole start again. Start and RegisterCommands are written to allow that.
    Start(&params);
    return false;
}

bool CTaskWindowSDL::Init()
{
    // mScreen tells whether a mode is set. It is null before the first start, after a failed mode
    // and after Exit, and in those cases the whole start runs with the defaults.
    if (mScreen == nullptr)
        Start(nullptr);
    return false;
}

void CTaskWindowSDL::Start(const CConsoleArgs* params)
{
    // The order of these steps matters. The parameters fill the fields CreateWindow reads, video
    // has to be started before SDL is asked about drivers and modes, and the resize handler has to
    // be in the bridge before the OnResize at the end, because that call sets the first video
    // mode.
    ParseStartupParams(params);
    InitVideo();
    CreateWindow();
    RegisterCommands();
    // A second start must not leave two handlers behind.
    Bridge()->RemoveResizeListener(this);
    Bridge()->AddResizeListenerFirst(this);
    // An oversized request is replaced here because OnResize would just return for it and no mode
    // would be set. For example, 20000 x 600 at 32 bits needs 80000 bytes a row, so the window
    // opens at 640 x 480.
    if (!FitsTheDisplay(mWidth, mHeight, "the window opens at 640 x 480")) {
        mWidth = kDefaultWidth;
        mHeight = kDefaultHeight;
    }
    Bridge()->OnResize(mWidth, mHeight);
}

void CTaskWindowSDL::Exit()
{
    // The handler leaves the list first: otherwise the OnResize(0, 0) below would come back to
    // this task and set a new mode after SDL has been shut down.
    Bridge()->RemoveResizeListener(this);
    SDL_Quit();
    // SDL_Quit frees the video surface, so GetScreen must no longer hand it out. The null also
    // lets a later Init() start again.
    mScreen = nullptr;
    // The video surface is gone: whoever draws must not keep it.
    Bridge()->OnResize(0, 0);
}

bool CTaskWindowSDL::ExecuteCommand(const std::string& statement)
{
    if (mConsole != nullptr)
        mConsole->Execute(statement, false);
    return true;
}

void CTaskWindowSDL::ParseStartupParams(const CConsoleArgs* params)
{
    // Without a list the resizable flag, the window frame and the icon file are not touched, so
    // they keep the values of an earlier start, if there was one.
    if (params == nullptr) {
        mVideoFlags = 0;
        mWidth = kDefaultWidth;
        mHeight = kDefaultHeight;
        mBitsPerPixel = 0;
        mFullscreen = false;
        mCaption = "SDL Window";
        return;
    }
    // The three helpers write only when the argument has the right type. Otherwise the field keeps
    // what it holds: the class default on a first start, the previous value on a repeated one.
    const auto number = [params](std::size_t i, int* target) {
        if (params->IsType(i, CVariable::kTypeNumber))
            *target = params->GetInt(i);
    };
    // A number is truncated before the test, so 0.5 counts as off, while 1, 2 and -1 all count as
    // on.
    const auto flag = [params](std::size_t i, bool* target) {
        if (params->IsType(i, CVariable::kTypeNumber))
            *target = params->GetInt(i) != 0;
    };
    const auto text = [params](std::size_t i, std::string* target) {
        if (params->IsType(i, CVariable::kTypeString))
            *target = params->GetString(i);
    };
    number(0, &mWidth);
    number(1, &mHeight);
    number(2, &mBitsPerPixel);
    flag(3, &mFullscreen);
    flag(4, &mResizable);
    text(5, &mCaption);
    text(6, &mIconFile);
    flag(7, &mWindowFrame);
}

void CTaskWindowSDL::InitVideo()
{
    Log() << "Initializing video ";
    if (StartVideo()) {
        Log() << "[OK]\n\n";
        return;
    }
    CLogIndentGuard indent;
    Log().Error() << "Error on initialing video or timer.\n SDL Says:\n";
    Log() << SDL_GetError() << "\n";
    Log() << "Exiting on error \n";
    // Without video there is no window to run in: the program ends after
    // this pass (the rest of the start-up still runs, as does the
    // teardown), with a failure for its exit status.
    CKernel::GetSingletonPtr()->QuitOnError();
}

void CTaskWindowSDL::CreateWindow()
{
    // SetVideoMode publishes this value in gScreenBufferFlags each time it sets a mode.
    mBufferFlags = 0;
    Log() << "Creating new window" << std::endl;
    {
        CLogIndentGuard indent;
        Log() << "Compiled with SDL version: " << 1 << "." << 2 << "." << 11 << std::endl;
        const SDL_version* linked = SDL_Linked_Version();
        Log() << "Running with SDL version: " << static_cast<int>(linked->major) << "."
              << static_cast<int>(linked->minor) << "." << static_cast<int>(linked->patch)
              << std::endl;

        char driver[kDriverNameLength] = {};
        // SDL answers null when no video driver is running. The name is then logged as empty text.
        if (SDL_VideoDriverName(driver, kDriverNameLength) == nullptr)
            driver[0] = '\0';
        Log() << "Using driver: " << driver << "\n";
        SDL_GetVideoInfo();

        Uint32 flags = 0;
        // These flags are worked out once per start. A later switch between window and full screen
        // only adds or drops SDL_FULLSCREEN in SetVideoMode and keeps the rest.
        if (!mFullscreen && mResizable) {
            flags = SDL_RESIZABLE;
            Log() << "Using resizable ( SDL_RESIZABLE )\n";
        }
        // Depth 0 means that no depth was asked for. SDL_ANYFORMAT then lets SDL give the surface
        // the display's own depth instead of emulating another one.
        if (mBitsPerPixel == 0 && !mFullscreen) {
            flags |= SDL_ANYFORMAT;
            Log() << "Using anyformat ( SDL_ANYFORMAT )\n";
        }
        if (!mWindowFrame) {
            flags |= SDL_NOFRAME;
            Log() << "Using no window frames,\n  ( oh my god our window doesn't have frames!? ) "
                     "( SDL_NOFRAME )\n";
        }

        // Without a video subsystem SDL has no modes to list (and would
        // crash asking); the start goes on regardless.
        const bool videoRunning = SDL_WasInit(SDL_INIT_VIDEO) != 0;
        SDL_Rect** modes = videoRunning ? SDL_ListModes(nullptr, flags) : nullptr;
        Log() << "Valid resolutions for current flags\n";
        // SDL_ListModes has three kinds of answer: -1 cast to a pointer when any size will do,
        // null when there is no mode, or an array that ends in a null pointer. The -1 must be
        // ruled out before the loop, since it is no address to read from.
        if (modes == reinterpret_cast<SDL_Rect**>(-1)) {
            Log() << "All resolutions available\n";
        } else if (modes != nullptr) {
            for (int i = 0; modes[i] != nullptr; ++i)
                Log() << "Width: " << modes[i]->w << "\tHeight:" << modes[i]->h << "\n";
        }

        mVideoFlags = flags;
        if (!mCaption.empty())
            SetCaption(mCaption);
        // SDL 1.2 wants the icon before the first SDL_SetVideoMode. That holds on a first start,
        // because the mode is set only when Start calls the bridge after this method.
        if (!mIconFile.empty())
            WindowSetIcon(mIconFile);
    }
    Log() << "New window created succesfully" << std::endl << std::endl;
}

void CTaskWindowSDL::RegisterCommands()
{
    // A repeated start keeps the console it has, so the commands are added once. They are members
    // of this task and are handed over by address.
    if (mConsole != nullptr)
        return;
    mConsole.reset(CApplicationFactory::GetSingletonPtr()->CreateConsole());
    mConsole->AddCommand("SetName", &mCommandSetName);
    mConsole->AddCommand("Resize", &mCommandResize);
    mConsole->AddCommand("SetIcon", &mCommandSetIcon);
    mConsole->AddCommand("Fullscreen", &mCommandToggleFullscreen);
}

void CTaskWindowSDL::OnResize(int width, int height)
{
    // Sizes also arrive here straight from the bridge, without the checks in Start and the
    // "Resize" command. Returning before the assignments keeps mWidth and mHeight at the last
    // accepted size.
    if (!FitsTheDisplay(width, height))
        return;
    mWidth = width;
    mHeight = height;
    SetVideoMode();
}

void CTaskWindowSDL::SetVideoMode()
{
    const Uint32 modeFlags = mVideoFlags | (mFullscreen ? SDL_FULLSCREEN : 0);
    const int depth = SDL_WasInit(SDL_INIT_VIDEO) != 0
                          ? SDL_VideoModeOK(mWidth, mHeight, mBitsPerPixel, modeFlags)
                          : 0;
    if (depth == 0) {
        Log().Error() << "Error the screen mode is not available" << std::endl;
        Log().Error() << "Resolution: " << mWidth << ", " << mHeight << " @ " << mBitsPerPixel
                      << std::endl;
        Log().Error() << "Flags: " << modeFlags << std::endl;
    }
    // SDL checks no mode of the default depth 0 and answers 0 for it: that
    // answer differs from any depth a mode can have, so the default request
    // logs these lines too.
    if (depth == 0 || depth != mBitsPerPixel) {
        Log().Error() << "Error the screen mode is not available with the bpp " << mBitsPerPixel
                      << std::endl;
        Log().Error() << "Using bpp " << depth << std::endl;
    }
    // Without a video subsystem SDL_SetVideoMode would start one on SDL's
    // own choice of driver, a text-mode one included.
    mScreen = nullptr;
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
        mScreen = SDL_SetVideoMode(mWidth, mHeight, depth, modeFlags);
    else
        SDL_SetError("the video did not start");
    if (mScreen == nullptr) {
        Log().Error() << "Error creating the new window" << std::endl;
        Log().Error() << "  " << SDL_GetError() << std::endl;
    }
    gScreenBufferFlags = mBufferFlags;
    if (mScreen != nullptr)
        gScreenBitsPerPixel = mScreen->format->BitsPerPixel;
}

int CTaskWindowSDL::ModeBitsPerPixel() const
{
    // SDL finds no mode deeper than its surfaces' 32 bits and sets the
    // display's depth for such a request instead.
    constexpr int kMaxBitsPerPixel = 32;
    int bits = mBitsPerPixel <= kMaxBitsPerPixel ? mBitsPerPixel : 0;
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        if (const SDL_VideoInfo* info = SDL_GetVideoInfo(); info != nullptr && info->vfmt != nullptr)
            bits = std::max(bits, static_cast<int>(info->vfmt->BitsPerPixel));
        if (const SDL_Surface* video = SDL_GetVideoSurface(); video != nullptr)
            bits = std::max(bits, static_cast<int>(video->format->BitsPerPixel));
    }
    return bits > 0 ? bits : kDefaultBitsPerPixel;
}

bool CTaskWindowSDL::FitsTheDisplay(int width, int height, const char* instead) const
{
    const int bits = ModeBitsPerPixel();
    // Bits are rounded up to whole bytes: 15 bits give (15 + 7) / 8 = 2. At 32 bits a width of
    // 16383 needs 65532 bytes and fits, while 16384 needs 65536 and does not. The cast comes
    // before the multiplication so that a huge width cannot overflow an int.
    const long long rowBytes = static_cast<long long>(width) * ((bits + 7) / 8);
    if (width <= kMaxSide && height <= kMaxSide && rowBytes <= kMaxRowBytes)
        return true;
    Log().Error() << "[ERROR] CTaskWindowSDL: the display cannot take a window of " << width
                  << " x " << height << " at " << bits << " bits per pixel (at most "
                  << kMaxSide << " pixels a side and " << kMaxRowBytes
                  << " bytes a row); " << instead << std::endl;
    return false;
}

void CTaskWindowSDL::SetCaption(const std::string& caption)
{
    // CreateWindow passes mCaption itself, in which case this assignment leaves it unchanged.
    mCaption = caption;
    SDL_WM_SetCaption(mCaption.c_str(), mCaption.c_str());
}

void CTaskWindowSDL::WindowSetIcon(const std::string& file)
{
    // Only a regular file: a pipe would block the open.
    SDL_RWops* stream = IsRegularFile(file) ? SDL_RWFromFile(file.c_str(), "rb") : nullptr;
    // The 1 makes SDL close the stream whether or not the image loads, so there is nothing to
    // close on any path below.
    SDL_Surface* image = stream != nullptr ? SDL_LoadBMP_RW(stream, 1) : nullptr;
    if (image == nullptr) {
        Log().Warning() << " CApplicationSDL::WindowSetIcon() Could not load file: " << file
                        << "\n";
        return;
    }
    // The limit is inclusive, so 32 x 32 passes. The width is tested first: an image too large
    // both ways gets only the warning about its width.
    if (image->w > kMaxIconSize) {
        Log().Warning() << " CApplicationSDL::WindowSetIcon() Image's (" << file
                        << ") width is larger than 32 pixels \n";
    } else if (image->h > kMaxIconSize) {
        Log().Warning() << " CApplicationSDL::WindowSetIcon() Image's (" << file
                        << ") height is larger than 32 pixels \n";
    } else if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        // (Without a video subsystem there is no window to take it.)
        SDL_WM_SetIcon(image, nullptr);
    }
    // Images refused for their size come through here too, so each one that was loaded is freed
    // once.
    SDL_FreeSurface(image);
}

}  // namespace velk
