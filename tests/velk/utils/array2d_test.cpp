/*
 * Checks a two-dimensional array whose width and height name the last valid coordinate, not the
 * number of columns and rows. The tests fill arrays through Numbered, so a value read back tells
 * which cell it came from. They then look at clamped access and at moving the window with Resize.
 */
#include "velk/utils/containers/array2d.h"

#include <gtest/gtest.h>

namespace {

// Every cell holds y * 100 + x, so a cell shared by two coordinates shows.
velk::CArray2D<int> Numbered(int width, int height)
{
    velk::CArray2D<int> array(width, height);
    // Both bounds are inclusive: Numbered(10, 11) writes 11 * 12 = 132 cells.
    for (int y = 0; y <= height; ++y)
        for (int x = 0; x <= width; ++x)
            array(x, y) = y * 100 + x;
    return array;
}

TEST(Array2D, EveryCoordinateHasItsOwnCell)
{
    velk::CArray2D<int> array = Numbered(10, 11);
    EXPECT_EQ(array.GetCellCount(), 132);
    for (int y = 0; y <= 11; ++y)
        for (int x = 0; x <= 10; ++x)
            ASSERT_EQ(array(x, y), y * 100 + x) << x << "," << y;

    // Negative sizes still leave one cell, and clamping sends both (5, 5) and (-2, 0) to it.
    velk::CArray2D<int> single(-3, -1);
    EXPECT_EQ(single.GetCellCount(), 1);
    single(5, 5) = 4;
    EXPECT_EQ(single(-2, 0), 4);
}

TEST(Array2D, CoordinatesAreClamped)
{
    const velk::CArray2D<int> array = Numbered(10, 11);
    struct Case
    {
        int x, y, expected;
    };
    // (50, -3) clamps to (10, 0), which holds 10.
    const Case cases[] = {
        {50, -3, 10}, {-1, 99, 1100}, {-7, -7, 0}, {10, 11, 1110}, {11, 5, 510}, {4, 12, 1104},
    };
    for (const Case& c : cases)
        EXPECT_EQ(array.At(c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST(Array2D, ResizeCopiesTheClampedWindow)
{
    velk::CArray2D<int> array = Numbered(3, 3);
    // The arguments are left, top, width and height; new (0, 0) takes old (1, 2), which is 201.
    array.Resize(1, 2, 2, 1);
    EXPECT_EQ(array.GetWidth(), 2);
    EXPECT_EQ(array.GetHeight(), 1);
    EXPECT_EQ(array.GetCellCount(), 6);
    for (int y = 0; y <= 1; ++y)
        for (int x = 0; x <= 2; ++x)
            EXPECT_EQ(array(x, y), (y + 2) * 100 + x + 1) << x << "," << y;

    // A window reaching outside repeats the old edges.
    array = Numbered(3, 3);
    array.Resize(-1, 2, 5, 2);
    EXPECT_EQ(array(0, 0), 200);  // old (-1, 2) is (0, 2)
    EXPECT_EQ(array(4, 1), 303);  // old (3, 3)
    EXPECT_EQ(array(5, 2), 303);  // old (4, 4) clamps to (3, 3)
    EXPECT_EQ(array(2, 1), 301);
}

TEST(Array2D, SetEverythingTo)
{
    velk::CArray2D<int> array(4, 2);
    array.SetEverythingTo(9);
    for (int y = 0; y <= 2; ++y)
        for (int x = 0; x <= 4; ++x)
            EXPECT_EQ(array(x, y), 9);
}

}  // namespace
