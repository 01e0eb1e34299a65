// Self-test "CAnyContainerTest": values of several types in and out of any
// containers, one of a type without stream operators among them.
#include <string>
#include <vector>

#include "velk/tester/selftest.h"
#include "velk/tester/registeredtests.h"
#include "velk/tester/tester.h"
#include "velk/utils/containers/anycontainer/anycontainer.h"

namespace velk::test {

// Has no stream operators, so a container holds it without a text form.
class CAnyFucker
{
public:
    CAnyFucker() = default;
    explicit CAnyFucker(int initial) : value(initial) {}

    int value = 0;
};

namespace {

// Whether the container, holding a one in any form, reads as one in every
// type the test knows; the class without stream operators reads as its
// default.
bool ReadsAsOneInAll(const CAnyContainer& any)
{
    return CAnyContainerCast<int>(any) == 1 && CAnyContainerCast<unsigned int>(any) == 1u &&
           CAnyContainerCast<float>(any) == 1.0f && CAnyContainerCast<double>(any) == 1.0 &&
           CAnyContainerCast<short>(any) == 1 && CAnyContainerCast<long>(any) == 1L &&
           CAnyContainerCast<bool>(any) && CAnyContainerCast<std::string>(any) == "1" &&
           CAnyContainerCast<CAnyFucker>(any).value == 0;
}

int AnyContainerTest()
{
    CAnyContainer any;
    VELK_SELFTEST_CHECK(any.GetString().empty() && any.GetTypeName().empty());
    any = 1;
    VELK_SELFTEST_CHECK(CAnyContainerCast<int>(any) == 1);
    any = 2u;
    VELK_SELFTEST_CHECK(CAnyContainerCast<unsigned int>(any) == 2u);
    any = std::string("word");
    VELK_SELFTEST_CHECK(CAnyContainerCast<std::string>(any) == "word");
    const CAnyContainer blank;
    any = blank;
    VELK_SELFTEST_CHECK(any.GetString().empty() && any.GetTypeName().empty());
    any = CAnyFucker(5);
    VELK_SELFTEST_CHECK(CAnyContainerCast<CAnyFucker>(any).value == 5);

    CAnyContainer number;
    number = 1;
    VELK_SELFTEST_CHECK(ReadsAsOneInAll(number));
    number = std::string("1");
    VELK_SELFTEST_CHECK(ReadsAsOneInAll(number));

    {
        const CAnyContainer fromInt(1);
        const CAnyContainer fromText(std::string("2"));
        VELK_SELFTEST_CHECK(fromInt.GetString() == "1" && CAnyContainerCast<int>(fromText) == 2);
    }

    std::vector<CAnyContainer> values;
    values.push_back(CAnyContainer(0));
    values.push_back(CAnyContainer(std::string("1")));
    values.push_back(CAnyContainer(2));
    values.push_back(CAnyContainer(CAnyFucker(3)));
    VELK_SELFTEST_CHECK(CAnyContainerCast<int>(values[1]) == 1);
    VELK_SELFTEST_CHECK(CAnyContainerCast<CAnyFucker>(values[3]).value == 3);
    return 0;
}

}  // namespace
}  // namespace velk::test

// Entered into the registry, in the order of the built-in list, by
// registeredtests.cpp.
namespace velk::tester {

const CTestEntry kAnyContainerTest{&velk::test::AnyContainerTest, "CAnyContainerTest", __FILE__};

}  // namespace velk::tester
