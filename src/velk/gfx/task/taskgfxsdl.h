// CTaskGfxSDL: the screen task of the SDL back end, task type "gfx" of the
// "sdl" task library. While it runs it installs the SDL graphics factory and
// the screen surface (Gfx::Screen) over SDL's video surface, and draws one
// frame at most every 16 ms of the global clock: animations, the screen
// layer's redraw, one flip. Start it after "window", which sets the video
// mode whose surface Init takes; without one nothing is drawn.
//
// Several screen tasks may run at once ("gfx" started twice): they share one
// factory and one screen surface, made by the first to start and deleted,
// with the screen layer, by the last to stop; one that stops while another
// runs leaves them to it.
#ifndef VELK_GFX_TASK_TASKGFXSDL_H
#define VELK_GFX_TASK_TASKGFXSDL_H

#include <cstdint>

#include "velk/gfx/task/taskgfx.h"
#include "velk/utils/rect/rect.h"
#include "velk/utils/timer/timer.h"

struct SDL_Surface;

namespace velk {

class CPixelScreenSDL;

namespace Gfx {
// The screen rectangle: its w and h follow every window resize once a
// screen task exists (and the size at the screen task's start); x and y
// stay 0.
extern CRect<int> ScreenRect;
}  // namespace Gfx

class CTaskGfxSDL : public CTaskGfx
{
public:
    // The shortest time between two drawn frames, in milliseconds.
    static constexpr std::uint32_t kMinFrameGap = 16;

    // Registers Gfx::ScreenRect with the event bridge as a resize handler.
    CTaskGfxSDL();
    // Undoes what Exit did not (a task destroyed while it ran).
    ~CTaskGfxSDL() override;

    // Installs the SDL graphics factory and the screen surface as
    // Gfx::Screen (new ones unless another screen task runs), becomes a
    // resize handler of the event bridge, takes the current video surface
    // and starts the animation clock; true.
    bool Init() override;
    // Draws a frame when at least 16 ms of the global clock have passed
    // since the end of the last one; otherwise nothing.
    void Update() override;
    // Stops the animations and leaves the event bridge. The last screen
    // task to stop also deletes the screen layer and uninstalls and deletes
    // the factory and the screen surface (Gfx::Screen is the null surface
    // again).
    void Exit() override;

    // The event bridge's resize handler (the size is not used): the screen
    // surface takes the current video surface, which forces a full redraw.
    void OnResize(int width, int height);

private:
    // Leaves the shared graphics (the last task to leave uninstalls and
    // deletes them) and the event bridge; true when no screen task uses
    // them any more.
    bool Leave();

    SDL_Surface* mVideoSurface = nullptr;  // owned by SDL
    CPixelScreenSDL* mScreen = nullptr;  // the shared screen while the task runs
    CTimer mFrameTimer;  // on the global clock: keeps running while unfocused
    std::uint32_t mLastFrameTime = 0;  // the frame timer after the last frame
};

}  // namespace velk

#endif
