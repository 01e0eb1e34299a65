// Self-test "CSmartPtrTest": smart pointers made, copied, assigned, kept in
// containers and a two-dimensional array; every object they held is gone
// at the end.
#include <list>
#include <vector>

#include "velk/tester/selftest.h"
#include "velk/tester/registeredtests.h"
#include "velk/tester/tester.h"
#include "velk/utils/containers/array2d.h"
#include "velk/utils/smartptr/smartptr.h"

namespace velk::test {

// Counts its live instances.
class PointerTest
{
public:
    PointerTest() { ++LiveCount(); }
    ~PointerTest() { --LiveCount(); }
    PointerTest(const PointerTest&) = delete;
    PointerTest& operator=(const PointerTest&) = delete;

    static int& LiveCount()
    {
        static int count = 0;
        return count;
    }
};

namespace {

using PointerTestPtr = CSmartPtr<PointerTest>;

int SmartPtrTest()
{
    const int before = PointerTest::LiveCount();
    {
        PointerTestPtr first = new PointerTest;
        PointerTestPtr copy = first;
        PointerTestPtr second(new PointerTest);
        copy = new PointerTest;
        copy = second;
        first = copy;
        VELK_SELFTEST_CHECK(PointerTest::LiveCount() == before + 1);

        CSmartPtr<int> number = new int(5);
        CSmartPtr<int> sameNumber = number;
        number = new int(6);

        std::vector<PointerTestPtr> vector;
        std::list<PointerTestPtr> list;
        for (int i = 0; i < 10; ++i) {
            vector.push_back(new PointerTest);
            vector.push_back(first);
            list.push_back(vector.back());
            list.push_back(new PointerTest);
        }
        vector.erase(vector.begin());
        list.erase(list.begin());
        vector.clear();

        CArray2D<PointerTestPtr> array(10, 10);
        array.SetEverythingTo(new PointerTest);
        array.At(3, 3) = list.front();
        array.Resize(2, 2, 5, 5);
        list.clear();
        VELK_SELFTEST_CHECK(PointerTest::LiveCount() == before + 3);
    }
    VELK_SELFTEST_CHECK(PointerTest::LiveCount() == before);
    return 0;
}

}  // namespace
}  // namespace velk::test

// Entered into the registry, in the order of the built-in list, by
// registeredtests.cpp.
namespace velk::tester {

const CTestEntry kSmartPtrTest{&velk::test::SmartPtrTest, "CSmartPtrTest", __FILE__};

}  // namespace velk::tester
