// CTaskGfx: the portable frame step of the screen task: advance the sprite
// animations by the animation clock, then let the screen layer redraw what
// changed. The back end that presents the frame derives from it.
#ifndef VELK_GFX_TASK_TASKGFX_H
#define VELK_GFX_TASK_TASKGFX_H

#include <cstdint>

#include "velk/tasks/task.h"
#include "velk/utils/timer/timer.h"

namespace velk {

class CTaskGfx : public CTask
{
public:
    // The animation clock runs on the application clock (which stands still
    // while the window lacks focus) and is paused until Init. The
    // application clock must outlive the task.
    CTaskGfx();

    // Starts the animation clock from 0; true.
    bool Init() override;
    // One frame: animations by the animation clock's reading, then the
    // screen layer's update (the layer is made on first use).
    void Update() override;
    // Pauses the animation clock and deletes the screen layer, so a later
    // start makes a fresh one.
    void Exit() override;

    std::uint32_t GetAnimationTime() const { return mAnimationTimer.GetTime(); }

protected:
    CTimer mAnimationTimer;
};

}  // namespace velk

#endif
