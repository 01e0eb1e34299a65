// The grid that finds the listed rectangles overlapping a given one: it must
// find exactly what testing every listed rectangle finds, each id once,
// whatever the rectangles (at the edges of the area, beyond it, of negative
// coordinates, larger than cells, larger than the area, at the ends of the
// int range), as ids are renumbered and after the area changed.
#include "velk/gfx/sprite/rectgrid.h"

#include <limits>
#include <map>
#include <random>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

namespace {

using velk::CRect;
using velk::CRectGrid;

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

class RectGridTest : public ::testing::Test
{
protected:
    void Insert(std::uint32_t id, const CRect<int>& rect)
    {
        grid.Insert(id, rect);
        listed[id] = rect;
    }
    void Remove(std::uint32_t id)
    {
        grid.Remove(id, listed[id]);
        listed.erase(id);
    }
    // As a layer renumbers its children when one comes or goes among them.
    void Shift(std::uint32_t first, int delta)
    {
        grid.ShiftIds(first, delta);
        std::map<std::uint32_t, CRect<int>> shifted;
        for (const auto& [id, rect] : listed)
            shifted[id >= first ? std::uint32_t(int(id) + delta) : id] = rect;
        listed = shifted;
    }

    // "" when the grid finds what a test of every listed rectangle finds.
    std::string Difference(const CRect<int>& probe, std::uint32_t first, std::uint32_t end)
    {
        std::map<std::uint32_t, int> found;
        grid.ForEachOverlapping(probe, first, end, [&](std::uint32_t id) { ++found[id]; });
        std::ostringstream text;
        for (const auto& [id, rect] : listed) {
            const bool wanted = id >= first && id < end && rect.w > 0 && rect.h > 0 &&
                                probe.w > 0 && probe.h > 0 && CRect<int>::Overlaps(rect, probe);
            const int times = found.count(id) != 0 ? found[id] : 0;
            if (times != (wanted ? 1 : 0))
                text << "id " << id << " {" << rect.x << "," << rect.y << "," << rect.w << ","
                     << rect.h << "} found " << times << " times; ";
        }
        for (const auto& [id, times] : found)
            if (listed.count(id) == 0)
                text << "id " << id << " not listed found " << times << " times; ";
        return text.str();
    }

    CRectGrid grid;
    std::map<std::uint32_t, CRect<int>> listed;
};

TEST_F(RectGridTest, FindsExactlyTheOverlappingRectanglesAtTheEdges)
{
    grid.Reset(CRect<int>(0, 0, 800, 600));
    const CRect<int> rects[] = {
        {0, 0, 1, 1},          {799, 599, 1, 1},    {799, 0, 30, 30},     {800, 300, 10, 10},
        {-10, 300, 10, 10},    {-10, -10, 11, 11},  {-5000, -5000, 4, 4}, {5000, 9000, 40, 3},
        {31, 31, 2, 2},        {32, 0, 32, 32},     {0, 0, 800, 600},     {-100, -100, 1000, 800},
        {100, 100, 0, 10},     {100, 100, 10, -3},  {kMax - 1, 0, 10, 10}, {kMin, kMin, 5, 5},
        {kMin, kMin, kMax, kMax}, {0, 590, 800, 20}, {400, -20, 1, 700},  {33, 33, 100, 100},
    };
    for (std::uint32_t id = 0; id < std::size(rects); ++id)
        Insert(id, rects[id]);
    const CRect<int> probes[] = {
        {0, 0, 1, 1},      {799, 599, 1, 1},     {800, 0, 100, 600},    {-20, 295, 15, 15},
        {-1, -1, 1, 1},    {-6000, -6000, 1005, 1005}, {31, 31, 1, 1},  {32, 32, 1, 1},
        {0, 0, 800, 600},  {kMax - 2, 0, 2, 5},  {kMin, kMin, 1, 1},    {5010, 9001, 1, 1},
        {100, 100, 1, 1},  {0, 0, 0, 0},         {399, 300, 2, 2},      {0, 600, 800, 1},
    };
    for (const CRect<int>& probe : probes) {
        SCOPED_TRACE(::testing::Message() << "probe {" << probe.x << "," << probe.y << ","
                                          << probe.w << "," << probe.h << "}");
        EXPECT_EQ(Difference(probe, 0, 100), "");
        EXPECT_EQ(Difference(probe, 5, 12), "");
        EXPECT_EQ(Difference(probe, 12, 12), "");
    }
}

TEST_F(RectGridTest, FindsWhatTestingEveryRectangleFindsAsTheyComeAndGo)
{
    const CRect<int> areas[] = {
        {0, 0, 800, 600},           // the screen
        {-200, 50, 640, 480},       // a target away from the origin
        {0, 0, 0, 0},               // no target yet: one cell
        {0, 0, 100000, 40},         // wider than 64 cells of the smallest size
        {kMin, kMin, kMax, kMax},   // as large as it gets
    };
    std::mt19937 rng(5);
    const auto random = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(rng);
    };
    for (const CRect<int>& area : areas) {
        SCOPED_TRACE(::testing::Message() << "area {" << area.x << "," << area.y << ","
                                          << area.w << "," << area.h << "}");
        grid.Reset(area);
        listed.clear();
        EXPECT_LE(grid.GetColumns(), CRectGrid::kMaximumCells);
        EXPECT_LE(grid.GetRows(), CRectGrid::kMaximumCells);
        const auto randomRect = [&] {
            const int size = random(0, 9) == 0 ? 900 : 60;
            return CRect<int>(random(-300, 1100), random(-300, 900), random(-2, size),
                              random(-2, size));
        };
        for (std::uint32_t id = 0; id < 300; ++id)
            Insert(id, randomRect());
        for (int step = 0; step < 400; ++step) {
            // Moved, as a sprite that is drawn again elsewhere; or a new one
            // among the others, or one gone from among them.
            const auto id = std::uint32_t(random(0, 299));
            if (random(0, 4) == 0) {
                Shift(id, 1);
                Insert(id, randomRect());
            } else if (random(0, 4) == 0) {
                if (listed.count(id) != 0)
                    Remove(id);
                Shift(id + 1, -1);
            } else {
                if (listed.count(id) != 0)
                    Remove(id);
                if (random(0, 3) != 0)
                    Insert(id, randomRect());
            }
            const CRect<int> probe = randomRect();
            const auto first = std::uint32_t(random(0, 150));
            const auto end = std::uint32_t(random(100, 320));
            ASSERT_EQ(Difference(probe, first, end), "") << "step " << step;
        }
    }
}

TEST_F(RectGridTest, ForgetsEverythingWhenLaidOverANewArea)
{
    // As after a new screen size: the layer lays the grid anew and lists
    // its children again.
    grid.Reset(CRect<int>(0, 0, 800, 600));
    Insert(1, CRect<int>(700, 500, 50, 50));
    grid.Reset(CRect<int>(0, 0, 640, 480));
    listed.clear();
    EXPECT_EQ(Difference(CRect<int>(0, 0, 800, 600), 0, 10), "");
    Insert(2, CRect<int>(700, 500, 50, 50));  // beyond the new area: in its last cell
    Insert(3, CRect<int>(600, 440, 40, 40));
    EXPECT_EQ(Difference(CRect<int>(639, 479, 1, 1), 0, 10), "");
    EXPECT_EQ(Difference(CRect<int>(720, 520, 5, 5), 0, 10), "");
}

}  // namespace
