#include "velk/gfx/task/taskgfxsdl.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gfx_test_helpers.h"
#include "sprite_test_helpers.h"
#include "support/fake_clock.h"
#include "support/log_recorder.h"
#include "support/screen_fixture.h"
#include "velk/gfx/factory/gfxfactory.h"
#include "velk/gfx/sprite/screenlayer.h"
#include "velk/gfx/surface/pixelmemory.h"
#include "velk/gfx/surface/pixelnull.h"
#include "velk/gfx/surface/pixelscreensdl.h"
#include "velk/utils/eventbridge/eventbridge.h"
#include "velk/utils/timer/globalapptimer.h"

namespace {

velk::CEventBridge& Bridge()
{
    return *velk::CEventBridge::GetSingletonPtr();
}

velk::CPixelScreenSDL* Screen()
{
    // Gives null when the installed screen is of another class, so a test that replaces the screen
    // checks the result before using it.
    return dynamic_cast<velk::CPixelScreenSDL*>(velk::Gfx::Screen);
}

// The screen task on the tests' 800 x 600 video mode and a fake clock; the
// video mode the other graphics tests expect is set again afterwards.
class TaskGfxSDLTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(velk::testing::EnsureVideoMode(), nullptr);
        velk::CGlobalAppTimer::GetSingletonPtr();  // made on the fake clock
        task = std::make_unique<velk::CTaskGfxSDL>();
        ASSERT_TRUE(task->Init());
    }

    void TearDown() override
    {
        // The image needs the graphics factory when it is freed, so the sprite goes before Exit. A
        // null sprite is fine here, but task must be non-null when a test ends.
        delete sprite;
        task->Exit();
        task.reset();
        // Without this the next test would find a timer that began on this test's clock.
        velk::CGlobalAppTimer::Delete();
        SDL_SetVideoMode(velk::testing::kScreenWidth, velk::testing::kScreenHeight, 32,
                         SDL_SWSURFACE);
    }

    // A red square in the screen layer.
    void AddSprite(int x, int y)
    {
        sprite = new velk::CSprite(velk::testing::SolidImage(8, 8, velk::CColor(255, 0, 0, 255)));
        sprite->SetPosition(x, y);
        sprite->SetParent(velk::CScreenLayer::GetSingletonPtr());
    }

    static Uint32 VideoPixel(int x, int y)
    {
        // Reads SDL's own surface, not velk::Gfx::Screen, so the test sees what really reached the
        // window.
        return velk::GetPixelRaw(SDL_GetVideoSurface(), x, y);
    }
    static Uint32 Red() { return SDL_MapRGB(SDL_GetVideoSurface()->format, 255, 0, 0); }

    velk::testing::ScopedFakeClock clock{1000};
    velk::testing::LogRecorder log;
    std::unique_ptr<velk::CTaskGfxSDL> task;
    velk::CSprite* sprite = nullptr;
};

TEST_F(TaskGfxSDLTest, DrawsAtMostOneFramePerSixteenMilliseconds)
{
    // The first frame ends the full redraw the new screen asked for.
    clock.Set(1010);
    // Only 10 ms have passed since the task was made at 1000, so this pass draws nothing; at 1016
    // the 16 ms are full.
    task->Update();
    EXPECT_TRUE(Screen()->IsFullRedraw());
    clock.Set(1016);
    task->Update();
    EXPECT_FALSE(Screen()->IsFullRedraw());

    // A frame empties the screen's dirty list; a pass in between leaves the
    // rectangle put there before it.
    struct Step
    {
        std::uint32_t advance;
        bool drawn;
    };
    // The wait counts from the last frame drawn, not from a fixed beat. The steps land on 1021,
    // 1031, 1032, 1072, 1087 and 1088: after the late frame at 1072 the next is due at 1088, so
    // 1087 is still too early.
    const Step steps[] = {
        {5, false}, {10, false}, {1, true}, {40, true}, {15, false}, {1, true},
    };
    std::uint32_t now = 1016;
    for (const Step& step : steps) {
        now += step.advance;
        SCOPED_TRACE(now);
        clock.Set(now);
        Screen()->AddDirtyRect(velk::CRect<int>(1, 1, 2, 2));
        task->Update();
        EXPECT_EQ(Screen()->GetDirtyRectCount() == 0, step.drawn);
    }
}

TEST_F(TaskGfxSDLTest, AnimationClockStopsWhileUnfocusedButFramesGoOn)
{
    clock.Advance(100);
    EXPECT_EQ(task->GetAnimationTime(), 100u);
    Bridge().FireWindowFocus(false);
    clock.Advance(50);
    // At 150 ms into the test a frame is long due, and the emptied list shows that it was drawn
    // without focus.
    Screen()->AddDirtyRect(velk::CRect<int>(1, 1, 2, 2));
    task->Update();
    EXPECT_EQ(Screen()->GetDirtyRectCount(), 0);
    EXPECT_EQ(task->GetAnimationTime(), 100u);
    Bridge().FireWindowFocus(true);
    clock.Advance(20);
    // Time without focus is not made up: 100 ms before the loss and 20 after the return, with the
    // 50 in between left out.
    EXPECT_EQ(task->GetAnimationTime(), 120u);
}

TEST_F(TaskGfxSDLTest, ResizeTakesTheNewSurfaceAndRepaintsInFull)
{
    EXPECT_EQ(velk::Gfx::ScreenRect, velk::CRect<int>(0, 0, 800, 600));
    AddSprite(700, 500);
    clock.Advance(16);
    task->Update();
    ASSERT_EQ(VideoPixel(700, 500), Red());

    // A new mode of the old size (a resize to the size the window has)
    // holds none of the picture either.
    const struct
    {
        int w;
        int h;
    } sizes[] = {{720, 540}, {720, 540}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(::testing::Message() << size.w << " x " << size.h);
        ASSERT_NE(SDL_SetVideoMode(size.w, size.h, 32, SDL_SWSURFACE), nullptr);
        SDL_FillRect(SDL_GetVideoSurface(), nullptr, 0);
        Bridge().OnResize(size.w, size.h);
        EXPECT_EQ(velk::Gfx::ScreenRect, velk::CRect<int>(0, 0, size.w, size.h));
        EXPECT_EQ(Screen()->GetScreenRect(), velk::CRect<int>(0, 0, size.w, size.h));
        EXPECT_TRUE(Screen()->IsFullRedraw());

        log.lines.clear();
        clock.Advance(16);
        task->Update();
        EXPECT_EQ(log.Texts(), std::vector<std::string>{"drawing all\n"});
        EXPECT_EQ(VideoPixel(700, 500), Red());
        EXPECT_EQ(VideoPixel(699, 500), 0u);
    }
}

TEST_F(TaskGfxSDLTest, ExitUninstallsAndARestartMakesAFreshScreen)
{
    velk::IPixel* first = velk::Gfx::Screen;
    task->Exit();
    EXPECT_EQ(velk::Gfx::Screen, velk::CPixelNull::GetNull());
    EXPECT_EQ(velk::Gfx::GetFactory(), nullptr);
    // After Exit the task no longer listens, so this size leaves ScreenRect as it was.
    Bridge().OnResize(320, 200);
    EXPECT_EQ(velk::Gfx::ScreenRect, velk::CRect<int>(0, 0, 800, 600));

    task = std::make_unique<velk::CTaskGfxSDL>();
    ASSERT_TRUE(task->Init());
    EXPECT_NE(velk::Gfx::GetFactory(), nullptr);
    ASSERT_NE(Screen(), nullptr);
    EXPECT_NE(velk::Gfx::Screen, first);
    EXPECT_EQ(Screen()->GetScreenRect(), velk::CRect<int>(0, 0, 800, 600));
    AddSprite(10, 10);
    clock.Advance(16);
    task->Update();
    EXPECT_EQ(VideoPixel(10, 10), Red());
}

// A second screen task shares the factory, the screen surface and the screen
// layer; whichever stops first leaves them to the other, which draws on,
// and the last one to stop takes them down.
TEST_F(TaskGfxSDLTest, TwoScreenTasksShareTheGraphicsUntilTheLastStops)
{
    for (bool firstStopsFirst : {true, false}) {
        SCOPED_TRACE(firstStopsFirst);
        if (task == nullptr) {
            task = std::make_unique<velk::CTaskGfxSDL>();
            ASSERT_TRUE(task->Init());
        }
        velk::CGfxFactory* factory = velk::Gfx::GetFactory();
        velk::IPixel* screen = velk::Gfx::Screen;
        auto second = std::make_unique<velk::CTaskGfxSDL>();
        ASSERT_TRUE(second->Init());
        EXPECT_EQ(velk::Gfx::GetFactory(), factory);
        EXPECT_EQ(velk::Gfx::Screen, screen);
        AddSprite(30, 30);

        // References, so that the resets at the end of the round empty task itself and the next
        // round starts a new pair.
        std::unique_ptr<velk::CTaskGfxSDL>& stopping = firstStopsFirst ? task : second;
        std::unique_ptr<velk::CTaskGfxSDL>& staying = firstStopsFirst ? second : task;
        stopping->Exit();
        EXPECT_EQ(velk::Gfx::GetFactory(), factory);
        EXPECT_EQ(velk::Gfx::Screen, screen);
        EXPECT_EQ(sprite->GetParent(), velk::CScreenLayer::GetSingletonPtr());
        velk::IPixel* image = velk::Gfx::NewBuffer(4, 4);
        EXPECT_FALSE(image->IsNull());
        velk::Gfx::FreeImage(image);
        clock.Advance(16);
        staying->Update();
        EXPECT_EQ(VideoPixel(30, 30), Red());

        delete sprite;  // its image goes back through the factory
        // Keeps TearDown from deleting the sprite a second time.
        sprite = nullptr;
        staying->Exit();
        EXPECT_EQ(velk::Gfx::GetFactory(), nullptr);
        EXPECT_EQ(velk::Gfx::Screen, velk::CPixelNull::GetNull());
        stopping.reset();
        staying.reset();
    }
    // TearDown calls Exit on task, so the test has to leave a running one.
    task = std::make_unique<velk::CTaskGfxSDL>();
    ASSERT_TRUE(task->Init());
}

TEST_F(TaskGfxSDLTest, AScreenThatWentAwayIsNotDrawnInto)
{
    // Stopping the window task shuts SDL's video down and tells the resize
    // listeners the screen is 0 x 0.
    AddSprite(10, 10);
    clock.Advance(16);
    task->Update();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    ASSERT_EQ(SDL_GetVideoSurface(), nullptr);
    Bridge().OnResize(0, 0);
    // Moved while there is no surface; the new position has to show once a window is back.
    sprite->SetPosition(20, 20);
    clock.Advance(16);
    task->Update();
    EXPECT_EQ(velk::Gfx::ScreenRect.w, 0);
    // A new window gives the screen back.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
    ASSERT_NE(SDL_SetVideoMode(velk::testing::kScreenWidth, velk::testing::kScreenHeight, 32,
                               SDL_SWSURFACE),
              nullptr);
    // The video mode comes first, because the resize makes the screen take SDL's surface of that
    // moment.
    Bridge().OnResize(velk::testing::kScreenWidth, velk::testing::kScreenHeight);
    clock.Advance(16);
    task->Update();
    EXPECT_EQ(velk::Gfx::ScreenRect.w, velk::testing::kScreenWidth);
    EXPECT_EQ(VideoPixel(20, 20), Red());
}

}  // namespace
