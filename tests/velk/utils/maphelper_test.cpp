/*
 * Checks two maps that keep a list of values under each key: one holds duplicates in the order of
 * insertion, the other holds pointers ordered by the values they point at. In both a key lasts
 * only as long as its list has an entry, so the tests look for vanished keys after removals.
 */
#include "velk/utils/containers/maphelper.h"
#include "velk/utils/containers/maphelpersorted.h"

#include <list>
#include <vector>

#include <gtest/gtest.h>

namespace {

using IntMap = velk::CMapHelper<int, int>;

std::vector<int> KeysOf(const IntMap& map)
{
    std::vector<int> keys;
    for (const auto& entry : map)
        keys.push_back(entry.first);
    return keys;
}

TEST(MapHelper, KeyGoesWithItsLastValue)
{
    IntMap map;
    map.Insert(1, 5);
    map.Insert(1, 5);
    EXPECT_EQ(*map.Find(1), (std::list<int>{5, 5}));
    map.Remove(1, 5);  // every occurrence
    EXPECT_FALSE(map.HasKey(1));
    EXPECT_TRUE(map.Empty());

    map.Remove(3, 5);  // missing key: nothing happens
    map.Insert(2, 1);
    map.Remove(2, 9);  // missing value
    EXPECT_EQ(*map.Find(2), std::list<int>{1});
}

TEST(MapHelper, RemoveValueFromEveryKey)
{
    IntMap map;
    map.Insert(1, 5);
    map.Insert(1, 6);
    map.Insert(2, 5);
    map.Insert(3, 5);
    map.Insert(3, 5);
    // Keys 2 and 3 held nothing but 5 and must disappear; key 1 stays with its 6.
    map.RemoveValue(5);
    EXPECT_EQ(KeysOf(map), std::vector<int>{1});
    EXPECT_EQ(*map.Find(1), std::list<int>{6});
    EXPECT_EQ(map.Find(2), nullptr);
}

TEST(MapHelperSorted, KeepsPointersInOrderOfTheirValues)
{
    int three = 3, four = 4, five = 5, otherFour = 4;
    velk::CMapHelperSorted<int, int*> map;
    map.Insert(1, &three);
    map.Insert(1, &five);
    map.Insert(1, &four);
    EXPECT_EQ(*map.Find(1), (std::list<int*>{&three, &four, &five}));

    map.Insert(1, &otherFour);  // goes before the equal value
    EXPECT_EQ(*map.Find(1), (std::list<int*>{&three, &otherFour, &four, &five}));

    map.Insert(2, &four);
    map.Remove(1, &three);
    EXPECT_EQ(*map.Find(1), (std::list<int*>{&otherFour, &four, &five}));
    // Removal goes by pointer, not by value: &four leaves both keys, while &otherFour stays
    // although it also points at a 4. Key 2 loses its only entry and vanishes.
    map.RemoveValue(&four);
    EXPECT_EQ(*map.Find(1), (std::list<int*>{&otherFour, &five}));
    EXPECT_FALSE(map.HasKey(2));
}

}  // namespace
