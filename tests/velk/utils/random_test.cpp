/*
 * Checks two random number sources that keep their state between calls, so every test seeds before
 * it draws. CRandom is a static generator: SetSeed sets its state, and Next and Random advance it,
 * which lets GetState show the exact sequence. The free function Random takes its number from
 * velk::Rand, which SRand restarts, and reduces it to the range by a remainder.
 */
#include "velk/utils/random/random.h"

#include <climits>
#include <ctime>
#include <map>

#include <gtest/gtest.h>

#include "velk/utils/random/rand.h"

namespace {

using velk::CRandom;

TEST(CRandom, MinimalStandardSequenceFromSeedOne)
{
    CRandom::SetSeed(1);
    // The returned value is the new state times a factor just under 1/2147483647, so even the
    // highest state gives less than 1.
    EXPECT_DOUBLE_EQ(CRandom::Next(), 16807 * 4.656612875e-10);
    EXPECT_EQ(CRandom::GetState(), 16807.0);
    CRandom::Next();
    EXPECT_EQ(CRandom::GetState(), 282475249.0);
    // Starts at 3 because two draws are already made. The state checked below is the one after
    // draw 10000, the well-known check value for multiplier 16807 and modulus 2147483647.
    for (int i = 3; i <= 10000; ++i)
        CRandom::Next();
    EXPECT_EQ(CRandom::GetState(), 1043618065.0);
}

TEST(CRandom, UnseededStateIsStuckAtTheTop)
{
    for (double stuck : {0.0, 2147483647.0}) {
        CRandom::SetSeed(stuck);
        for (int i = 0; i < 100; ++i)
            ASSERT_EQ(CRandom::Random(0, 10), 10);
        EXPECT_EQ(CRandom::GetState(), 2147483647.0);
        EXPECT_LT(CRandom::Next(), 1.0);
    }
}

TEST(CRandom, SeedsOutsideTheIntegerRangeStillGiveValues)
{
    for (double seed : {1e12, -1e12, -5.0, 2147483648.0}) {
        CRandom::SetSeed(seed);
        double value = CRandom::Next();
        EXPECT_GT(value, 0.0) << seed;
        EXPECT_LT(value, 1.0) << seed;
    }
}

TEST(CRandom, RandomCoversTheRangeWithHalfWeightEnds)
{
    // The remainder plus one lies in 1..2147483646, which keeps out 0 and 2147483647, the two
    // seeds that get stuck.
    CRandom::SetSeed(static_cast<double>(std::time(nullptr) % 2147483646 + 1));
    std::map<int, int> counts;
    for (int i = 0; i < 11000; ++i) {
        int value = CRandom::Random(0, 10);
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 10);
        ++counts[value];
    }
    EXPECT_EQ(counts.size(), 11u);
    EXPECT_LT(counts[0], counts[5]);
    EXPECT_LT(counts[10], counts[5]);

    CRandom::SetSeed(12345);
    for (int i = 0; i < 1000; ++i) {
        (void)CRandom::Random(INT_MIN, INT_MAX);  // no overflow on the widest range
        int reversed = CRandom::Random(10, 0);
        ASSERT_GE(reversed, 0);
        ASSERT_LE(reversed, 10);
    }
}

TEST(Random, RemainderOfRandPlusMin)
{
    struct Case
    {
        int min, max;
    };
    const Case cases[] = {{0, 10}, {1, 5}, {-50, 50}, {5, 5}, {0, 32767}, {INT_MIN, INT_MAX},
                          {10, 0}, {INT_MAX, INT_MIN}};
    for (const Case& c : cases) {
        for (unsigned seed = 1; seed <= 50; ++seed) {
            velk::SRand(seed);
            long long drawn = velk::Rand();
            velk::SRand(seed);
            // Computed in long long, since INT_MIN..INT_MAX has 2^32 values. For the reversed pair
            // 10, 0 the size is -9, and a drawn 20 gives 20 % -9 + 10 = 12.
            long long size = static_cast<long long>(c.max) - c.min + 1;
            ASSERT_EQ(velk::Random(c.min, c.max), static_cast<int>(drawn % size + c.min))
                << c.min << ".." << c.max;
        }
    }

    EXPECT_EQ(velk::Random(7, 6), 7);  // the empty range, without a division
}

}  // namespace
