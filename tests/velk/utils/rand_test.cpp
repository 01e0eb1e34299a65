/*
 * Checks the range, repeatability and exact values of the random numbers. SRand sets state that
 * later Rand calls share, so each test seeds first and does not depend on which test ran before.
 */
#include "velk/utils/random/rand.h"

#include <algorithm>
#include <set>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(Rand, StaysWithinRangeAndCoversIt)
{
    velk::SRand(7);
    int low = velk::VELK_RAND_MAX, high = 0;
    std::set<int> seen;
    for (int i = 0; i < 200000; ++i) {
        int value = velk::Rand();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, velk::VELK_RAND_MAX);
        low = std::min(low, value);
        high = std::max(high, value);
        seen.insert(value);
    }
    // Both ends have to turn up within the 200000 draws; the fixed seed makes that repeatable.
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, velk::VELK_RAND_MAX);
    EXPECT_GT(seen.size(), 30000u);
}

TEST(Rand, EqualSeedsGiveEqualSequences)
{
    velk::SRand(12345);
    std::vector<int> first;
    for (int i = 0; i < 100; ++i)
        first.push_back(velk::Rand());
    velk::SRand(12345);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(velk::Rand(), first[i]) << "draw " << i;

    velk::SRand(12346);
    int differing = 0;
    // Adds 1 for each draw that differs; up to nine chance matches are allowed.
    for (int i = 0; i < 100; ++i)
        differing += velk::Rand() != first[i];
    EXPECT_GT(differing, 90);
}

TEST(Rand, KnownSequenceForSeedOne)
{
    // The C standard's sample generator from seed 1.
    velk::SRand(1);
    EXPECT_EQ(velk::Rand(), 16838);
    EXPECT_EQ(velk::Rand(), 5758);
    EXPECT_EQ(velk::Rand(), 10113);
}

}  // namespace
