/*
 * Checks a container that picks entries by number, each entry owning a range as wide as its
 * weight. Add extends the ranges, but a changed weight or an erased entry shows in them only after
 * Recalculate, so the tests call it before they look again.
 */
#include "velk/utils/containers/weightedvector.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Words = velk::CWeightedVector<std::string>;

// {start, weight} of every entry in order.
std::vector<std::pair<int, int>> RangesOf(const Words& words)
{
    std::vector<std::pair<int, int>> ranges;
    for (const auto& entry : words)
        ranges.emplace_back(entry.start, entry.weight);
    return ranges;
}

std::string Picked(Words& words, int w)
{
    auto found = words.Find(w);
    return found == words.end() ? "<end>" : found->value;
}

class WeightedVectorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Ranges become 0 to 4, 5 alone, and 6 to 10, so -1 and 11 fall outside the total of 11.
        words.Add("first", 5);
        words.Add("mid", 1);
        words.Add("last", 5);
    }
    Words words;
};

TEST_F(WeightedVectorTest, FindPicksTheEntryWhoseRangeHoldsTheNumber)
{
    EXPECT_EQ(words.GetTotal(), 11);
    const std::pair<int, const char*> picks[] = {
        {-1, "<end>"}, {0, "first"}, {4, "first"}, {5, "mid"},
        {6, "last"},   {10, "last"}, {11, "<end>"}};
    for (const auto& [w, expected] : picks)
        EXPECT_EQ(Picked(words, w), expected) << w;
}

TEST_F(WeightedVectorTest, RecalculateLaysRangesEndToEnd)
{
    // The number 5 finds "mid" through the old ranges; widened to 5, it then covers 5 to 9.
    words.Find(5)->weight = 5;
    words.Recalculate();
    EXPECT_EQ(RangesOf(words), (std::vector<std::pair<int, int>>{{0, 5}, {5, 5}, {10, 5}}));
    EXPECT_EQ(words.GetTotal(), 15);
    EXPECT_EQ(Picked(words, 9), "mid");

    words.Erase(words.begin());
    words.Recalculate();
    EXPECT_EQ(RangesOf(words), (std::vector<std::pair<int, int>>{{0, 5}, {5, 5}}));
    EXPECT_EQ(Picked(words, 0), "mid");

    words.Clear();
    EXPECT_EQ(words.GetTotal(), 0);
    EXPECT_EQ(Picked(words, 0), "<end>");
}

TEST(WeightedVector, ZeroWeightIsNeverPicked)
{
    Words words;
    // Both entries start at 0, so a search by start alone could stop at this empty range.
    words.Add("never", 0);
    words.Add("always", 2);
    EXPECT_EQ(Picked(words, 0), "always");
    EXPECT_EQ(Picked(words, 1), "always");
}

}  // namespace
