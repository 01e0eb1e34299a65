// Self-test "RandomTest": draws of both random sources stay in their range.
#include <ctime>

#include "velk/tester/selftest.h"
#include "velk/tester/registeredtests.h"
#include "velk/tester/tester.h"
#include "velk/utils/random/random.h"

namespace velk::test {
namespace {

int RandomTest()
{
    for (int i = 0; i < 1000; ++i) {
        const int drawn = Random(0, 10);
        VELK_SELFTEST_CHECK(drawn >= 0 && drawn <= 10);
    }
    CRandom::SetSeed(static_cast<double>(std::time(nullptr)));
    for (int i = 0; i < 1000; ++i) {
        const int drawn = CRandom::Random(0, 10);
        VELK_SELFTEST_CHECK(drawn >= 0 && drawn <= 10);
    }
    return 0;
}

}  // namespace
}  // namespace velk::test

// Entered into the registry, in the order of the built-in list, by
// registeredtests.cpp.
namespace velk::tester {

const CTestEntry kRandomTest{&velk::test::RandomTest, "RandomTest", __FILE__};

}  // namespace velk::tester
