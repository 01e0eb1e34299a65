// One run of the game: fixed-step physics, the logic tick and the screens.
#include "game/screens/murraktaskimpl.h"

#include "game/bridge/gfxfactory.h"
#include "game/bridge/screentransform.h"
#include "game/physics/screengeometry.h"
#include "velk/gfx/sprite/spritefactory.h"
#include "velk/platform/mouse.h"

namespace murrak {

// The constructor only wires borrowed pointers together. The timers end up paused at zero, so
// Update does nothing until StartGame resumes them.
CMurrakTask::CMurrakTaskImpl::CMurrakTaskImpl()
{
    LoadGfxResources(CGfxFactory::GetSingletonPtr(), "data/gfx/gfx_resources.xml");
    mPhysics.SetBridgeFactory(&mBridgeFactory);
    mBridgeFactory.SetGame(&mRules);
    mRules.SetOwner(&mPhysics);
    velk::CMouse::GetSingletonPtr()->AddMouseListener(&mMouseDelta);
    SetScreenTransform({kScreenCentreX, kScreenCentreY}, {kPixelsPerUnit, kPixelsPerUnit});
    mInGameUi = std::make_unique<CMurrakInGameUi>(this);
    mInGameUi->ShowTitle();
    mPhysicsTimer.Reset();
    mLogicTimer.Reset();
    PauseTimers();
    velk::CMouse::GetSingletonPtr()->ShowCursor();
}

CMurrakTask::CMurrakTaskImpl::~CMurrakTaskImpl()
{
    // The screen points back to this object and the mouse points to mMouseDelta, so both ties are
    // cut while everything is alive. The members then die in reverse order of declaration, mRules
    // before the mPhysics it points to.
    mInGameUi.reset();
    velk::CMouse::GetSingletonPtr()->RemoveMouseListener(&mMouseDelta);
    mBackground = nullptr;
}

void CMurrakTask::CMurrakTaskImpl::Update()
{
    velk::CMouse* mouse = velk::CMouse::GetSingletonPtr();
    int subSteps = 0;
    // Subtracting the step keeps the remainder for the next update: a reading of 12 gives two
    // sub-steps (12, 7, 2), moves the world 30 ms and carries 2 over.
    while (mPhysicsTimer.GetTime() > mPhysicsStep && subSteps < kMaxSubSteps) {
        mPhysicsTimer -= static_cast<int>(mPhysicsStep);
        mPhysics.SetMouse(mouse->GetX(), mouse->GetY());
        // The simulation runs three times faster than the timer that paces it.
        mPhysics.Step(3 * mPhysicsStep);
        ++subSteps;
    }
    if (subSteps == kMaxSubSteps)
        mPhysicsTimer.Reset();  // the rest of a backlog is dropped

    // At most one tick per update; a reading of 250 is worked off over two updates and leaves 50.
    if (mLogicTimer.GetTime() > mLogicStep) {
        mLogicTimer -= static_cast<int>(mLogicStep);
        if (mRules.IsGameOver())
            GameOver();
        else
            mRules.Tick();
    }
}

void CMurrakTask::CMurrakTaskImpl::StartGame()
{
    velk::CMouse::GetSingletonPtr()->HideCursor();
    ResumeTimers();
    mRules.Reset();
    mBackground = velk::CSpriteFactory::GetSingletonPtr()->LoadSprite("data/gfx/background.xml");
    mPhysics.ResetWorld();
    // Zeroed after the set-up, so no time from an earlier game carries over.
    mPhysicsTimer.Reset();
    mLogicTimer.Reset();
    // Comes last because the click that starts a game arrives through this screen, which is
    // destroyed here; its handler must not touch its members afterwards.
    mInGameUi.reset();
}

void CMurrakTask::CMurrakTaskImpl::GameOver()
{
    // A logic backlog can tick again after the game ended; the screen that
    // is up stays.
    if (mInGameUi)
        return;
    PauseTimers();
    velk::CMouse::GetSingletonPtr()->ShowCursor();
    mInGameUi = std::make_unique<CMurrakInGameUi>(this);
    mInGameUi->ShowGameOver();
}

void CMurrakTask::CMurrakTaskImpl::OnPause()
{
    PauseTimers();
    velk::CMouse::GetSingletonPtr()->ShowCursor();
}

void CMurrakTask::CMurrakTaskImpl::OnResume()
{
    // With a screen up no game is running, so the timers stay paused and the cursor visible.
    if (mInGameUi)
        return;
    velk::CMouse::GetSingletonPtr()->HideCursor();
    ResumeTimers();
}

void CMurrakTask::CMurrakTaskImpl::SpawnExtraKitten()
{
    mPhysics.SpawnKitten();
}

void CMurrakTask::CMurrakTaskImpl::PauseTimers()
{
    // The rules' game clock is a separate timer and is not stopped here.
    mPhysicsTimer.Pause();
    mLogicTimer.Pause();
}

void CMurrakTask::CMurrakTaskImpl::ResumeTimers()
{
    mPhysicsTimer.Resume();
    mLogicTimer.Resume();
}

}  // namespace murrak
