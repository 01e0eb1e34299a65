/*
 * Checks how the screen surface gathers dirty rectangles between two calls of Update, and when it
 * gives up the list for a full redraw. The fixture runs one Update first, so each of its tests
 * starts with an empty list. The flip settings are shared by the whole process, so a test that
 * changes them has to put them back.
 */
#include "velk/gfx/surface/pixelscreensdl.h"

#include <list>

#include <gtest/gtest.h>

#include "support/log_recorder.h"
#include "velk/console/applicationfactory.h"
#include "velk/console/console.h"
#include "velk/gfx/surface/pixelnull.h"
#include "support/screen_fixture.h"

namespace {

using velk::CRect;

class ScreenSurfaceTest : public velk::testing::ScreenTest
{
protected:
    void SetUp() override
    {
        // The base has to run first, since the screen is used right after it.
        ScreenTest::SetUp();
        screen->Update();  // the first frame after SetScreen is a full redraw
    }
    void TearDown() override
    {
        // The cap outlives the surface, so a test that lowered it would change the tests after it.
        velk::GetScreenFlipSettings().maxDirtyRects = 75;
        ScreenTest::TearDown();
    }

    void AddSmallRects(int count)
    {
        // Even 200 of these end at 204, well inside 800 x 600, so none is cut or taken for the
        // whole screen.
        for (int i = 0; i < count; ++i)
            screen->AddDirtyRect(CRect<int>(i, i, 5, 5));
    }
};

TEST_F(ScreenSurfaceTest, DirtyListIsCappedByTheSetting)
{
    struct Case
    {
        const char* name;
        int cap;
        int added;
        int listed;
        bool fullRedraw;
    };
    // With a cap of 75 the 76th rectangle is not listed but turns on the full redraw; a cap of 0
    // means no limit.
    const Case cases[] = {
        {"at the cap", 75, 75, 75, false},
        {"one past the cap", 75, 76, 75, true},
        {"far past the cap", 75, 100, 75, true},
        {"no cap", 0, 200, 200, false},
        {"small cap", 2, 3, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        velk::GetScreenFlipSettings().maxDirtyRects = c.cap;
        AddSmallRects(c.added);
        EXPECT_EQ(screen->GetDirtyRectCount(), c.listed);
        EXPECT_EQ(int(screen->GetDirtyRects().size()), c.listed);
        EXPECT_EQ(screen->IsFullRedraw(), c.fullRedraw);
        // Update empties the list and clears the flag, which the next case relies on.
        screen->Update();
        EXPECT_EQ(screen->GetDirtyRectCount(), 0);
        EXPECT_FALSE(screen->IsFullRedraw());
    }
}

TEST_F(ScreenSurfaceTest, RectanglesAreCutToTheScreen)
{
    // Columns 790 to 809 are cut at 800 and rows -5 to 4 at 0, which leaves 10 x 5.
    screen->AddDirtyRect(CRect<int>(790, -5, 20, 10));
    // Wholly outside, yet still listed, as an empty rectangle.
    screen->AddDirtyRect(CRect<int>(900, 0, 10, 10));
    const std::list<CRect<int>> expected = {CRect<int>(790, 0, 10, 5), CRect<int>()};
    EXPECT_EQ(screen->GetDirtyRects(), expected);
}

TEST_F(ScreenSurfaceTest, WholeScreenRectangleMeansFullRedraw)
{
    screen->AddDirtyRect(CRect<int>(0, 0, 800, 600));
    EXPECT_TRUE(screen->IsFullRedraw());
    EXPECT_TRUE(screen->GetDirtyRects().empty());
    screen->AddDirtyRect(CRect<int>(1, 1, 2, 2));  // ignored during a full redraw
    EXPECT_TRUE(screen->GetDirtyRects().empty());
}

TEST_F(ScreenSurfaceTest, SetScreenResetsAndLogsTheSize)
{
    // Has to exist before SetScreen is called to catch its messages.
    velk::testing::LogRecorder log;
    AddSmallRects(3);
    screen->SetScreen(velk::testing::EnsureVideoMode());
    EXPECT_TRUE(screen->IsFullRedraw());
    EXPECT_EQ(screen->GetScreenRect(), CRect<int>(0, 0, 800, 600));
    EXPECT_EQ(screen->GetClipRect(), CRect<int>(0, 0, 800, 600));
    EXPECT_EQ(log.LevelOf("myWidth = 800"), 1);
    EXPECT_EQ(log.LevelOf("myHeight = 600"), 1);
}

TEST_F(ScreenSurfaceTest, ConsoleVariablesSetTheProcessWideSettings)
{
    velk::CConsole* console = velk::CApplicationFactory::GetSingletonPtr()->GetConsole();
    EXPECT_EQ(console->GetVariableValue("gfx_flip_rects_size"), "75");
    EXPECT_EQ(console->GetVariableValue("gfx_flip_debug_rects"), "0");
    console->Execute("gfx_flip_rects_size = 2", false);
    console->Execute("gfx_flip_debug_rects = 1", false);
    EXPECT_EQ(velk::GetScreenFlipSettings().maxDirtyRects, 2);
    EXPECT_TRUE(velk::GetScreenFlipSettings().debugRects);
    // Reset by hand, as TearDown restores only the cap.
    velk::GetScreenFlipSettings().debugRects = false;

    // Still bound after every screen surface is gone.
    delete screen;
    screen = new velk::CPixelScreenSDL;
    screen->SetScreen(velk::testing::EnsureVideoMode());
    // Both pointers must lead to the new surface, as the old one is deleted.
    velk::Gfx::Screen = screen;
    console->Execute("gfx_flip_rects_size = 5", false);
    EXPECT_EQ(velk::GetScreenFlipSettings().maxDirtyRects, 5);
}

TEST(ScreenSurface, WithoutVideoSurfaceDrawsNothing)
{
    velk::CPixelScreenSDL screen;
    screen.SetScreen(nullptr);
    EXPECT_TRUE(screen.Empty());
    EXPECT_EQ(screen.GetScreenRect(), CRect<int>());
    // Nothing to compare here: the call just has to return without a video surface.
    screen.Update();
}

}  // namespace
