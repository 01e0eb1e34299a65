/*
 * Checks the integer rectangle helpers against tables of worked cases: overlap, clipping,
 * enclosing, point tests, clamping from a wider type and cutting a copy span at an edge. A
 * rectangle is given as left, top, width and height, and its right and bottom edges lie just
 * outside it. Several cases sit at the ends of the int range, where adding a position and a size
 * in int would overflow.
 */
#include "velk/utils/rect/rect.h"

#include <climits>

#include <gtest/gtest.h>

#include "support/rect_print.h"

namespace {

using Rect = velk::CRect<int>;

struct ClipCase
{
    Rect a;
    Rect b;
    bool overlaps;
    Rect clipped;  // a clipped to b
};

TEST(Rect, OverlapAndClip)
{
    // Clipping {5, 5, 10, 10} to {0, 0, 8, 20} keeps x from 5 to 8 and y from 5 to 15, so {5, 5,
    // 3, 10}. Without overlap the result is all zero, not an empty rectangle at the place of
    // contact. INT_MAX - 3 plus 4 is already past the int range.
    const ClipCase cases[] = {
        // touching at an edge or a corner is no overlap
        {{0, 0, 10, 10}, {10, 0, 10, 10}, false, {0, 0, 0, 0}},
        {{0, 0, 10, 10}, {0, 10, 10, 10}, false, {0, 0, 0, 0}},
        {{0, 0, 10, 10}, {10, 10, 5, 5}, false, {0, 0, 0, 0}},
        {{10, 0, 10, 10}, {0, 0, 10, 10}, false, {0, 0, 0, 0}},
        {{0, 0, 10, 10}, {9, 9, 10, 10}, true, {9, 9, 1, 1}},
        {{5, 5, 10, 10}, {0, 0, 8, 20}, true, {5, 5, 3, 10}},
        {{-5, -5, 10, 10}, {0, 0, 8, 8}, true, {0, 0, 5, 5}},
        {{100, 100, 5, 5}, {0, 0, 8, 8}, false, {0, 0, 0, 0}},
        // wholly inside: unchanged; wholly covering: becomes the clip rect
        {{2, 3, 4, 5}, {0, 0, 10, 10}, true, {2, 3, 4, 5}},
        {{-1, -1, 20, 20}, {2, 3, 4, 5}, true, {2, 3, 4, 5}},
        // edges near the end of the int range do not overflow
        {{INT_MAX - 5, 0, 5, 5}, {INT_MAX - 3, 0, 4, 5}, true, {INT_MAX - 3, 0, 3, 5}},
        {{INT_MIN, INT_MIN, 5, 5}, {INT_MAX - 3, 0, 4, 5}, false, {0, 0, 0, 0}},
    };
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a << " with " << c.b);
        EXPECT_EQ(Rect::Overlaps(c.a, c.b), c.overlaps);
        // Overlap must not depend on the order of the two.
        EXPECT_EQ(Rect::Overlaps(c.b, c.a), c.overlaps);
        // Intersect changes its first argument in place, so it works on a copy of the case.
        Rect clipped = c.a;
        Rect::Intersect(clipped, c.b);
        EXPECT_EQ(clipped, c.clipped);
    }
}

TEST(Rect, EnclosingHoldsBothAndIgnoresEmptyOnes)
{
    struct Case
    {
        Rect a;
        Rect b;
        Rect enclosing;
    };
    // In the second case x runs from -5 to 3 and y from -8 to 7, which gives 8 by 15. A width or
    // height of zero or less counts as empty, and two empty ones give all zeros. When the span is
    // too large for an int, left and top stay exact and the size is cut.
    const Case cases[] = {
        {{0, 0, 10, 10}, {20, 5, 5, 20}, {0, 0, 25, 25}},
        {{-5, 3, 4, 4}, {2, -8, 1, 1}, {-5, -8, 8, 15}},
        {{2, 3, 4, 5}, {0, 0, 10, 10}, {0, 0, 10, 10}},
        // without cells: left out
        {{100, 100, 0, 5}, {1, 2, 3, 4}, {1, 2, 3, 4}},
        {{1, 2, 3, 4}, {-50, -50, 5, -1}, {1, 2, 3, 4}},
        {{7, 7, 0, 0}, {9, 9, -3, 2}, {0, 0, 0, 0}},
        // wider or higher than an int: cut to the largest int
        {{-2000000000, 0, 10, 10}, {2000000000, 5, 10, 10}, {-2000000000, 0, INT_MAX, 15}},
        {{0, INT_MIN, 1, 1}, {0, INT_MAX - 1, 1, 1}, {0, INT_MIN, 1, INT_MAX}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a << " and " << c.b);
        EXPECT_EQ(Rect::Enclosing(c.a, c.b), c.enclosing);
        // Swapped, so that an empty rectangle is also tried in the other place.
        EXPECT_EQ(Rect::Enclosing(c.b, c.a), c.enclosing);
    }
}

TEST(Rect, ClearZeroesAllFour)
{
    Rect r(1, 2, 3, 4);
    Rect::Clear(r);
    EXPECT_EQ(r, Rect(0, 0, 0, 0));
}

TEST(Rect, PointInsideIncludesLeftAndTopEdgesOnly)
{
    struct Case
    {
        Rect r;
        int px, py;
        bool inside;
    };
    // Column 10 is inside at width 11 and outside at width 10. With width 0 even the left edge is
    // outside. In the last case the right edge lies beyond INT_MAX, and the point must still count
    // as inside.
    const Case cases[] = {
        {{0, 0, 11, 10}, 10, 5, true},
        {{0, 0, 10, 10}, 10, 5, false},
        {{0, 0, 10, 10}, 5, 10, false},
        {{0, 0, 10, 10}, 0, 0, true},
        {{0, 0, 10, 10}, 9, 9, true},
        {{0, 0, 10, 10}, -1, 5, false},
        {{-10, -10, 5, 5}, -6, -10, true},
        {{3, 3, 0, 5}, 3, 4, false},
        {{INT_MAX - 1, 0, 5, 5}, INT_MAX, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.r << " point " << c.px << "," << c.py);
        EXPECT_EQ(velk::IsPointInsideRect(c.r, c.px, c.py), c.inside);
    }
}

TEST(Rect, WideRectanglesComeBackClampedToInt)
{
    using Wide = velk::CRect<long long>;
    EXPECT_EQ(velk::ClampToInt(Wide(1, -2, 3, 4)), Rect(1, -2, 3, 4));
    // Each of the four values is held at the nearest int limit on its own. Plain narrowing would
    // turn 1LL << 40 into 0.
    EXPECT_EQ(velk::ClampToInt(Wide(INT_MAX + 1LL, INT_MIN - 1LL, 1LL << 40, -(1LL << 40))),
              Rect(INT_MAX, INT_MIN, INT_MAX, INT_MIN));
}

TEST(Rect, CutStartBeforeMovesBothSpansOnTogether)
{
    struct Case
    {
        // The first row goes in; the second, with the names ending in 2, is what must come out.
        long long edge, start, size, sourceStart, sourceSize;
        long long start2, size2, sourceStart2, sourceSize2;
    };
    // In the first case the start lies 6 before the edge, so both starts move on by 6 and both
    // sizes shrink by 6. In the last the cut of 5 exceeds the size of 3 and leaves -2. Sizes are
    // not held at zero, so a caller has to take zero or less as nothing to copy.
    const Case cases[] = {
        {10, 4, 20, 0, 25, 10, 14, 6, 19},  // before the edge: cut by 6
        {10, 10, 20, 3, 25, 10, 20, 3, 25},  // on it: unchanged
        {10, 12, 20, 3, 25, 12, 20, 3, 25},  // behind it: unchanged
        {0, -5, 3, 0, 3, 0, -2, 5, -2},      // nothing left to copy
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "edge " << c.edge << " start " << c.start);
        // CutStartBefore changes these four in place, so the case itself stays as it was for the
        // comparison.
        long long start = c.start, size = c.size, sourceStart = c.sourceStart,
                  sourceSize = c.sourceSize;
        velk::CutStartBefore(c.edge, start, size, sourceStart, sourceSize);
        EXPECT_EQ(start, c.start2);
        EXPECT_EQ(size, c.size2);
        EXPECT_EQ(sourceStart, c.sourceStart2);
        EXPECT_EQ(sourceSize, c.sourceSize2);
    }
}

}  // namespace
