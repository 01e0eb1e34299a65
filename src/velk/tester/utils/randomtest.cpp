// Self-test "RandomTest": draws of both random sources stay in their range,
// and the engine's generator repeats its draws from the same seed.
#include <algorithm>
#include <ctime>
#include <vector>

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
    const double seed = static_cast<double>(std::time(nullptr));
    CRandom::SetSeed(seed);
    std::vector<int> draws;
    for (int i = 0; i < 1000; ++i) {
        const int drawn = CRandom::Random(0, 10);
        VELK_SELFTEST_CHECK(drawn >= 0 && drawn <= 10);
        draws.push_back(drawn);
    }
    VELK_SELFTEST_CHECK(std::count(draws.begin(), draws.end(), draws.front()) < 1000);
    CRandom::SetSeed(seed);
    for (int drawn : draws)
        VELK_SELFTEST_CHECK(CRandom::Random(0, 10) == drawn);
    return 0;
}

}  // namespace
}  // namespace velk::test

// Entered into the registry, in the order of the built-in list, by
// registeredtests.cpp.
namespace velk::tester {

const CTestEntry kRandomTest{&velk::test::RandomTest, "RandomTest", __FILE__};

}  // namespace velk::tester
