// CMurrakTask::CMurrakTaskImpl: everything one run of the game owns. Its
// update advances the physics in fixed sub-steps (every 5 ms of its physics
// timer advance the world by 15 ms, at most four sub-steps per update, a
// longer backlog dropped), steering the player toward the mouse before each,
// and runs the rules' logic tick once per 100 ms of its logic timer. Both
// timers run on the global clock and are paused while a screen is up or the
// task is paused.
//
// Screens: title -> (click) help -> (click) playing -> (game over) game over
// -> (click) playing. A click is a left button press alone, anywhere.
#ifndef MURRAK_SCREENS_MURRAKTASKIMPL_H
#define MURRAK_SCREENS_MURRAKTASKIMPL_H

#include <memory>
#include <string>

#include "game/bridge/murrakgfxfactory.h"
#include "game/physics/physicsholder.h"
#include "game/rules/murrakgame.h"
#include "game/screens/murraktask.h"
#include "velk/gfx/sprite/sprite.h"
#include "velk/platform/mouseable.h"
#include "velk/utils/smartptr/smartptr.h"
#include "velk/utils/timer/timer.h"

namespace murrak {

class CMurrakTask::CMurrakTaskImpl
{
public:
    // Sums the relative mouse moves; the game steers from the absolute
    // position and does not read them.
    class CMouseDeltaListener : public velk::CMouseableImpl
    {
    public:
        void OnMouseMoveRelative(int deltaX, int deltaY) override
        {
            dx += deltaX;
            dy += deltaY;
        }
        int dx = 0;
        int dy = 0;
    };

    class CMurrakInGameUi;

    static constexpr unsigned kPhysicsStep = 5;
    static constexpr unsigned kLogicStep = 100;
    static constexpr int kMaxSubSteps = 4;

    // Loads "data/gfx/gfx_resources.xml" into the sprite-handle table, wires
    // the world, the bridges and the rules together, listens to the mouse,
    // sets the screen transform and shows the title with the timers paused
    // and the system cursor shown.
    CMurrakTaskImpl();
    // The screen (leaving the mouse), the mouse listener, the background,
    // then the rules' display and the world with its bodies.
    ~CMurrakTaskImpl();
    CMurrakTaskImpl(const CMurrakTaskImpl&) = delete;
    CMurrakTaskImpl& operator=(const CMurrakTaskImpl&) = delete;

    void Update();
    // A new game: cursor hidden, timers running, rules and world reset, the
    // background loaded, the screen (and its pictures) gone.
    void StartGame();
    // Timers paused, cursor shown, the game-over screen up; nothing while a
    // screen is already up.
    void GameOver();
    // What the task does when paused and resumed.
    void OnPause();
    void OnResume();
    // One kitten body at once, without a rules record.
    void SpawnExtraKitten();

    CPhysicsHolder& GetPhysics() { return mPhysics; }
    CMurrakGame& GetRules() { return mRules; }
    velk::CTimer& GetPhysicsTimer() { return mPhysicsTimer; }
    velk::CTimer& GetLogicTimer() { return mLogicTimer; }
    // The screen up, or null while a game is played. Owned.
    CMurrakInGameUi* GetInGameUi() const { return mInGameUi.get(); }

private:
    void PauseTimers();
    void ResumeTimers();

    CPhysicsHolder mPhysics;
    velk::CTimer mPhysicsTimer;
    unsigned mPhysicsStep = kPhysicsStep;
    velk::CTimer mLogicTimer;
    unsigned mLogicStep = kLogicStep;
    CMurrakGame mRules;
    CMurrakGfxFactory mBridgeFactory;
    velk::CSmartPtr<velk::CSprite> mBackground;
    CMouseDeltaListener mMouseDelta;
    std::unique_ptr<CMurrakInGameUi> mInGameUi;
};

// The title, help and game-over screens. Each click on the title shows the
// help; a click on the help or the game-over screen starts a game, which
// deletes the screen.
class CMurrakTask::CMurrakTaskImpl::CMurrakInGameUi : public velk::CMouseableImpl
{
public:
    static constexpr int kStateNone = 0;
    static constexpr int kStateHelp = 2;  // also game over
    static constexpr int kStateTitle = 3;

    // owner (not owned) must outlive the screen.
    explicit CMurrakInGameUi(CMurrakTaskImpl* owner);
    // Releases both pictures; the mouse forgets the screen.
    ~CMurrakInGameUi() override;

    void ShowTitle();
    void ShowHelp();
    void ShowGameOver();
    // Only the left button alone counts.
    void OnMouseButtonDown(int mask) override;

    int GetState() const { return mState; }

private:
    CMurrakTaskImpl* mOwner;  // not owned
    int mState = kStateNone;
    velk::CSmartPtr<velk::CSprite> mScreenSprite;
    velk::CSmartPtr<velk::CSprite> mHelpBubbles;
    std::string mGameOverFile = "data/gfx/gameover.xml";
};

}  // namespace murrak

#endif
