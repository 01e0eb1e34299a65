// The task type "window" of the "sdl" task library: starts SDL's video and
// timer, opens the window with its caption and icon, and sets the video mode
// again whenever the window's size or full-screen state changes. It is the
// only code that sets the video mode; the screen task takes the resulting
// surface, so "window" is started before "gfx".
//
//     starttask("window", "window", 1000, 800, 600, 0, 0, 1, "murrak")
//     window::SetName("caption")     window::Resize(1024, 700)
//     window::SetIcon("icon.bmp")    window::Fullscreen()
//
// Start-up parameters by position: width (640), height (480), bits per pixel
// (0: any), full screen (0), resizable (1), caption ("SDL Window"), icon file
// (a BMP of at most 32 x 32; none), window frame (1). An argument of the
// wrong type keeps the default; numbers are truncated toward zero. A size
// the display cannot take (FitsTheDisplay) gives the default size, so there
// is always a window to close.
//
// A video start that fails (no display, an unknown video driver) asks the
// kernel to quit on an error: the program ends after the first pass with a
// non-zero exit status instead of running on without a window. A text-mode
// video driver (characters in the terminal, no window) counts as no display
// unless SDL_VIDEODRIVER names it.
//
// Its Init fails on purpose: the kernel keeps the task parked (no per-pass
// work) while its namespace still works, and never calls its Exit at quit,
// so SDL is shut down at the program's end instead (ShutDownPlatform).
#ifndef VELK_PLATFORM_SDL_TASKWINDOWSDL_H
#define VELK_PLATFORM_SDL_TASKWINDOWSDL_H

#include <SDL.h>

#include <memory>
#include <string>

#include "velk/console/consolecommand.h"
#include "velk/tasks/task.h"

namespace velk {

class CConsole;
class CConsoleArgs;

class CTaskWindowSDL : public CTask
{
public:
    // The task's commands; each keeps a pointer to the task that owns it.
    class CCommand : public CConsoleCommand
    {
    public:
        explicit CCommand(CTaskWindowSDL* task) : mTask(task) {}

    protected:
        CTaskWindowSDL* mTask;  // the owner
    };
    // The first argument as text becomes the caption; none: the caption
    // becomes "". Answers "".
    class CCommandSetName : public CCommand
    {
    public:
        using CCommand::CCommand;
        std::string Execute() override;
        std::string Execute(CConsoleArgs* args) override;
    };
    // Resizes to the numbers given (a missing or non-number argument keeps
    // that side); empty parentheses set the current size again. Without
    // parentheses only the error text.
    class CCommandResize : public CCommand
    {
    public:
        using CCommand::CCommand;
        std::string Execute() override;
        std::string Execute(CConsoleArgs* args) override;
    };
    // Shows the BMP named by the first argument as the window's icon; the
    // icon file of the start-up parameters is not changed.
    class CCommandSetIcon : public CCommand
    {
    public:
        using CCommand::CCommand;
        std::string Execute() override;
        std::string Execute(CConsoleArgs* args) override;
    };
    // Switches between windowed and full screen; arguments are ignored.
    class CCommandToggleFullscreen : public CCommand
    {
    public:
        using CCommand::CCommand;
        std::string Execute() override;
        std::string Execute(CConsoleArgs* args) override;
    };

    // Priority 1000, name "window" (the task factory sets both again).
    CTaskWindowSDL();
    CTaskWindowSDL(int priority, const std::string& name);
    // Deletes the console and leaves the event bridge's resize list.
    ~CTaskWindowSDL() override;

    // Reads the start-up parameters, starts the video, creates the window,
    // makes the console, puts its resize handler first in the event bridge
    // and resizes through the bridge (which sets the video mode before any
    // other handler sees the size). Always false: the task stays parked.
    bool Init(const CConsoleArgs& params) override;
    // False at once when a video mode is set; else as Init with no argument
    // list at all (640 x 480, any depth, windowed, "SDL Window").
    bool Init() override;
    void Update() override {}
    // Leaves the event bridge's resize list and shuts SDL down.
    void Exit() override;
    // Runs the statement in the task's console without echo and drops the
    // result; true.
    bool ExecuteCommand(const std::string& statement) override;

    // The event bridge's resize handler: stores the size, sets the mode.
    // A size the display cannot take (FitsTheDisplay) changes nothing.
    void OnResize(int width, int height);
    // Whether the display can take a window of width x height at the depth
    // the mode would get (the larger of the requested one, when SDL has
    // modes that deep, and the display's): no side above 65535 pixels and
    // no row above 65535 bytes, the limits of SDL's surfaces and of the X
    // server. False logs an "[ERROR] " line that ends in what happens
    // instead: "Resize" and a resize from outside leave the window as it is.
    bool FitsTheDisplay(int width, int height,
                        const char* instead = "the window stays as it was") const;
    // Stores the caption and shows it as the window's and the icon's title.
    void SetCaption(const std::string& caption);
    // Loads a BMP of at most 32 x 32 pixels as the window's icon; a file
    // that does not load or is too large gives a warning and no icon.
    void WindowSetIcon(const std::string& file);
    void ToggleFullscreenFlag() { mFullscreen = !mFullscreen; }

    // The surface of the last mode set (SDL owns it); null before the
    // first and after a failed one.
    SDL_Surface* GetScreen() const { return mScreen; }
    Uint32 GetVideoFlags() const { return mVideoFlags; }
    int GetWidth() const { return mWidth; }
    int GetHeight() const { return mHeight; }
    bool IsFullscreen() const { return mFullscreen; }
    const std::string& GetCaption() const { return mCaption; }
    const std::string& GetIconFile() const { return mIconFile; }
    // The console of the task's namespace, owned by the task; null before
    // Init.
    CConsole* GetConsole() const { return mConsole.get(); }

private:
    // Init's work; params null for Init().
    void Start(const CConsoleArgs* params);
    // params null: no argument list at all (see Init()).
    void ParseStartupParams(const CConsoleArgs* params);
    void InitVideo();
    void CreateWindow();
    void RegisterCommands();
    void SetVideoMode();
    // The depth a mode set now would get, for the size check; 32 when
    // nothing tells. A requested depth beyond 32 gets the display's.
    int ModeBitsPerPixel() const;

    static constexpr int kDefaultWidth = 640;
    static constexpr int kDefaultHeight = 480;
    static constexpr int kDefaultBitsPerPixel = 32;
    static constexpr int kMaxBitsPerPixel = 32;

    std::unique_ptr<CConsole> mConsole;  // owned; null until Init
    CCommandSetName mCommandSetName{this};
    CCommandResize mCommandResize{this};
    CCommandSetIcon mCommandSetIcon{this};
    CCommandToggleFullscreen mCommandToggleFullscreen{this};
    SDL_Surface* mScreen = nullptr;  // owned by SDL
    Uint32 mVideoFlags = 0;  // without SDL_FULLSCREEN
    int mWidth = kDefaultWidth;
    int mHeight = kDefaultHeight;
    int mBitsPerPixel = 0;
    bool mFullscreen = false;
    bool mResizable = true;
    bool mWindowFrame = true;
    std::string mCaption = "SDL Window";
    std::string mIconFile;
    Uint32 mBufferFlags = 0;  // published for new off-screen buffers
};

}  // namespace velk

#endif
