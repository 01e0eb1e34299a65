// The frame step shared by every screen back end.
#include "velk/gfx/task/taskgfx.h"

#include "velk/gfx/animation/animationupdator.h"
#include "velk/gfx/sprite/screenlayer.h"
#include "velk/utils/timer/globalapptimer.h"

namespace velk {

CTaskGfx::CTaskGfx() : mAnimationTimer(CGlobalAppTimer::GetSingletonPtr())
{
    mAnimationTimer.Pause();
}

bool CTaskGfx::Init()
{
    // Exit leaves the clock paused at its last reading, so without the reset a restarted task
    // would carry on from there.
    mAnimationTimer.Reset();
    mAnimationTimer.Resume();
    return true;
}

void CTaskGfx::Update()
{
    // Animations advance first, so that the redraw below already shows their state for this frame.
    CAnimationUpdator::GetSingletonPtr()->Update(mAnimationTimer.GetTime());
    CScreenLayer::GetSingletonPtr()->UpdateScreen();
}

void CTaskGfx::Exit()
{
    mAnimationTimer.Pause();
    CScreenLayer::Delete();
}

}  // namespace velk
