// The smallest game on velk: a ball falls; click it to kick it back up.
// When it drops out of the window the game is over and the program ends.
#include "velk/console/application.h"
#include "velk/gfx/sprite/sprite.h"
#include "velk/gfx/sprite/spritefactory.h"
#include "velk/platform/mouse.h"
#include "velk/platform/mouseable.h"
#include "velk/tasks/kernel.h"
#include "velk/tasks/taskfactory.h"
#include "velk/utils/log/log.h"
#include "velk/utils/timer/timer.h"

namespace {

// The game is a task: the kernel calls its Update once per pass of its loop.
// As a mouseable it hears the clicks inside the rectangle GetRect gives.
class CJuggleTask : public velk::CTask, public velk::CMouseableImpl
{
public:
    // Runs when the start-up script starts the task, after the screen task.
    bool Init() override
    {
        mBall = velk::CSpriteFactory::GetSingletonPtr()->LoadSprite("data/ball.xml");
        mY = static_cast<float>(mBall->GetY());
        velk::CMouse::GetSingletonPtr()->AddMouseable(this);
        return true;  // true: update on every pass
    }

    void Update() override
    {
        const float seconds = mClock.GetDeltaSeconds();
        mClock.UpdateDelta();
        mSpeed += 400.0f * seconds;  // pixels per second, downwards
        mY += mSpeed * seconds;
        mBall->SetY(static_cast<int>(mY));  // the screen task redraws it
        if (mY > 480.0f) {
            velk::CLog::GetSingletonPtr()->Printf("Game over after %d kicks\n", mKicks);
            velk::CKernel::GetSingletonPtr()->Quit();  // every task's Exit, then the end
        }
    }

    void Exit() override
    {
        delete mBall;  // the sprite leaves the screen layer
        mBall = nullptr;
    }

    void OnMouseButtonDown(int) override
    {
        mSpeed = -300.0f;
        ++mKicks;
    }

    velk::CRect<int> GetRect() override
    {
        return mBall != nullptr ? mBall->GetRect() : velk::CRect<int>(0, 0, 0, 0);
    }

private:
    velk::CSprite* mBall = nullptr;  // owned, from Init to Exit
    velk::CTimer mClock;             // milliseconds on the global clock
    float mY = 0.0f;
    float mSpeed = 0.0f;
    int mKicks = 0;
};

// The task type "juggle", registered with the task factory before main runs.
const velk::CTaskTypeRegistration<CJuggleTask> gJuggleType("juggle");

}  // namespace

// The engine's entry runs "autoexec.txt" from the working folder, then the
// kernel's loop until no task is left.
int main(int argc, char** argv)
{
    return SDL_main(argc, argv);
}
