// Self-tests "CSingletonTest" and "CStaticSingletonTest": an instance is
// made, deleted and made again through each singleton template. The last
// CSingleton instance is deleted at exit; the last static one stays.
#include "velk/designpatterns/singleton.h"
#include "velk/tester/selftest.h"
#include "velk/tester/registeredtests.h"
#include "velk/tester/tester.h"

namespace velk::test {

class CSingletonTest : public CSingleton<CSingletonTest>
{
public:
    int counter = 1;
};

class CStaticSingletonTest : public CStaticSingleton<CStaticSingletonTest>
{
public:
    int counter = 1;
};

namespace {

// Raises the counter of the instance, seen through every access, deletes
// it and checks that the next instance is a fresh one.
template <class T>
int RunSingletonCycle()
{
    T* instance = T::GetSingletonPtr();
    VELK_SELFTEST_CHECK(T::GetSingletonPtr() == instance);
    const int raised = ++instance->counter;
    VELK_SELFTEST_CHECK(T::GetSingletonPtr()->counter == raised);
    T::Delete();
    T* fresh = T::GetSingletonPtr();
    VELK_SELFTEST_CHECK(fresh->counter == 1);
    ++fresh->counter;
    return 0;
}

int SingletonTest()
{
    return RunSingletonCycle<CSingletonTest>();
}

int StaticSingletonTest()
{
    return RunSingletonCycle<CStaticSingletonTest>();
}

}  // namespace
}  // namespace velk::test

// Entered into the registry, in the order of the built-in list, by
// registeredtests.cpp.
namespace velk::tester {

const CTestEntry kSingletonTest{&velk::test::SingletonTest, "CSingletonTest", __FILE__};
const CTestEntry kStaticSingletonTest{&velk::test::StaticSingletonTest,
                                 "CStaticSingletonTest", __FILE__};

}  // namespace velk::tester
