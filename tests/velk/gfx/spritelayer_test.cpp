/*
 * Checks that a layer keeps its children sorted by depth and repaints no more than a change calls
 * for. Tests add solid sprites that count their draws and erases, run a frame so that these are on
 * the screen, change something, and then compare counts, redraw threshold, dirty rectangles and
 * pixels. A smaller z is nearer the viewer and stands earlier in the child list. Erasing happens
 * at once when a sprite changes, while drawing waits for the layer's next update, so erases are
 * often checked before the frame and draws after it.
 */
#include "velk/gfx/sprite/spritelayer.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "sprite_test_helpers.h"
#include "support/log_recorder.h"
#include "support/screen_fixture.h"
#include "velk/gfx/sprite/screenlayer.h"
#include "velk/gfx/surface/pixelnull.h"

namespace {

using velk::CColor;
using velk::CRect;
using velk::CSprite;
using velk::testing::CountingSprite;
using velk::testing::Rgba;
using velk::testing::SolidImage;
using velk::testing::ToRgba;

class LayerTest : public velk::testing::ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        layer = velk::CScreenLayer::GetSingletonPtr();
    }
    void TearDown() override
    {
        // Destroys the sprites first, while what the base fixture set up is still there.
        sprites.clear();
        ScreenTest::TearDown();
    }

    // A sprite of one colour at rect and depth z, in the screen layer.
    CountingSprite* Add(int z, CRect<int> rect = CRect<int>(0, 0, 10, 10),
                        CColor color = CColor(255, 0, 0, 255))
    {
        // The image is as large as the rectangle, so the colour fills it and pixel checks can be
        // worked out from the rectangle alone.
        auto sprite = std::make_unique<CountingSprite>(SolidImage(rect.w, rect.h, color));
        sprite->SetRect(rect);
        sprite->SetZ(z);
        // Comes last, so the sprite enters the layer with its final place and depth and the
        // setters before it cause no erasing there.
        sprite->SetParent(layer);
        sprites.push_back(std::move(sprite));
        // Stays valid as the vector grows, since only the unique_ptrs move, not the sprites.
        return sprites.back().get();
    }

    // A frame: the screen layer's update, then the screen presents.
    void Frame()
    {
        // Draws and collects dirty rectangles; the screen then presents them. Tests that inspect
        // the rectangles call this half alone.
        layer->UpdateScreen();
        screen->Update();
    }

    std::vector<int> Depths() const
    {
        std::vector<int> depths;
        for (const CSprite* child : layer->GetChildren())
            depths.push_back(child->GetZ());
        return depths;
    }

    void ResetCounts()
    {
        for (auto& sprite : sprites)
            sprite->draws = sprite->erases = 0;
    }

    Rgba ScreenAt(int x, int y) { return ToRgba(screen->GetPixel(x, y)); }

    velk::CScreenLayer* layer = nullptr;
    // Owns the sprites; the layer's child list holds plain pointers to them.
    std::vector<std::unique_ptr<CountingSprite>> sprites;
};

TEST_F(LayerTest, ChildrenAreOrderedByDepthNewestFirstAmongEquals)
{
    CSprite* first50 = Add(50);
    CSprite* ten = Add(10);
    CSprite* second50 = Add(50);
    CSprite* hundred = Add(100);
    const std::list<CSprite*> expected = {ten, second50, first50, hundred};
    EXPECT_EQ(layer->GetChildren(), expected);

    // Setting the same parent again is not ignored: it moves the sprite ahead of others of equal
    // depth.
    first50->SetParent(layer);  // again: taken out and put in front of its equals
    const std::list<CSprite*> again = {ten, first50, second50, hundred};
    EXPECT_EQ(layer->GetChildren(), again);
}

TEST_F(LayerTest, AddingBehindErasesTheNearerAndRedrawsItOnTop)
{
    CountingSprite* near = Add(10, CRect<int>(0, 0, 10, 10), CColor(0, 0, 255, 255));
    Frame();
    CountingSprite* far = Add(20, CRect<int>(5, 0, 10, 10), CColor(255, 0, 0, 255));
    // Counted before the second frame: adding the farther sprite already took the nearer one off
    // the screen. The threshold becomes the new sprite's depth, 20.
    EXPECT_EQ(near->erases, 1);
    EXPECT_EQ(layer->GetRedrawThreshold(), 20);
    Frame();
    // The sprites share x 5 to 9, so x 7 shows the nearer blue one and x 12 lies in the red one
    // alone.
    EXPECT_EQ(ScreenAt(7, 5), Rgba(0, 0, 255, 255));
    EXPECT_EQ(ScreenAt(12, 5), Rgba(255, 0, 0, 255));
    EXPECT_EQ(far->draws, 1);
    EXPECT_EQ(near->draws, 2);
}

TEST_F(LayerTest, DepthChangeErasesResortsAndRedrawsAll)
{
    CountingSprite* moving = Add(10, CRect<int>(0, 0, 10, 10), CColor(0, 0, 255, 255));
    CountingSprite* middle = Add(30, CRect<int>(5, 0, 10, 10), CColor(0, 255, 0, 255));
    CountingSprite* back = Add(60, CRect<int>(8, 0, 10, 10), CColor(255, 0, 0, 255));
    CountingSprite* farther = Add(90, CRect<int>(100, 0, 10, 10));
    Frame();
    ResetCounts();

    moving->SetZ(60);
    // The moved sprite now ties with the back one at 60 and goes in front of it, as a newly added
    // one would.
    EXPECT_EQ(Depths(), (std::vector<int>{30, 60, 60, 90}));
    // The rectangles start at x 0, 5 and 8 and are 10 wide, so all three overlap. The fourth is at
    // x 100 and stays untouched.
    EXPECT_EQ(moving->erases + middle->erases + back->erases, 3);
    EXPECT_EQ(farther->erases, 0);
    Frame();
    EXPECT_EQ(moving->draws + middle->draws + back->draws, 3);
    EXPECT_EQ(farther->draws, 0);
    EXPECT_EQ(ScreenAt(7, 5), Rgba(0, 255, 0, 255));  // the middle is now in front
    EXPECT_EQ(ScreenAt(2, 5), Rgba(0, 0, 255, 255));
}

TEST_F(LayerTest, FrameWithoutChangesDrawsNothing)
{
    Add(10);
    Add(20, CRect<int>(5, 5, 10, 10));
    Frame();
    ResetCounts();
    EXPECT_FALSE(layer->Update(layer->GetTarget()));
    for (auto& sprite : sprites)
        EXPECT_EQ(sprite->draws, 0);
}

TEST_F(LayerTest, RemovingRaisesTheThresholdToTheLastErasedBeforeIt)
{
    CSprite* front = Add(10);
    Add(20);
    CSprite* third = Add(30);
    Add(40);
    Frame();
    // Kept as a variable because the resting value itself does not matter, only that it lies below
    // the nearest depth.
    const int settled = layer->GetRedrawThreshold();
    EXPECT_LT(settled, 10);

    front->SetParent(nullptr);
    // Nothing stands before the front sprite, so no neighbour is erased and the threshold stays.
    // Removing the one at 30 erases the one at 20 on the way, hence 20 below and not 30.
    EXPECT_EQ(layer->GetRedrawThreshold(), settled);
    Frame();
    third->SetParent(nullptr);
    EXPECT_EQ(layer->GetRedrawThreshold(), 20);
}

TEST_F(LayerTest, RemovingOrHidingMarksTheWholeScreenDirty)
{
    CSprite* leaving = Add(10);
    CSprite* hiding = Add(20);
    Frame();
    leaving->SetParent(nullptr);
    // Leaving the layer and being hidden both mark the full screen, unlike a move, which adds just
    // the new and old rectangles.
    EXPECT_TRUE(screen->IsFullRedraw());
    Frame();
    hiding->SetVisible(false);
    EXPECT_TRUE(screen->IsFullRedraw());
}

TEST_F(LayerTest, NewChildIsDrawnWithoutDirtyRectsUntilItChanges)
{
    Frame();
    CountingSprite* sprite = Add(10, CRect<int>(100, 100, 10, 10));
    Frame();
    EXPECT_EQ(sprite->draws, 1);
    EXPECT_EQ(ScreenAt(100, 100), Rgba(255, 0, 0, 255));

    sprite->SetX(200);
    layer->UpdateScreen();
    // The new place comes first, then the old one; the list comparison makes this order part of
    // the test.
    const std::list<CRect<int>> rects = {CRect<int>(200, 100, 10, 10),
                                         CRect<int>(100, 100, 10, 10)};
    EXPECT_EQ(screen->GetDirtyRects(), rects);
}

TEST_F(LayerTest, OnlyTheChangedSpriteAddsRectangles)
{
    // A background and a ball in front of it, both clean.
    CountingSprite* background = Add(100, CRect<int>(0, 0, 50, 50), CColor(0, 90, 0, 255));
    CountingSprite* ball = Add(10, CRect<int>(10, 10, 5, 5), CColor(255, 255, 0, 255));
    Frame();
    Frame();
    ResetCounts();

    ball->SetPosition(20, 20);
    // Read before any update: moving the ball restores the background under its old place at once.
    EXPECT_EQ(ScreenAt(12, 12), Rgba(0, 90, 0, 255));
    layer->UpdateScreen();
    // Both rectangles are the ball's, for its new and old places; the clean background adds none.
    EXPECT_EQ(screen->GetDirtyRectCount(), 2);
    EXPECT_EQ(background->draws, 0);
    EXPECT_EQ(ball->draws, 1);
    EXPECT_LT(layer->GetRedrawThreshold(), 10);
    screen->Update();
    ResetCounts();

    background->SetPosition(5, 0);
    EXPECT_EQ(ball->erases, 1);
    EXPECT_EQ(layer->GetRedrawThreshold(), 100);
    layer->UpdateScreen();
    // The ball is erased and drawn again because the background under it moved, but it adds no
    // rectangle of its own: {20, 20, 5, 5} already lies inside {5, 0, 50, 50}.
    const std::list<CRect<int>> rects = {CRect<int>(5, 0, 50, 50), CRect<int>(0, 0, 50, 50)};
    EXPECT_EQ(screen->GetDirtyRects(), rects);
    EXPECT_EQ(background->draws, 1);
    EXPECT_EQ(ball->draws, 1);
    EXPECT_EQ(ScreenAt(22, 22), Rgba(255, 255, 0, 255));
    // The background now starts at x 5, so x 2 is bare screen.
    EXPECT_EQ(ScreenAt(2, 2), Rgba(0, 0, 0, 255));
}

TEST_F(LayerTest, MovingOffMagentaShowsTheMagentaAgain)
{
    Add(100, CRect<int>(0, 0, 100, 100), CColor(255, 0, 255, 255));
    CSprite* ball = Add(10, CRect<int>(10, 10, 20, 20), CColor(255, 255, 0, 255));
    Frame();
    ball->SetPosition(50, 50);
    Frame();
    // Inside the ball's old place, 10 to 29. If restoring skipped magenta pixels as transparent,
    // the yellow would remain here.
    EXPECT_EQ(ScreenAt(15, 15), Rgba(255, 0, 255, 255));
    EXPECT_EQ(ScreenAt(55, 55), Rgba(255, 255, 0, 255));
}

// A change touches only the sprites whose pictures lie over it: over the
// changed sprite's old place, over its new one, or over a sprite touched so
// (in front of it). The others are neither erased nor drawn again.
TEST_F(LayerTest, OnlySpritesOverAChangeAreErasedAndDrawnAgain)
{
    // A still sprite that is touched must be erased exactly once and drawn exactly once; an
    // untouched one, neither.
    struct Still
    {
        int z;
        CRect<int> rect;
        bool touched;
    };
    // In the fourth case the sprite at z 20 covers 115 to 134 and so meets the mover's old place,
    // 100 to 119. The one at z 10 starts at 130, meets only that sprite, and is touched through
    // it. In the last case the z 10 sprite overlaps the background, but the background itself is
    // not touched, so nothing passes on.
    struct Case
    {
        const char* name;
        std::vector<Still> stills;
    };
    // The mover (z 50) goes from {100, 100, 20, 20} to {300, 100, 20, 20}.
    const Case cases[] = {
        {"in front, over the old place", {{10, {110, 110, 20, 20}, true}}},
        {"in front, over the new place", {{10, {290, 90, 20, 20}, true}}},
        {"in front, elsewhere", {{10, {500, 400, 20, 20}, false}}},
        {"in front, over one over the old place",
         {{20, {115, 115, 20, 20}, true}, {10, {130, 130, 20, 20}, true}}},
        {"in front, over one that is not touched",
         {{20, {500, 400, 20, 20}, false}, {10, {510, 410, 20, 20}, false}}},
        {"behind, over both places", {{90, {0, 0, 400, 300}, false}}},
        {"behind, and one in front of the mover over it",
         {{90, {0, 0, 400, 300}, false}, {10, {390, 290, 40, 40}, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the sprites of the case before, so they cannot overlap or be counted in this one.
        sprites.clear();
        // Filled in the order of c.stills, so one index serves both lists below.
        std::vector<CountingSprite*> stills;
        for (const Still& still : c.stills)
            stills.push_back(Add(still.z, still.rect, CColor(0, 0, 200, 255)));
        CountingSprite* mover = Add(50, CRect<int>(100, 100, 20, 20));
        Frame();
        ResetCounts();
        mover->SetPosition(300, 100);
        Frame();
        EXPECT_EQ(mover->draws, 1);
        for (std::size_t i = 0; i < stills.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(stills[i]->erases, c.stills[i].touched ? 1 : 0);
            EXPECT_EQ(stills[i]->draws, c.stills[i].touched ? 1 : 0);
        }
    }
}

TEST_F(LayerTest, RedrawAllRepaintsOnce)
{
    Add(10);
    Add(20, CRect<int>(30, 30, 10, 10));
    Frame();
    ResetCounts();
    // Started after the first frame, so a full drawing during setup is not counted. Two frames
    // follow the request, yet one message is expected: the request is used up by the first.
    velk::testing::LogRecorder log;
    layer->RedrawAll();
    Frame();
    Frame();
    EXPECT_EQ(log.Count("drawing all"), 1);
    for (auto& sprite : sprites)
        EXPECT_EQ(sprite->draws, 1);
}

TEST_F(LayerTest, HiddenChildReturnsByDepth)
{
    CSprite* front = Add(10);
    CSprite* hidden = Add(20);
    CSprite* back = Add(30);
    hidden->SetVisible(false);
    EXPECT_EQ(layer->GetChildren(), (std::list<CSprite*>{front, back}));
    // Hiding moves the child to a separate list but keeps its parent, which is how showing it
    // again can put it back by depth.
    EXPECT_EQ(layer->GetHiddenChildren(), std::list<CSprite*>{hidden});
    hidden->SetVisible(false);  // already hidden: nothing
    EXPECT_EQ(layer->GetHiddenChildren().size(), 1u);
    hidden->SetVisible(true);
    EXPECT_EQ(layer->GetChildren(), (std::list<CSprite*>{front, hidden, back}));
    EXPECT_TRUE(layer->GetHiddenChildren().empty());
    EXPECT_EQ(hidden->GetParent(), layer);
}

TEST_F(LayerTest, RemovingAStrangerErasesEveryone)
{
    Add(10);
    Add(40);
    Frame();
    ResetCounts();
    CSprite stranger;
    // The sprite is not in the list, so the search for it passes and erases all the children. The
    // threshold ends at the last one's depth, 40, and the list keeps both.
    layer->RemoveChild(&stranger);
    EXPECT_EQ(layer->GetRedrawThreshold(), 40);
    EXPECT_EQ(layer->GetChildren().size(), 2u);
    for (auto& sprite : sprites)
        EXPECT_EQ(sprite->erases, 1);
}

TEST_F(LayerTest, PlainLayerRedrawsOntoItsTarget)
{
    CSprite target(velk::Gfx::Screen);
    velk::CSpriteLayer plain;
    plain.SetTarget(&target);
    // With no children there is nothing to draw, so the update reports false.
    EXPECT_FALSE(plain.Update(&target));
    // Declared after the layer and therefore destroyed before it, so their parent outlives them.
    CountingSprite a(SolidImage(10, 10, CColor(0, 0, 255, 255)));
    CountingSprite b(SolidImage(10, 10, CColor(255, 0, 0, 255)));
    b.SetZ(50);
    b.SetX(5);
    a.SetParent(&plain);
    b.SetParent(&plain);
    EXPECT_TRUE(plain.Update(&target));
    EXPECT_EQ(ScreenAt(2, 0), Rgba(0, 0, 255, 255));
    // Both cover x 7. The red sprite wins with z 50, while the blue one keeps its default depth.
    EXPECT_EQ(ScreenAt(7, 0), Rgba(255, 0, 0, 255));
    EXPECT_LT(plain.GetRedrawThreshold(), 100);
}

}  // namespace
