// Enters the built-in self-tests into the registry in their report order.
#include "velk/tester/registeredtests.h"

namespace velk::tester {
namespace {

// Builds one CTester from each test entry, and that construction is what registers the test. Array
// elements are initialised from first to last, so moving a line here moves the test in the report.
// A new test needs a declaration in the header, a definition beside its function and a line in
// this list.
const CTester gRegisteredTests[] = {
    CTester(kSingletonTest),
    CTester(kStaticSingletonTest),
    CTester(kStringTest),
    CTester(kArray2DTest),
    CTester(kMapHelperTest),
    CTester(kMapHelperSortedTest),
    CTester(kAnyContainerTest),
    CTester(kWeightedVectorTest),
    CTester(kTimerTest),
    CTester(kColorTest),
    CTester(kProfilerTest),
    CTester(kXmlTest),
    CTester(kSmartPtrTest),
    CTester(kCalculatorTest),
    CTester(kInfixToPostfixTest),
    CTester(kPostfixTest),
    CTester(kPostfixAndInfixToPostfixTest),
    CTester(kPostfixSinCosinTest),
    CTester(kCSSObjectTest),
    CTester(kCSSObjectSerializeTest),
    CTester(kSignalSlotTest),
    CTester(kRandomTest),
    CTester(kFakeThreadTest),
    CTester(kTextSpriteTest),
    CTester(kTextureManagerTest),
    CTester(kWidgetTest),
    CTester(kFileNameTest),
    CTester(kFileSystemTest),
    CTester(kFileSystemBasicImplTest),
    CTester(kInputStreamTest),
    CTester(kPathTest),
};

}  // namespace
}  // namespace velk::tester
