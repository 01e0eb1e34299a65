// The game task headless: its screens, the fixed physics sub-steps, the
// logic tick, pausing on focus loss, the console hook and stopping it.
#include "game/screens/murraktask.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "game/game_data.h"
#include "game/physics/physicsworld.h"
#include "game/rules/murrakgame.h"
#include "game/rules/rulesprocessstate.h"
#include "game/screens/murraktaskimpl.h"
#include "support/fake_clock.h"
#include "support/log_capture.h"
#include "velk/console/applicationfactory.h"
#include "velk/console/console.h"
#include "velk/console/consoleargs.h"
#include "velk/platform/mouse.h"
#include "velk/tasks/fakethread.h"
#include "velk/tasks/kernel.h"
#include "velk/tasks/taskfactory.h"
#include "velk/utils/eventbridge/eventbridge.h"
#include "velk/utils/eventbridge/mousehardware.h"
#include "velk/utils/timer/globalapptimer.h"

namespace murrak {
namespace {

using Impl = CMurrakTask::CMurrakTaskImpl;
using Screen = Impl::CMurrakInGameUi;

// Keeps whether the system cursor is shown.
struct CursorState : velk::IMouseHardware
{
    void ShowCursor() override { shown = true; }
    void HideCursor() override { shown = false; }
    void SetCursor(int) override {}
    void GrabInput(bool) override {}
    bool shown = false;
};

// A test begins on the title screen, with a task inited directly and not by the kernel. The fake
// clock has a step of 0, so a time set on a timer reaches Update unchanged unless the test
// advances the clock.
class GameTaskTest : public testing::GameDataTest
{
protected:
    void SetUp() override
    {
        GameDataTest::SetUp();
        // The bridge needs the cursor before Init, because the title screen already shows it
        // there.
        velk::CEventBridge::GetSingletonPtr()->SetMouseHardware(&cursor);
        velk::CGlobalAppTimer::GetSingletonPtr()->Resume();
        ResetPhysicsProcessState();
        ResetRulesProcessState();
        for (const char* file : {"data/gfx/title_screen.xml", "data/gfx/help_screen.xml",
                                 "data/gfx/help_bubbles.xml", "data/gfx/gameover.xml",
                                 "data/gfx/background.xml"})
            WriteSpriteFile(file, 80, 60);
        WriteSpriteFile("data/gfx/player.xml", 20, 20);
        // The single entry, handle 7, gives the player its sprite. Bodies with other handles fall
        // back to the default image, which the first test counts.
        ASSERT_TRUE(velk::testing::WriteFile(
            "data/gfx/gfx_resources.xml",
            "<GfxFactory><Sprite handle=\"7\" sprite_file=\"data/gfx/player.xml\"></Sprite>"
            "</GfxFactory>\n"));
        task = std::make_unique<CMurrakTask>();
        ASSERT_TRUE(task->Init(velk::CConsoleArgs()));
    }

    void TearDown() override
    {
        task.reset();
        clock.Advance(10000);
        for (int walk = 0; walk < 3; ++walk)
            velk::RunFakeThreads(0);
        // The bridge is a singleton and outlives the fixture, so it has to let go of the cursor
        // before that member is destroyed.
        velk::CEventBridge::GetSingletonPtr()->ClearMouseHardware();
        GameDataTest::TearDown();
    }

    Impl& GetImpl() { return *task->GetImpl(); }
    Screen* GetScreen() { return GetImpl().GetInGameUi(); }
    static void Click(int mask = 1) { velk::CMouse::GetSingletonPtr()->OnMouseButtonDown(mask); }

    // Expects the title to be showing: the first click leads to the help, the second removes the
    // screen and starts play. A failed ASSERT in here ends only this helper, not the calling test.
    void Play()
    {
        Click();
        Click();
        ASSERT_EQ(GetScreen(), nullptr);
    }

    // The fall speed of a body after steps fixed steps of free fall from rest.
    static float FallSpeed(int steps)
    {
        float speed = 0.0f;
        // Follows the order of the world's own step: the fall is added first, then the sum is
        // scaled. One step gives 0.14745 * 0.999 = 0.1473, two give (0.1473 + 0.14745) * 0.999 =
        // 0.2945.
        for (int step = 0; step < steps; ++step)
            speed = (speed + 9.83f * 0.015f) * 0.999f;
        return speed;
    }

    // A kitten high up under the ceiling, falling freely for a while.
    int DropKitten(float x)
    {
        CPhysicsWorld& world = *GetImpl().GetPhysics().GetWorld();
        return world.AddKitten(x, -150.0f, 0.0f, 0.0f);
    }
    float SpeedOf(int index) { return GetImpl().GetPhysics().GetWorld()->GetBody(index).velocity.y; }

    velk::testing::ScopedFakeClock clock;
    CursorState cursor;
    std::unique_ptr<CMurrakTask> task;
};

TEST_F(GameTaskTest, TitleHelpAndPlayFollowLeftClicks)
{
    ASSERT_NE(GetScreen(), nullptr);
    EXPECT_EQ(GetScreen()->GetState(), Screen::kStateTitle);
    EXPECT_EQ(SpritesNamed("data/gfx/title_screen.xml").size(), 1u);
    EXPECT_TRUE(cursor.shown);
    EXPECT_TRUE(GetImpl().GetPhysicsTimer().IsPaused());
    EXPECT_TRUE(GetImpl().GetLogicTimer().IsPaused());

    // Other buttons, or the left one with another, do nothing.
    Click(4);
    // Mask 3 contains the left button's bit 1 as well, so a click counts only when the mask equals
    // 1, not when it merely includes it.
    Click(3);
    EXPECT_EQ(GetScreen()->GetState(), Screen::kStateTitle);

    Click();
    EXPECT_EQ(GetScreen()->GetState(), Screen::kStateHelp);
    EXPECT_TRUE(SpritesNamed("data/gfx/title_screen.xml").empty());
    EXPECT_EQ(SpritesNamed("data/gfx/help_screen.xml").size(), 1u);
    EXPECT_EQ(SpritesNamed("data/gfx/help_bubbles.xml").size(), 1u);

    Click();
    EXPECT_EQ(GetScreen(), nullptr);
    EXPECT_TRUE(SpritesNamed("data/gfx/help_screen.xml").empty());
    EXPECT_TRUE(SpritesNamed("data/gfx/help_bubbles.xml").empty());
    EXPECT_EQ(SpritesNamed("data/gfx/background.xml").size(), 1u);
    EXPECT_FALSE(cursor.shown);
    EXPECT_FALSE(GetImpl().GetPhysicsTimer().IsPaused());
    EXPECT_FALSE(GetImpl().GetLogicTimer().IsPaused());
    // The world was reset: the scene's bodies show their sprites from the
    // first step on (the player from the table, the rest the default).
    task->Update();
    // 6 ms is the least that makes a step, as 5 ms would stay on the timer. The player and seven
    // default sprites make up the eight bodies of a reset world.
    clock.Advance(6);
    task->Update();
    EXPECT_EQ(SpritesNamed("data/gfx/player.xml").size(), 1u);
    EXPECT_EQ(SpritesNamed("data/gui/close.gif").size(), 7u);
}

TEST_F(GameTaskTest, EveryFiveMillisecondsAdvanceTheWorldFifteenAtMostFourTimes)
{
    Play();
    struct Case
    {
        std::uint32_t timer;
        int steps;
        std::uint32_t left;
    };
    // A step needs more than 5 ms on the timer and takes 5 away: 12 goes to 7 and then 2, which is
    // two steps, while 20 stops after three with 5 left. After a fourth step the rest is dropped,
    // so 25 and 40 both end at 0 and a long stall builds up no backlog.
    const Case cases[] = {
        {4, 0, 4}, {5, 0, 5}, {6, 1, 1}, {12, 2, 2}, {20, 3, 5}, {25, 4, 0}, {40, 4, 0},
    };
    float x = -45.0f;
    for (const Case& test : cases) {
        // A new kitten starts at rest, so its speed counts the steps of this Update alone. The 10
        // units between drops, from -35 to 25, keep it apart from the earlier ones, which go on
        // falling.
        const int kitten = DropKitten(x += 10.0f);
        GetImpl().GetPhysicsTimer().SetTime(test.timer);
        GetImpl().GetLogicTimer().SetTime(0);
        task->Update();
        EXPECT_FLOAT_EQ(SpeedOf(kitten), FallSpeed(test.steps)) << test.timer;
        EXPECT_EQ(GetImpl().GetPhysicsTimer().GetTime(), test.left) << test.timer;
    }
}

TEST_F(GameTaskTest, TheLogicTicksOncePerUpdateAndKeepsTheRemainder)
{
    Play();
    GetImpl().GetPhysicsTimer().SetTime(0);
    // A tick takes 100 ms and an Update runs at most one: 350 falls to 250, 150 and 50, and the
    // fourth Update finds too little left.
    GetImpl().GetLogicTimer().SetTime(350);
    const std::uint32_t expected[] = {250, 150, 50, 50};
    for (std::uint32_t left : expected) {
        task->Update();
        EXPECT_EQ(GetImpl().GetLogicTimer().GetTime(), left);
    }
    // The first tick 600 ms into the game brings the first kitten.
    EXPECT_EQ(GetImpl().GetPhysics().GetWorld()->GetBodyCount(), 8);
    clock.Advance(700);
    // The advance moved the running timers too, so they are set again after it: no physics step,
    // and enough for one logic tick.
    GetImpl().GetPhysicsTimer().SetTime(0);
    GetImpl().GetLogicTimer().SetTime(101);
    task->Update();
    EXPECT_EQ(GetImpl().GetPhysics().GetWorld()->GetBodyCount(), 9);
}

TEST_F(GameTaskTest, GameOverShowsItsScreenAndAClickPlaysAgain)
{
    Play();
    // Setting the flag shows nothing by itself; the logic tick in the next Update notices it and
    // opens the screen.
    GetRulesProcessState().gameOver = true;
    velk::testing::LogCapture log;
    GetImpl().GetPhysicsTimer().SetTime(0);
    GetImpl().GetLogicTimer().SetTime(101);
    task->Update();
    ASSERT_NE(GetScreen(), nullptr);
    EXPECT_EQ(log.Count("Gameover"), 1);
    EXPECT_EQ(GetScreen()->GetState(), Screen::kStateHelp);
    EXPECT_EQ(SpritesNamed("data/gfx/gameover.xml").size(), 1u);
    EXPECT_TRUE(cursor.shown);
    EXPECT_TRUE(GetImpl().GetLogicTimer().IsPaused());

    Click();
    EXPECT_EQ(GetScreen(), nullptr);
    EXPECT_TRUE(SpritesNamed("data/gfx/gameover.xml").empty());
    EXPECT_FALSE(GetImpl().GetRules().IsGameOver());
    EXPECT_FALSE(cursor.shown);
    EXPECT_EQ(SpritesNamed("data/gfx/background.xml").size(), 1u);  // the old one let go
}

TEST_F(GameTaskTest, ALogicBacklogAfterTheEndShowsTheGameOverScreenOnce)
{
    Play();
    GetRulesProcessState().gameOver = true;
    velk::testing::LogCapture log;
    GetImpl().GetPhysicsTimer().SetTime(0);
    // Enough for three ticks. The first opens the screen, and the 250 ms left over must not open
    // another in the two Updates that follow.
    GetImpl().GetLogicTimer().SetTime(350);
    task->Update();
    Screen* const shown = GetScreen();
    ASSERT_NE(shown, nullptr);
    task->Update();
    task->Update();
    EXPECT_EQ(GetScreen(), shown);
    // A second screen could sit at the same address as the first, so the log line and the sprites
    // are counted as well as the pointer compared.
    EXPECT_EQ(log.Count("Gameover"), 1);
    EXPECT_EQ(SpritesNamed("data/gfx/gameover.xml").size(), 1u);
}

TEST_F(GameTaskTest, LosingFocusStopsPlayButNotTheScreens)
{
    velk::CKernel* kernel = velk::CKernel::GetSingletonPtr();
    velk::CEventBridge* bridge = velk::CEventBridge::GetSingletonPtr();
    // Here the kernel is to run the task, so the direct Init is undone first and AddTask inits it
    // anew. Between the two calls there is no implementation, and GetImpl() must not be used.
    task->Exit();
    const velk::CConsoleArgs none;
    kernel->AddTask(task.get(), &none);
    ASSERT_NE(GetScreen(), nullptr);

    // On the title nothing changes: no timer starts, no kitten comes.
    bridge->FireWindowFocus(false);
    bridge->FireWindowFocus(true);
    EXPECT_TRUE(GetImpl().GetPhysicsTimer().IsPaused());
    EXPECT_TRUE(GetImpl().GetLogicTimer().IsPaused());
    EXPECT_TRUE(cursor.shown);
    clock.Advance(2000);
    // 2000 ms is well past the 600 ms at which play brings its first kitten, so eight bodies show
    // that no logic tick ran.
    for (int update = 0; update < 5; ++update)
        task->Update();
    EXPECT_EQ(GetImpl().GetPhysics().GetWorld()->GetBodyCount(), 8);

    Play();
    const std::uint32_t physicsTime = GetImpl().GetPhysicsTimer().GetTime();
    const std::uint32_t logicTime = GetImpl().GetLogicTimer().GetTime();
    const std::uint32_t gameTime = GetImpl().GetRules().Now();
    bridge->FireWindowFocus(false);
    EXPECT_TRUE(cursor.shown);
    clock.Advance(1000);
    EXPECT_EQ(GetImpl().GetPhysicsTimer().GetTime(), physicsTime);
    EXPECT_EQ(GetImpl().GetLogicTimer().GetTime(), logicTime);
    EXPECT_EQ(GetImpl().GetRules().Now(), gameTime);

    bridge->FireWindowFocus(true);
    EXPECT_FALSE(cursor.shown);
    clock.Advance(50);
    // Time continues from where it stopped: the 1000 ms without focus must not count, or this
    // would read 1050 more.
    EXPECT_EQ(GetImpl().GetPhysicsTimer().GetTime(), physicsTime + 50);
    EXPECT_EQ(GetImpl().GetRules().Now(), gameTime + 50);

    kernel->KillTask(task.get());
    // KillTask drops the implementation only; the task object belongs to the fixture, which frees
    // it in TearDown.
    EXPECT_EQ(task->GetImpl(), nullptr);
}

TEST_F(GameTaskTest, AStatementToTheTaskDropsAKittenWithoutARecord)
{
    CPhysicsWorld& world = *GetImpl().GetPhysics().GetWorld();
    EXPECT_TRUE(task->ExecuteCommand("anything"));
    ASSERT_EQ(world.GetBodyCount(), 9);
    // The eight bodies of the scene take indices 0 to 7, so the dropped kitten is number 8. It
    // bypasses the rules, which is why the ten kittens left stay ten.
    const Body& kitten = world.GetBody(8);
    EXPECT_GE(kitten.position.x, -50.0f);
    EXPECT_LE(kitten.position.x, 50.0f);
    EXPECT_EQ(kitten.position.y, -50.0f);
    EXPECT_EQ(GetImpl().GetRules().GetKitten(8), nullptr);
    EXPECT_EQ(GetRulesProcessState().kittensLeft, 10);

    // Through the console, by the task's name.
    ASSERT_TRUE(velk::CTaskFactory::GetSingletonPtr()->StartTask("game", "murrak_game_test", 10,
                                                                 velk::CConsoleArgs()));
    auto* started = dynamic_cast<CMurrakTask*>(
        velk::CTaskFactory::GetSingletonPtr()->GetTask("murrak_game_test"));
    ASSERT_NE(started, nullptr);
    velk::CApplicationFactory::GetSingletonPtr()->GetConsole()->Execute(
        "murrak_game_test::kitten()", false);
    // The second task has a world of its own: its eight bodies and this kitten make 9, whatever
    // was dropped in the first.
    EXPECT_EQ(started->GetImpl()->GetPhysics().GetWorld()->GetBodyCount(), 9);
    velk::CTaskFactory::GetSingletonPtr()->StopTask("murrak_game_test");
    EXPECT_EQ(started->GetImpl(), nullptr);

    // Without an implementation nothing happens, and it is still handled.
    task->Exit();
    EXPECT_TRUE(task->ExecuteCommand("anything"));
}

TEST_F(GameTaskTest, StoppingOnTheTitleLeavesNothingBehind)
{
    task->Exit();
    EXPECT_TRUE(SpritesNamed("data/gfx/title_screen.xml").empty());
    // No listener is left: a click reaches nobody.
    Click();
    // After Exit these calls find no implementation and have to return without touching one.
    task->Update();
    task->OnPause();
    task->OnResume();
}

}  // namespace
}  // namespace murrak
