// CTaskGfxSDL: the screen task of the SDL back end, task type "gfx" of the
// "sdl" task library. While it runs it installs the SDL graphics factory and
// the screen surface (Gfx::Screen) over SDL's video surface, and draws one
// frame at most every 16 ms of the global clock: animations, the screen
// layer's redraw, one flip. Start it after "window", which sets the video
// mode whose surface Init takes; without one nothing is drawn.
#ifndef VELK_GFX_TASK_TASKGFXSDL_H
#define VELK_GFX_TASK_TASKGFXSDL_H

#include <cstdint>
#include <memory>

#include "velk/gfx/task/taskgfx.h"
#include "velk/utils/rect/rect.h"
#include "velk/utils/timer/timer.h"

struct SDL_Surface;

namespace velk {

class CGfxFactorySDL;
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

    // Installs a new SDL graphics factory and a new screen surface as
    // Gfx::Screen, becomes a resize handler of the event bridge, takes the
    // current video surface and starts the animation clock; true.
    bool Init() override;
    // Draws a frame when at least 16 ms of the global clock have passed
    // since the end of the last one; otherwise nothing.
    void Update() override;
    // Stops the animations, deletes the screen layer, leaves the event
    // bridge, uninstalls and deletes the factory and the screen surface
    // (Gfx::Screen is the null surface again).
    void Exit() override;

    // The event bridge's resize handler (the size is not used): the screen
    // surface takes the current video surface, which forces a full redraw.
    void OnResize(int width, int height);

private:
    void Uninstall();

    SDL_Surface* mVideoSurface = nullptr;  // owned by SDL
    std::unique_ptr<CGfxFactorySDL> mFactory;  // installed while the task runs
    std::unique_ptr<CPixelScreenSDL> mScreen;  // Gfx::Screen while the task runs
    CTimer mFrameTimer;  // on the global clock: keeps running while unfocused
    std::uint32_t mLastFrameTime = 0;  // the frame timer after the last frame
};

}  // namespace velk

#endif
