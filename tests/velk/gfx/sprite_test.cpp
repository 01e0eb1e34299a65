/*
 * Checks a sprite's life on a real SDL screen: what it reports to its layer when changed, which
 * image, size and save-under buffer it keeps, and which pixels it paints and gives back. Drawing
 * tests use a second sprite over the screen as target, then read pixels back through the fixture's
 * helpers. A sprite saves what lies under it, draws, and later restores that copy, so the screen
 * must be prepared before the save. Tests of reporting and parent links attach sprites to a layer
 * that counts changes, and its Update starts a new round of reports.
 */
#include "velk/gfx/sprite/sprite.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sprite_test_helpers.h"
#include "support/screen_fixture.h"
#include "velk/gfx/sprite/screenlayer.h"
#include "velk/gfx/sprite/spritelayer.h"
#include "velk/gfx/surface/pixelnull.h"

namespace {

using velk::CColor;
using velk::CRect;
using velk::CSprite;
using velk::testing::Rgba;
using velk::testing::SolidImage;
using velk::testing::ToRgba;

const CColor kRed(255, 0, 0, 255);
const CColor kBlue(0, 0, 255, 255);

// A layer drawing onto the screen that counts the changes reported to it.
class CountingLayer : public velk::CSpriteLayer
{
public:
    // The target is set in the body because screenSprite, a member of this class, is constructed
    // only after the base class has been.
    CountingLayer() { SetTarget(&screenSprite); }
    // The count goes up per report, not per setter call, and is not reset by Update. The call is
    // passed on to the base class so that the layer still handles the change as it would without
    // the counter.
    void OnChildChanged(CSprite* sprite) override
    {
        ++changes;
        CSpriteLayer::OnChildChanged(sprite);
    }
    CSprite screenSprite{velk::Gfx::Screen};
    int changes = 0;
};

// The helpers assume a screen of 800x600 with 32-bit pixels. Several tests expect black beside the
// sprite without filling the screen first, so they depend on the base fixture starting them on
// black.
class SpriteTest : public velk::testing::ScreenTest
{
protected:
    Rgba ScreenAt(int x, int y) { return ToRgba(screen->GetPixel(x, y)); }

    // The raw pixels of the whole screen.
    std::vector<std::uint32_t> ScreenPixels()
    {
        // Rows are copied one at a time because the surface's pitch may be larger than the 3200
        // bytes of visible pixels. The result has no padding, so pixel x,y is at index y * 800 +
        // x.
        const SDL_Surface* video = SDL_GetVideoSurface();
        std::vector<std::uint32_t> pixels(800 * 600);
        for (int y = 0; y < 600; ++y)
            std::memcpy(&pixels[std::size_t(y) * 800],
                        static_cast<const std::uint8_t*>(video->pixels) + y * video->pitch,
                        800 * 4);
        return pixels;
    }

    // Red inside painted and black elsewhere, over the part of window on
    // the screen.
    void ExpectRedOnlyIn(const CRect<int>& painted, const CRect<int>& window)
    {
        // The window is cut to the screen so that no pixel outside it is read: a window at x -7
        // with width 14 is checked from x 0 to 6.
        for (int y = std::max(window.y, 0); y < std::min(window.y + window.h, 600); ++y)
            for (int x = std::max(window.x, 0); x < std::min(window.x + window.w, 800); ++x) {
                const bool red = velk::IsPointInsideRect(painted, x, y);
                // A failed ASSERT leaves only this helper, so a test that calls it in a loop goes
                // on with its next case.
                ASSERT_EQ(ScreenAt(x, y), red ? Rgba(255, 0, 0, 255) : Rgba(0, 0, 0, 255))
                    << x << "," << y;
            }
    }

    // "" when the screen holds pixels, else the first place where it differs.
    std::string DifferenceFrom(const std::vector<std::uint32_t>& pixels)
    {
        const std::vector<std::uint32_t> now = ScreenPixels();
        // The index is turned back into a place by the row width: 16020 gives "20,20". The
        // argument must come from ScreenPixels, since its size is not checked.
        for (std::size_t i = 0; i < now.size(); ++i)
            if (now[i] != pixels[i])
                return std::to_string(i % 800) + "," + std::to_string(i / 800);
        return "";
    }
};

TEST_F(SpriteTest, ChangesAreReportedOnceBetweenUpdates)
{
    CountingLayer layer;
    CSprite sprite(SolidImage(10, 10, kRed));
    sprite.SetParent(&layer);
    layer.Update(&layer.screenSprite);

    // These setters pass the values the sprite already has, including its initial depth of 100 and
    // alpha of 255, so none of them may count as a change.
    sprite.SetX(0);
    sprite.SetPosition(0, 0);
    sprite.SetRect(sprite.GetRect());
    sprite.SetZ(100);
    sprite.SetAlpha(255);
    EXPECT_EQ(layer.changes, 0);

    // The second setter adds no report, since the layer already knows of the sprite and has not
    // updated since. After Update the next change is reported again, which brings the running
    // total to 2.
    sprite.SetX(5);
    sprite.SetY(7);
    EXPECT_EQ(layer.changes, 1);
    layer.Update(&layer.screenSprite);
    sprite.SetX(6);
    EXPECT_EQ(layer.changes, 2);
}

TEST_F(SpriteTest, DirtyRectsNameTheNewAndTheOldPlace)
{
    CountingLayer layer;
    CSprite sprite(SolidImage(10, 10, kRed));
    sprite.SetParent(&layer);
    layer.Update(&layer.screenSprite);
    EXPECT_EQ(sprite.GetDirtyRectCount(), 0);

    // A change of alpha leaves the sprite where it is, so one rect covers both the old and the new
    // picture.
    sprite.SetAlpha(128);
    EXPECT_EQ(sprite.GetDirtyRectCount(), 1);
    layer.Update(&layer.screenSprite);

    // A move needs two rects: index 0 is where the sprite must be painted and index 1 is the place
    // it left, which must be uncovered.
    sprite.SetPosition(30, 40);
    EXPECT_EQ(sprite.GetDirtyRectCount(), 2);
    EXPECT_EQ(sprite.GetDirtyRect(0), CRect<int>(30, 40, 10, 10));
    EXPECT_EQ(sprite.GetDirtyRect(1), CRect<int>(0, 0, 10, 10));
}

TEST_F(SpriteTest, RotationBelowHalfADegreeIsIgnored)
{
    CSprite sprite(SolidImage(20, 10, kRed));
    struct Step
    {
        float degrees;
        float stored;
        bool rotated;
    };
    // The steps build on each other, because each angle is compared with the stored one. From 0,
    // 0.5 is dropped, so a difference of exactly half a degree is still ignored. From 10, both
    // 10.4 and 9.6 are dropped, and 10.6 is taken because it is 0.6 away.
    const Step steps[] = {{0.5f, 0.0f, false}, {10.0f, 10.0f, true}, {10.4f, 10.0f, true},
                          {9.6f, 10.0f, true}, {10.6f, 10.6f, true}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.degrees);
        sprite.SetRotation(step.degrees);
        EXPECT_EQ(sprite.GetRotation(), step.stored);
        EXPECT_EQ(sprite.GetImage() != sprite.GetBaseImage(), step.rotated);
    }
}

TEST_F(SpriteTest, DerivedImagesComeFromTheBaseImageAlone)
{
    CSprite sprite(SolidImage(20, 10, kRed));
    velk::IPixel* base = sprite.GetBaseImage();
    sprite.SetSize(40, 20);
    EXPECT_EQ(sprite.GetRect(), CRect<int>(0, 0, 40, 20));
    EXPECT_EQ(sprite.GetBackgroundBuffer()->GetWidth(), 40);

    // Turning the 20x10 base gives about 10x20, while turning the 40x20 copy would give about
    // 20x40. The bounds tell the two apart and leave room for rounding in the rotation.
    sprite.SetRotation(90);  // the base turned, not the enlarged copy
    EXPECT_LT(sprite.GetRect().w, 20);
    EXPECT_GE(sprite.GetRect().h, 20);
    EXPECT_LT(sprite.GetRect().h, 40);

    // The new image is again made from the unturned base, hence its width of 20, but the sprite's
    // rect stays as the rotation left it.
    sprite.SetAlpha(100);  // size and buffer stay
    const CRect<int> rotated = sprite.GetRect();
    EXPECT_EQ(sprite.GetImage()->GetWidth(), 20);
    EXPECT_EQ(sprite.GetRect(), rotated);
    EXPECT_EQ(ToRgba(sprite.GetImage()->GetPixel(0, 0)), Rgba(255, 0, 0, 100));

    sprite.SetImage(base);  // the base again drops the copy
    EXPECT_EQ(sprite.GetImage(), base);
    EXPECT_EQ(sprite.GetRect(), CRect<int>(0, 0, 20, 10));
}

TEST_F(SpriteTest, BackgroundBufferIsKeptWithinTwentyPixels)
{
    CSprite target(velk::Gfx::Screen);
    CSprite sprite(SolidImage(100, 50, kRed));
    ASSERT_TRUE(sprite.SaveBackground(&target));
    struct Case
    {
        int w, h;
        bool kept;
    };
    // A 100x50 buffer is kept when neither side of the sprite is larger than it or more than
    // twenty smaller. So 80x30 is the smallest size that keeps it; 79 or 29 is one pixel too
    // small, and 101 or 51 no longer fits.
    const Case cases[] = {{100, 50, true}, {80, 30, true},   {90, 45, true},
                          {79, 50, false}, {101, 50, false}, {100, 29, false},
                          {100, 51, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        // Going back to 100x50 prepares the buffer for the case, but under the same rule: after
        // 101x50 the wider buffer is near enough to be kept. The case that follows, 100x29,
        // replaces it either way, so the order of the table matters.
        sprite.SetRect(CRect<int>(0, 0, 100, 50));
        sprite.SaveBackground(&target);
        sprite.SetRect(CRect<int>(0, 0, c.w, c.h));
        sprite.SaveBackground(&target);
        EXPECT_EQ(sprite.GetBackgroundBuffer()->GetWidth(), c.kept ? 100 : c.w);
        EXPECT_EQ(sprite.GetBackgroundBuffer()->GetHeight(), c.kept ? 50 : c.h);
    }
}

TEST_F(SpriteTest, SourceRectPicksAPartAndSizesTheSprite)
{
    // The left half is red and the right half blue, so the colour on the screen shows which part
    // was taken. release() gives up the test's ownership, and the image belongs to the sprite from
    // then on.
    velk::IPixel* image = velk::testing::MakeImage(20, 10, [](int x, int) {
                              return x < 10 ? kRed : kBlue;
                          }).release();
    CSprite sprite(image);
    sprite.SetSourceRect(CRect<int>(10, 0, 10, 10));
    EXPECT_EQ(sprite.GetSourceRect(), CRect<int>(10, 0, 10, 10));
    EXPECT_EQ(sprite.GetRect(), CRect<int>(0, 0, 10, 10));
    CSprite target(velk::Gfx::Screen);
    ASSERT_TRUE(sprite.Draw(&target));
    EXPECT_EQ(ScreenAt(0, 0), Rgba(0, 0, 255, 255));
    // The sprite is now ten pixels wide, so column 10 must still show the black screen.
    EXPECT_EQ(ScreenAt(10, 0), Rgba(0, 0, 0, 255));
}

TEST_F(SpriteTest, DrawIsClippedToTheScreenAndTheScrollRect)
{
    CSprite target(velk::Gfx::Screen);
    struct Case
    {
        const char* name;
        CRect<int> rect;
        CRect<int> scroll;  // none when w is 0
        CRect<int> painted;
    };
    // The painted rect is what is left after cutting. At x 795 only 5 of 10 columns fit on the
    // screen; a scroll rect starting at 105 leaves columns 105 to 109, and one ending at 103
    // leaves 100 to 102. An empty painted rect contains no point, so the whole window must be
    // black.
    const Case cases[] = {
        {"off the left edge", {-5, 10, 10, 10}, {}, {0, 10, 5, 10}},
        {"off the bottom right", {795, 595, 10, 10}, {}, {795, 595, 5, 5}},
        {"scroll rect cuts the left", {100, 100, 10, 10}, {105, 0, 100, 600}, {105, 100, 5, 10}},
        {"scroll rect cuts the right", {100, 100, 10, 10}, {0, 0, 103, 600}, {100, 100, 3, 10}},
        {"scroll rect elsewhere", {100, 100, 10, 10}, {300, 300, 5, 5}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one screen and Draw alone restores nothing, so the previous case's red
        // must be wiped.
        SDL_FillRect(SDL_GetVideoSurface(), nullptr, 0);
        CSprite sprite(SolidImage(10, 10, kRed));
        sprite.SetRect(c.rect);
        if (c.scroll.w != 0)
            sprite.SetScrollRect(c.scroll);
        sprite.Draw(&target);
        // The window reaches two pixels beyond the sprite's 10x10 rect on each side, so painting
        // just past an edge is noticed too.
        ExpectRedOnlyIn(c.painted, CRect<int>(c.rect.x - 2, c.rect.y - 2, 14, 14));
    }
}

// Rects and scroll rects come from sprite files and may reach the ends of the
// int range: placing them on the target must not overflow, and the sprite
// still paints its image where it lies on the screen.
TEST_F(SpriteTest, RectsReachingTheEndsOfTheIntRangeDrawWhereTheyLie)
{
    const int most = std::numeric_limits<int>::max();
    const int least = std::numeric_limits<int>::min();
    CSprite target(velk::Gfx::Screen);
    struct Case
    {
        const char* name;
        CRect<int> rect;
        CRect<int> scroll;  // none when w is 0
        CRect<int> painted;
    };
    // Adding 10 to the largest int would overflow, which is undefined for signed values. The width
    // alone does not stretch the image: ten columns are painted. The least int plus the largest is
    // -1, so that scroll rect ends left of the screen. The last rect does reach x 19, but its
    // image lies at the far left end, so nothing shows.
    const Case cases[] = {
        {"widest rect", {10, 10, most, 10}, {}, {10, 10, 10, 10}},
        {"tallest rect", {10, 10, 10, most}, {}, {10, 10, 10, 10}},
        {"widest rect under a scroll rect", {10, 10, most, most}, {12, 12, 4, 4}, {12, 12, 4, 4}},
        {"widest scroll rect", {100, 100, 10, 10}, {105, 0, most, most}, {105, 100, 5, 10}},
        {"scroll rect from the least int", {100, 100, 10, 10}, {least, least, most, most}, {}},
        {"rect from near the least int", {least + 20, 5, most, 10}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_FillRect(SDL_GetVideoSurface(), nullptr, 0);
        CSprite sprite(SolidImage(10, 10, kRed));
        sprite.SetRect(c.rect);
        if (c.scroll.w != 0)
            sprite.SetScrollRect(c.scroll);
        sprite.SetParent(nullptr);  // no layer: must be drawn
        sprite.Update(&target);
        ExpectRedOnlyIn(c.painted, CRect<int>(0, 0, 130, 130));
        // Erasing sends the same extreme rects through the restoring side as well.
        sprite.Erase(&target);
    }
}

// A scroll rect that changes what the sprite shows is reported (once, like
// every change), so that the layer redraws the sprite with the new clipping.
TEST_F(SpriteTest, ScrollRectChangesThatAlterTheDrawingAreReported)
{
    const CRect<int> none;
    struct Case
    {
        const char* name;
        CRect<int> before;  // none when w is 0
        CRect<int> after;
        bool reported;
    };
    // The sprite covers 0,0 to 100,100. A scroll rect that reaches past it on every side cuts
    // nothing, so -5,-5 with size 200 is not reported. One equal to the sprite's own rect is
    // reported although it hides no pixel.
    const Case cases[] = {
        {"the same again", {10, 10, 20, 20}, {10, 10, 20, 20}, false},
        {"moved inside the sprite", {10, 10, 20, 20}, {50, 50, 20, 20}, true},
        {"grown inside the sprite", {10, 10, 20, 20}, {10, 10, 40, 40}, true},
        {"from inside to cutting a side", {10, 10, 20, 20}, {-10, 0, 60, 200}, true},
        {"from the left half to the right half", {-10, -10, 60, 200}, {50, -10, 60, 200}, true},
        {"new, around the whole sprite", none, {-5, -5, 200, 200}, false},
        {"new, inside", none, {10, 10, 20, 20}, true},
        {"new, the sprite's own rect", none, {0, 0, 100, 100}, true},
        {"larger, still around the whole sprite", {-5, -5, 200, 200}, {-9, -9, 300, 300}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_FillRect(SDL_GetVideoSurface(), nullptr, 0);
        CountingLayer layer;
        CSprite sprite(SolidImage(100, 100, kRed));
        // The first scroll rect is set while the sprite has no parent, so it cannot add to the
        // count checked below.
        if (c.before.w != 0)
            sprite.SetScrollRect(c.before);
        sprite.SetParent(&layer);
        layer.Update(&layer.screenSprite);
        sprite.SetScrollRect(c.after);
        EXPECT_EQ(layer.changes, c.reported ? 1 : 0);
        layer.Update(&layer.screenSprite);
        // Every third pixel is enough here: 34 by 34 samples instead of 10000 pixels. The picture
        // is checked in the unreported cases too, where the earlier drawing must already be right.
        for (int y = 0; y < 100; y += 3)
            for (int x = 0; x < 100; x += 3) {
                const bool red = velk::IsPointInsideRect(c.after, x, y);
                ASSERT_EQ(ScreenAt(x, y), red ? Rgba(255, 0, 0, 255) : Rgba(0, 0, 0, 255))
                    << x << "," << y;
            }
    }
}

TEST_F(SpriteTest, RestoreUnderAScrollRectTouchesOnlyTheSpritesPart)
{
    CSprite target(velk::Gfx::Screen);
    CSprite sprite(SolidImage(10, 10, kRed));
    sprite.SetRect(CRect<int>(100, 100, 30, 10));
    // The buffer becomes 30x10. The later width of 10 is exactly twenty less, so the second save
    // reuses the buffer with 20 columns beyond the sprite.
    sprite.SaveBackground(&target);  // a buffer wider than the sprite, kept below
    sprite.SetRect(CRect<int>(100, 100, 10, 10));
    sprite.SetScrollRect(CRect<int>(105, 0, 100, 600));
    sprite.SaveBackground(&target);
    sprite.Draw(&target);
    velk::testing::FillRect(screen, CRect<int>(110, 100, 10, 10), kBlue);  // beside the sprite
    // Only columns 105 to 109 were shown and may be put back. Copying the buffer's full width
    // would lay old black over the blue at 110 to 119, which was painted after the save.
    sprite.RestoreBackground(&target);
    EXPECT_EQ(ScreenAt(107, 105), Rgba(0, 0, 0, 255));
    EXPECT_EQ(ScreenAt(112, 105), Rgba(0, 0, 255, 255));
}

TEST_F(SpriteTest, SaveDrawRestoreLeavesTheScreenAsItWas)
{
    CSprite target(velk::Gfx::Screen);
    SDL_FillRect(SDL_GetVideoSurface(), nullptr, SDL_MapRGB(SDL_GetVideoSurface()->format, 0, 90, 0));
    CSprite sprite(SolidImage(10, 10, kRed));
    // Three columns hang off the left edge, so the saved and restored part starts at screen column
    // 0 rather than at the sprite's own corner.
    sprite.SetRect(CRect<int>(-3, 4, 10, 10));
    sprite.SetParent(nullptr);  // no layer: must be drawn
    ASSERT_TRUE(sprite.Update(&target));
    EXPECT_EQ(ScreenAt(0, 4), Rgba(255, 0, 0, 255));
    EXPECT_TRUE(sprite.Erase(&target));
    EXPECT_EQ(ScreenAt(0, 4), Rgba(0, 90, 0, 255));
    // Once erased, the sprite is no longer on the screen and must ask to be drawn at the next
    // update.
    EXPECT_TRUE(sprite.MustDraw());
}

// Every pixel under a sprite is back after it is drawn and erased: magenta
// (the key colour of the save-under buffers) as much as any other.
TEST_F(SpriteTest, EraseGivesBackEveryPixelMagentaIncluded)
{
    CSprite target(velk::Gfx::Screen);
    // Magenta is mixed with colours that depend on the place, so pixels restored with a shift are
    // noticed as well as lost ones. For example, 24,20 gives 8 + 10 = 18 and is magenta, while
    // 20,20 gives 16 and is not.
    const auto under = [](int x, int y) {
        return (x / 3 + y / 2) % 3 == 0 ? CColor(255, 0, 255, 255)
                                        : CColor(std::uint8_t(x), std::uint8_t(y), 40, 255);
    };
    // In the keyed cases the magenta pixels are holes, and in the others they are painted like any
    // colour.
    const auto picture = [](int x, int y) {
        return (x + y) % 4 == 0 ? CColor(255, 0, 255, 255) : CColor(0, 200, 0, 255);
    };
    struct Case
    {
        const char* name;
        bool keyed;
        std::uint8_t alpha;
        CRect<int> rect;
    };
    const Case cases[] = {
        {"opaque", false, 255, {20, 20, 30, 30}},
        {"translucent", false, 100, {20, 20, 30, 30}},
        {"keyed", true, 255, {20, 20, 30, 30}},
        {"keyed, off the top left", true, 255, {-10, -5, 30, 30}},
        {"off the bottom right", false, 255, {790, 590, 30, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int y = std::max(c.rect.y, 0); y < std::min(c.rect.y + c.rect.h, 600); ++y)
            for (int x = std::max(c.rect.x, 0); x < std::min(c.rect.x + c.rect.w, 800); ++x)
                screen->PutPixel(x, y, under(x, y));  // as it was, also after a failure
        const std::vector<std::uint32_t> before = ScreenPixels();
        CSprite sprite(c.keyed ? velk::testing::MakeKeyedImage(30, 30, picture).release()
                               : velk::testing::MakeImage(30, 30, picture).release());
        sprite.SetAlpha(c.alpha);
        sprite.SetRect(c.rect);
        sprite.SetParent(nullptr);  // no layer: must be drawn
        ASSERT_TRUE(sprite.Update(&target));
        // The sprite must have changed something first; otherwise the comparison after Erase would
        // pass without proving anything.
        ASSERT_NE(DifferenceFrom(before), "");
        sprite.Erase(&target);
        EXPECT_EQ(DifferenceFrom(before), "");
    }
}

TEST_F(SpriteTest, SpriteOverTheScreenNeitherSavesNorFreesIt)
{
    // The sprite is on the heap so that it can be destroyed before the end of the test and the
    // screen examined afterwards.
    auto* over = new CSprite(velk::Gfx::Screen);
    EXPECT_FALSE(over->UsesBackground());
    EXPECT_EQ(over->GetBackgroundBuffer(), nullptr);
    EXPECT_EQ(over->GetRect(), CRect<int>(0, 0, 800, 600));
    delete over;
    EXPECT_FALSE(screen->Empty());
}

TEST_F(SpriteTest, MissingImageGivesASpriteThatDrawsNothing)
{
    CSprite target(velk::Gfx::Screen);
    CSprite sprite(velk::Gfx::LoadImage("no such file.png", kRed));
    // A failed load still gives the sprite an image object, one that answers IsNull() with true,
    // so GetImage() can be used without a null check. Only a sprite built without an image counts
    // as empty.
    EXPECT_FALSE(sprite.IsEmpty());
    EXPECT_TRUE(sprite.GetImage()->IsNull());
    EXPECT_EQ(sprite.GetRect(), CRect<int>());
    EXPECT_FALSE(sprite.Draw(&target));
    EXPECT_TRUE(CSprite().IsEmpty());
}

TEST_F(SpriteTest, ParentLinksNeverDangle)
{
    CountingLayer layer;
    auto* detached = new CSprite(SolidImage(4, 4, kRed));
    auto* hidden = new CSprite(SolidImage(4, 4, kRed));
    detached->SetParent(&layer);
    hidden->SetParent(&layer);

    // Detaching must take the sprite out of the layer's list at once, because the layer holds
    // plain pointers and the sprite is deleted next.
    detached->SetParent(nullptr);
    EXPECT_EQ(layer.GetChildren(), std::list<CSprite*>{hidden});
    delete detached;

    // Hiding moves the sprite from one list to the other, so its destructor has to leave the
    // hidden list as well.
    hidden->SetVisible(false);
    EXPECT_TRUE(layer.GetChildren().empty());
    EXPECT_EQ(layer.GetHiddenChildren(), std::list<CSprite*>{hidden});
    delete hidden;
    EXPECT_TRUE(layer.GetHiddenChildren().empty());
}

TEST_F(SpriteTest, HiddenSpriteGivenALayerLeavesTheHiddenList)
{
    CountingLayer first;
    CountingLayer second;
    CSprite sprite(SolidImage(4, 4, kRed));
    sprite.SetParent(&first);
    sprite.SetVisible(false);
    // A new parent replaces the layer remembered while hidden. If the old link stayed, showing the
    // sprite would put it back into the first layer.
    sprite.SetParent(&second);
    EXPECT_TRUE(first.GetHiddenChildren().empty());
    sprite.SetVisible(true);
    EXPECT_TRUE(first.GetChildren().empty());
    EXPECT_EQ(second.GetChildren(), std::list<CSprite*>{&sprite});
}

TEST_F(SpriteTest, LayerDeathLeavesItsSpritesParentless)
{
    CSprite child(SolidImage(4, 4, kRed));
    CSprite hidden(SolidImage(4, 4, kRed));
    {
        // The inner scope destroys the layer while both sprites live on, one as a child and one in
        // the hidden list, so both kinds of link must be cleared.
        CountingLayer layer;
        child.SetParent(&layer);
        hidden.SetParent(&layer);
        hidden.SetVisible(false);
    }
    EXPECT_EQ(child.GetParent(), nullptr);
    EXPECT_EQ(hidden.GetHiddenParent(), nullptr);
    hidden.SetVisible(true);  // reaches no dead layer
    EXPECT_EQ(hidden.GetParent(), nullptr);
}

TEST_F(SpriteTest, DestructionHookSeesEverySprite)
{
    // Being static, the vector can be used by a lambda without captures. It is cleared first
    // because it keeps its contents if the test is repeated in one process.
    static std::vector<CSprite*> destroyed;
    destroyed.clear();
    CSprite::SetDestructionHook([](CSprite* sprite) { destroyed.push_back(sprite); });
    auto* sprite = new CSprite;
    delete sprite;
    // The hook is shared by the whole class, so leaving it set would go on recording sprites of
    // later tests.
    CSprite::SetDestructionHook(nullptr);
    EXPECT_EQ(destroyed, std::vector<CSprite*>{sprite});
}

TEST_F(SpriteTest, SpriteMovedOnScreenFromOutsideIsDrawn)
{
    velk::CScreenLayer* layer = velk::CScreenLayer::GetSingletonPtr();
    CSprite sprite(SolidImage(10, 10, kRed));
    // The sprite starts wholly outside the screen, so the first update has nothing of it to show.
    // The move to 20,20 must still get it painted, although its old place has no pixels on the
    // screen.
    sprite.SetRect(CRect<int>(-50, -50, 10, 10));
    sprite.SetParent(layer);
    layer->UpdateScreen();
    sprite.SetPosition(20, 20);
    layer->UpdateScreen();
    EXPECT_EQ(ScreenAt(25, 25), Rgba(255, 0, 0, 255));
    sprite.SetPosition(40, 20);
    layer->UpdateScreen();
    // The place it left must be black again, which shows that what was under it was saved when it
    // first came into view.
    EXPECT_EQ(ScreenAt(25, 25), Rgba(0, 0, 0, 255));
    EXPECT_EQ(ScreenAt(45, 25), Rgba(255, 0, 0, 255));
}

}  // namespace
