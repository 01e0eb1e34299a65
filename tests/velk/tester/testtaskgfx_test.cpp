/*
 * A demonstration task paints a colour pattern on the screen and hangs a text sprite in the screen
 * layer, and these tests drive it frame by frame on a fake clock. The main fixture starts a real
 * screen task first, then makes the demonstration through the task factory; each frame updates the
 * demonstration and then the screen task, after which the tests read pixels back from the screen.
 * Other tests use the pattern formula, the task without a screen, and the ball mover on their own.
 * The screen, the screen layer and the application timer are shared by the program, so the tests
 * put them up and take them down themselves.
 */
#include "velk/tester/testtaskgfx.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <memory>

#include <gtest/gtest.h>

#include "support/fake_clock.h"
#include "support/log_recorder.h"
#include "support/screen_fixture.h"
#include "support/temp_dir.h"
#include "velk/console/consoleargs.h"
#include "velk/gfx/factory/gfxfactory.h"
#include "velk/gfx/font/font.h"
#include "velk/gfx/sprite/screenlayer.h"
#include "velk/gfx/surface/pixelnull.h"
#include "velk/gfx/task/taskgfxsdl.h"
#include "velk/gfx/textsprite/textsprite.h"
#include "velk/tasks/taskfactory.h"
#include "velk/utils/timer/globalapptimer.h"

namespace {

using velk::CColor;
using velk::CTestTaskGfx;

// Alpha is left out, so a pixel read back from a surface with another alpha still matches.
bool SameColor(const CColor& a, const CColor& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// Compares addresses only and never looks into the sprite.
bool InScreenLayer(const velk::CSprite* sprite)
{
    const auto& children = velk::CScreenLayer::GetSingletonPtr()->GetChildren();
    return std::find(children.begin(), children.end(), sprite) != children.end();
}

// The demonstration started by type name after a running screen task, on
// the tests' video mode and a fake clock, in a folder without its data.
class GfxTestTask : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(velk::testing::EnsureVideoMode(), nullptr);
        velk::CGlobalAppTimer::GetSingletonPtr();  // made on the fake clock
        screenTask = std::make_unique<velk::CTaskGfxSDL>();
        ASSERT_TRUE(screenTask->Init());
        task.reset(velk::CTaskFactory::GetSingletonPtr()->CreateTask("gfxtest"));
        ASSERT_NE(task, nullptr);
    }

    // Undoes SetUp in reverse: the demonstration leaves before the screen task it draws with. Both
    // are gone before the timer is deleted, and the timer goes while the fake clock still exists,
    // so the next test makes a new one on its own clock. A SetUp that stopped early may have left
    // no task, hence the check.
    void TearDown() override
    {
        if (task)
            task->Exit();
        task.reset();
        screenTask->Exit();
        screenTask.reset();
        velk::CGlobalAppTimer::Delete();
    }

    // Frames of the screen task, each 20 ms after the last.
    void RunFrames(int frames)
    {
        // The demonstration goes first in a frame, so the screen task's update comes after what it
        // painted. Three frames move the clock from 1000 to 1060.
        for (int i = 0; i < frames; ++i) {
            clock.Advance(20);
            task->Update();
            screenTask->Update();
        }
    }

    // Members are destroyed from the last to the first, so the working folder is left before the
    // temporary folder goes, and the clock outlives both tasks.
    velk::testing::ScopedFakeClock clock{1000};
    velk::testing::TempDir folder;
    velk::testing::ScopedWorkingDir inFolder{folder.Path()};
    velk::testing::LogRecorder log;
    std::unique_ptr<velk::CTaskGfxSDL> screenTask;
    std::unique_ptr<velk::CTask> task;
};

TEST_F(GfxTestTask, PaintsThePatternAndShowsTheTextOverFrames)
{
    velk::CConsoleArgs none;
    ASSERT_TRUE(task->Init(none));
    RunFrames(3);

    velk::IPixel* screen = velk::Gfx::Screen;
    // Away from the text sprite the pattern stays.
    for (const auto& [x, y] : {std::pair{0, 0}, {5, 7}, {799, 599}, {400, 100}, {130, 580}})
        EXPECT_TRUE(SameColor(screen->GetPixel(x, y), CTestTaskGfx::PatternColor(x, y)))
            << x << "," << y;

    // The factory gives the base type; the cast holds because "gfxtest" is the type name of this
    // task.
    velk::CTextSprite* text = static_cast<CTestTaskGfx*>(task.get())->GetTextSprite();
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(InScreenLayer(text));
    EXPECT_EQ(text->GetText(), "Diipa daapa daa");
    // The sprite covers x from 320 to 594 and y from 200 to 229, so the points read above all lie
    // outside it; (400, 100) shares its columns but is above it.
    EXPECT_EQ(text->GetRect(), velk::CRect<int>(320, 200, 275, 30));
    EXPECT_EQ(text->GetZ(), 0);
    // Without "data/temp/font_test.ogf" the font has no glyphs.
    ASSERT_NE(text->GetFont(), nullptr);
    EXPECT_EQ(text->GetFont()->GetCharRect('D'), velk::CRect<int>());
}

TEST_F(GfxTestTask, TheFontSurvivesTheCloningWithItsGlyphs)
{
    // A white sheet of 2 x 2 cells of 10 x 5 pixels for "D", "i", "p", "a".
    velk::IPixel* sheet = velk::Gfx::NewBuffer(20, 10);
    // The sheet is painted solid, so a glyph drawn from it shows up against the pattern.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            sheet->PutPixel(x, y, CColor(255, 255, 255, 255));
    std::filesystem::create_directories(folder.File("data/temp"));
    ASSERT_TRUE(sheet->SaveToFile(folder.File("data/temp/sheet.tga")));
    velk::Gfx::FreeImage(sheet);
    // Both files have to be in place before Init, as the font is looked for under the working
    // folder.
    ASSERT_TRUE(velk::testing::WriteFile(folder.File("data/temp/font_test.ogf"),
                                         "OGF;2;2;10;5;4;888;Dipa;32323232;" +
                                             folder.File("data/temp/sheet.tga") + "\n"));

    velk::CConsoleArgs none;
    ASSERT_TRUE(task->Init(none));
    RunFrames(2);
    velk::CTextSprite* text = static_cast<CTestTaskGfx*>(task.get())->GetTextSprite();
    ASSERT_NE(text, nullptr);
    ASSERT_NE(text->GetFont(), nullptr);
    // "p" is the third letter of "Dipa", so with two cells in a row it falls in the first column
    // of the second row: left 0, top 5.
    EXPECT_EQ(text->GetFont()->GetCharRect('p'), velk::CRect<int>(0, 5, 5, 5));
    EXPECT_GT(text->GetEndPosition().x, 0);
    // The text is drawn over the pattern.
    EXPECT_FALSE(SameColor(velk::Gfx::Screen->GetPixel(321, 201),
                           CTestTaskGfx::PatternColor(321, 201)));
}

TEST(GfxTestTaskPattern, ColoursFollowTheirFormula)
{
    EXPECT_TRUE(SameColor(CTestTaskGfx::PatternColor(0, 0), CColor(0, 0, 0, 255)));
    // 799 / 3 is 266, which wraps to 10; 2 * 599 is 1198, which wraps to 174; 799 and 599 leave 31
    // and 87 after division by 256, which add up to 118.
    EXPECT_TRUE(SameColor(CTestTaskGfx::PatternColor(799, 599),
                          CColor(266 % 256, 1198 % 256, (31 + 87) % 256, 255)));
    EXPECT_TRUE(SameColor(CTestTaskGfx::PatternColor(127, 127), CColor(42, 254, 254, 255)));
}

TEST_F(GfxTestTask, KillingTheTaskTakesTheTextOffTheScreenLayer)
{
    velk::CConsoleArgs none;
    ASSERT_TRUE(task->Init(none));
    RunFrames(1);
    const auto before = velk::CScreenLayer::GetSingletonPtr()->GetChildren().size();
    // TearDown calls Exit once more on the same task, so Exit has to bear a second call.
    task->Exit();
    EXPECT_EQ(static_cast<CTestTaskGfx*>(task.get())->GetTextSprite(), nullptr);
    EXPECT_EQ(velk::CScreenLayer::GetSingletonPtr()->GetChildren().size(), before - 1);
    // A frame after Exit must still run although the text sprite is gone.
    RunFrames(1);
}

TEST(GfxTestTaskWithoutScreen, PaintsNothingButStillMakesTheText)
{
    // The test means something only while no video mode is set; the screen is then a null object
    // that can be called but holds no picture.
    ASSERT_TRUE(velk::Gfx::Screen->IsNull());
    CTestTaskGfx task;
    ASSERT_TRUE(task.Init());
    velk::CTextSprite* text = task.GetTextSprite();
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(InScreenLayer(text));
    task.Exit();
    // No fixture cleans up here, so the layer that Init filled is deleted by hand, after Exit has
    // taken the text out of it.
    velk::CScreenLayer::Delete();
}

// The bouncing balls, which the task itself never makes, stay near the
// screen however long they move.
class SpriteMoverTest : public velk::testing::ScreenTest
{
protected:
    velk::testing::ScopedFakeClock clock{1000};
    velk::testing::LogRecorder log;  // the images are missing
};

TEST_F(SpriteMoverTest, BallsMoveBySpeedAndTurnBackAtTheEdges)
{
    // The mover takes its limits from this rectangle. A ball is 28 pixels wide, so it starts at
    // 772 at the most.
    velk::Gfx::ScreenRect = velk::CRect<int>(0, 0, 800, 600);
    CTestTaskGfx::CSpriteMover mover;
    mover.Load();
    ASSERT_EQ(mover.GetBalls().size(), 50u);
    // A copy, so the starting places survive the updates below.
    const auto start = mover.GetBalls();
    for (const auto& ball : start) {
        EXPECT_GE(ball.x, 0);
        EXPECT_LE(ball.x, 800 - 28);
        EXPECT_EQ(static_cast<int>(ball.speedX) % 10, 0);
        EXPECT_LE(std::abs(ball.speedY), 500);
    }
    clock.Advance(100);
    mover.Update();
    for (std::size_t i = 0; i < start.size(); ++i) {
        // 100 ms is 0.1 s, so a speed of 500 moves a ball by 50 pixels. The place is kept as a
        // fraction and only the sprite's is cut to a whole number, so slow balls don't lose their
        // movement to rounding.
        EXPECT_FLOAT_EQ(mover.GetBalls()[i].x, start[i].x + start[i].speedX * 0.1f);
        EXPECT_FLOAT_EQ(mover.GetBalls()[i].y, start[i].y + start[i].speedY * 0.1f);
        EXPECT_EQ(mover.GetBalls()[i].sprite->GetX(), static_cast<int>(mover.GetBalls()[i].x));
    }
    // 300 steps of 50 ms are 15 s, in which a ball at 100 pixels a second covers 1500, more than
    // the width of the screen, so it has to turn to stay within the limits.
    for (int step = 0; step < 300; ++step) {
        clock.Advance(50);
        mover.Update();
    }
    for (const auto& ball : mover.GetBalls()) {
        // Balls may go 50 pixels past the screen before they turn. A step of 50 ms at speed 500
        // adds up to 25 more, which is the overshoot allowed here.
        EXPECT_GE(ball.x, -50 - 25);
        EXPECT_LE(ball.x + 28, 850 + 25);
        EXPECT_GE(ball.y, -50 - 25);
        EXPECT_LE(ball.y + 28, 650 + 25);
    }
}

}  // namespace
