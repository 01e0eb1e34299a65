// Self-tests "CArray2DTest", "CMapHelperTest", "CMapHelperSortedTest" and
// "CWeightedVectorTest": the containers of the foundation library.
#include <string>

#include "velk/tester/selftest.h"
#include "velk/tester/registeredtests.h"
#include "velk/tester/tester.h"
#include "velk/utils/containers/array2d.h"
#include "velk/utils/containers/maphelper.h"
#include "velk/utils/containers/maphelpersorted.h"
#include "velk/utils/containers/weightedvector.h"

namespace velk::test {
namespace {

int Array2DTest()
{
    // The arguments are the highest coordinates, not counts: 0 to 10 by 0 to 11 makes 11 * 12 =
    // 132 cells.
    CArray2D<int> array(10, 11);
    VELK_SELFTEST_CHECK(array.GetCellCount() == 132);
    array.At(1, 2) = 3;
    // The swapped pair still reads zero, which shows that the coordinates are not mixed up and
    // that cells start at zero.
    VELK_SELFTEST_CHECK(array.At(1, 2) == 3 && array.At(2, 1) == 0);
    // Coordinates outside are pulled to the nearest edge.
    array.At(50, -3) = 4;
    // The write at (50, -3) landed on (10, 0). The read at (-1, 12) goes to (0, 11), which is
    // still untouched.
    VELK_SELFTEST_CHECK(array.At(10, 0) == 4 && array.At(-1, 12) == 0);
    array.At(-1, 12) = 5;
    VELK_SELFTEST_CHECK(array.At(0, 11) == 5);
    return 0;
}

// Adds up the sizes of the collections kept under the keys, so it counts values, not keys.
template <class Map>
int WalkedValues(const Map& map)
{
    int walked = 0;
    for (const auto& entry : map)
        walked += static_cast<int>(entry.second.size());
    return walked;
}

int MapHelperTest()
{
    const int zero = 0;
    const int one = 1;
    const int three = 3;

    CMapHelper<int, int> map;
    map.Insert(1, zero);
    map.Insert(1, one);
    map.Insert(2, three);
    VELK_SELFTEST_CHECK(WalkedValues(map) == 3);
    map.Remove(1, zero);
    map.Remove(1, one);
    map.Remove(2, three);
    // Taking out the last value of a key must also leave no key behind, as nothing else here
    // clears the map.
    VELK_SELFTEST_CHECK(map.Empty());

    CMapHelper<int, int> second;
    second.Insert(1, one);
    second.Insert(1, one);
    second.Insert(1, zero);
    second.Insert(2, one);
    second.Insert(2, three);
    // Removes the value under both keys, including the repeated entry under key 1. That leaves
    // zero under 1 and three under 2, hence two values and two keys.
    second.RemoveValue(one);
    VELK_SELFTEST_CHECK(WalkedValues(second) == 2 && second.KeyCount() == 2);
    return 0;
}

int MapHelperSortedTest()
{
    int zero = 0;
    int one = 1;
    int three = 3;

    CMapHelperSorted<int, int*> map;
    map.Insert(1, &three);
    map.Insert(1, &zero);
    map.Insert(1, &one);
    map.Insert(2, &one);
    VELK_SELFTEST_CHECK(WalkedValues(map) == 4);
    // The values went in as 3, 0, 1, yet the smallest is expected in front and the largest at the
    // back: the order follows the numbers pointed to, not insertion.
    VELK_SELFTEST_CHECK(*map.Find(1)->front() == 0 && *map.Find(1)->back() == 3);
    map.Remove(1, &three);
    VELK_SELFTEST_CHECK(WalkedValues(map) == 3);
    map.RemoveValue(&one);
    // Key 2 held nothing but &one, so the key goes with it; &zero under key 1 is the one value
    // left.
    VELK_SELFTEST_CHECK(WalkedValues(map) == 1 && !map.HasKey(2));
    return 0;
}

int WeightedVectorTest()
{
    CWeightedVector<std::string> vector;
    vector.Add("first", 5);
    vector.Add("mid", 1);
    vector.Add("last", 5);
    // With weights 5, 1 and 5, "first" covers 0 to 4, "mid" covers just 5 and "last" covers 6 to
    // 10.
    auto middle = vector.Find(5);
    VELK_SELFTEST_CHECK(middle != vector.end() && middle->value == "mid");
    middle->weight = 5;
    // The weight was changed directly through the iterator, so the total is worked out anew before
    // it is read: 5 + 5 + 5 = 15.
    vector.Recalculate();
    VELK_SELFTEST_CHECK(vector.GetTotal() == 15);
    vector.Erase(std::prev(vector.end()));
    VELK_SELFTEST_CHECK(vector.Size() == 2);
    vector.Clear();
    VELK_SELFTEST_CHECK(vector.Empty() && vector.GetTotal() == 0);
    return 0;
}

}  // namespace
}  // namespace velk::test

// Entered into the registry, in the order of the built-in list, by
// registeredtests.cpp.
namespace velk::tester {

const CTestEntry kArray2DTest{&velk::test::Array2DTest, "CArray2DTest", __FILE__};
const CTestEntry kMapHelperTest{&velk::test::MapHelperTest, "CMapHelperTest", __FILE__};
const CTestEntry kMapHelperSortedTest{&velk::test::MapHelperSortedTest,
                                 "CMapHelperSortedTest", __FILE__};
const CTestEntry kWeightedVectorTest{&velk::test::WeightedVectorTest,
                                 "CWeightedVectorTest", __FILE__};

}  // namespace velk::tester
