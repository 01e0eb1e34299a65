// The built-in self-tests, each an entry defined next to its test. The
// entries are constants, ready before any static initialiser runs, so the
// one list in registeredtests.cpp can enter them into the registry in a
// fixed order whatever order the build links the test files in.
#ifndef VELK_TESTER_REGISTEREDTESTS_H
#define VELK_TESTER_REGISTEREDTESTS_H

#include "velk/tester/tester.h"

namespace velk::tester {

extern const CTestEntry kSingletonTest;
extern const CTestEntry kStaticSingletonTest;
extern const CTestEntry kStringTest;
extern const CTestEntry kArray2DTest;
extern const CTestEntry kMapHelperTest;
extern const CTestEntry kMapHelperSortedTest;
extern const CTestEntry kAnyContainerTest;
extern const CTestEntry kWeightedVectorTest;
extern const CTestEntry kTimerTest;
extern const CTestEntry kColorTest;
extern const CTestEntry kProfilerTest;
extern const CTestEntry kXmlTest;
extern const CTestEntry kSmartPtrTest;
extern const CTestEntry kCalculatorTest;
extern const CTestEntry kInfixToPostfixTest;
extern const CTestEntry kPostfixTest;
extern const CTestEntry kPostfixAndInfixToPostfixTest;
extern const CTestEntry kPostfixSinCosinTest;
extern const CTestEntry kCSSObjectTest;
extern const CTestEntry kCSSObjectSerializeTest;
extern const CTestEntry kSignalSlotTest;
extern const CTestEntry kRandomTest;
extern const CTestEntry kFakeThreadTest;
extern const CTestEntry kTextSpriteTest;
extern const CTestEntry kTextureManagerTest;
extern const CTestEntry kWidgetTest;
extern const CTestEntry kFileNameTest;
extern const CTestEntry kFileSystemTest;
extern const CTestEntry kFileSystemBasicImplTest;
extern const CTestEntry kInputStreamTest;
extern const CTestEntry kPathTest;

}  // namespace velk::tester

#endif
