/*
 * Checks the arithmetic that cuts a sprite's rectangle down to what a target can show. Both tests
 * run tables of rectangles through the placement functions and compare the two results: dest,
 * counted from the target's own corner, and source, counted from the sprite's. No surface is drawn
 * into, so each row can be followed by hand.
 */
#include "velk/gfx/sprite/spriteplacement.h"

#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "support/rect_print.h"

namespace {

using Rect = velk::CRect<int>;

TEST(SpritePlacement, CutsAtTheTargetsNearEdgesAndTheScrollRect)
{
    struct Case
    {
        const char* name;
        Rect rect;
        Rect target;
        // When false, a null pointer is passed and the scroll member of the row is ignored.
        bool scrolled;
        Rect scroll;
        Rect dest;
        Rect source;
    };
    // Cut by the scroll rect, the sprite keeps rows 12 to 30, a height of 18, and its source
    // starts at 15 - 10 = 5 and 12 - 10 = 2. In the last row the source offset 0 - INT_MIN is one
    // more than an int holds, so it stops at INT_MAX.
    const Case cases[] = {
        {"inside", {10, 20, 30, 40}, {0, 0, 100, 100}, false, {}, {10, 20, 30, 40},
         {0, 0, 30, 40}},
        {"left of and above the target", {-5, -7, 30, 40}, {0, 0, 100, 100}, false, {},
         {0, 0, 25, 33}, {5, 7, 25, 33}},
        // The source keeps its far edges: the blit is the smaller of the two.
        {"past the far edges", {90, 95, 30, 40}, {0, 0, 100, 100}, false, {}, {90, 95, 10, 5},
         {0, 0, 30, 40}},
        {"on a target that is not at the origin", {110, 120, 30, 40}, {100, 100, 50, 50}, false,
         {}, {10, 20, 30, 30}, {0, 0, 30, 40}},
        {"missing the scroll rect", {10, 10, 20, 20}, {0, 0, 100, 100}, true, {50, 50, 10, 10},
         {10, 10, 0, 0}, {0, 0, 0, 0}},
        {"cut by the scroll rect", {10, 10, 20, 20}, {0, 0, 100, 100}, true, {15, 12, 10, 30},
         {15, 12, 10, 18}, {5, 2, 10, 18}},
        // The sums are made wide and clamped back to int.
        {"at the end of the int range", {INT_MIN, 0, 10, 10}, {0, 0, 100, 100}, false, {},
         {0, 0, INT_MIN + 10, 10}, {INT_MAX, 0, INT_MIN + 10, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const velk::CSpritePlacement p =
            velk::PlaceSprite(c.rect, c.target, c.scrolled ? &c.scroll : nullptr);
        EXPECT_EQ(p.dest, c.dest);
        EXPECT_EQ(p.source, c.source);
    }
}

TEST(SpritePlacement, PartIsTheAreaOfThePlacementWithItsSource)
{
    struct Case
    {
        const char* name;
        Rect target;
        Rect area;
        Rect dest;
        Rect source;
    };
    // A sprite at {10, 10, 20, 20}; areas in the coordinates of its rect.
    const Case cases[] = {
        {"a column through it", {0, 0, 100, 100}, {15, 15, 5, 100}, {15, 15, 5, 15},
         {5, 5, 5, 15}},
        {"on a moved target", {5, 5, 100, 100}, {15, 15, 5, 100}, {10, 10, 5, 15},
         {5, 5, 5, 15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Moving the target by 5 shifts dest from 15 to 10, while source stays at 15 - 10 = 5.
        const velk::CSpritePlacement p =
            velk::PlaceSpritePart(Rect(10, 10, 20, 20), c.target, nullptr, c.area);
        EXPECT_EQ(p.dest, c.dest);
        EXPECT_EQ(p.source, c.source);
    }
    // Nothing of an area beside the sprite is drawn.
    const velk::CSpritePlacement beside = velk::PlaceSpritePart(
        Rect(10, 10, 20, 20), Rect(0, 0, 100, 100), nullptr, Rect(40, 10, 5, 5));
    // One side without length is enough for an empty placement, so the exact numbers are left
    // open.
    EXPECT_TRUE(beside.dest.w <= 0 || beside.dest.h <= 0);
}

}  // namespace
