// The registry of the engine's built-in self-tests. A self-test is a plain
// function returning 0 when it passes; a registration object defined next to
// it enters it from a static initialiser, before the program's entry runs.
// The engine's own tests are entries (CTestEntry) next to their functions,
// registered in one fixed order by registeredtests.cpp:
//
//     int StringTest() { ...; return 0; }
//     const velk::tester::CTestEntry kStringTest{&StringTest, "StringTest", __FILE__};
//
// The registry itself is the singleton instance, made by the first
// registration and never deleted; it keeps the tests in registration order.
// The "unittest" task (testertask.h) runs them and reports to the log.
#ifndef VELK_TESTER_TESTER_H
#define VELK_TESTER_TESTER_H

#include <string>
#include <vector>

#include "velk/designpatterns/singleton.h"

namespace velk::tester {

// A test as its source file declares it: plain constants, so an entry is
// ready before any static initialiser reads it. The texts are literals.
struct CTestEntry
{
    int (*function)();
    const char* name;
    const char* file;
};

class CTester : public CStaticSingleton<CTester>
{
public:
    using TestFunction = int (*)();

    struct CTestRecord
    {
        TestFunction function;  // 0 = passed, anything else = failed
        std::string name;
        std::string file;       // the test's source file, as the build names it
    };

    // The registry: no tests yet.
    CTester() = default;
    // A registration: appends (function, name, file) to the registry and
    // logs "Registered test: " + name. This object's own list stays empty;
    // destroying it leaves the registry untouched.
    CTester(TestFunction function, const std::string& name, const std::string& file);
    // The same registration for an entry.
    explicit CTester(const CTestEntry& entry);

    CTester(const CTester&) = delete;
    CTester& operator=(const CTester&) = delete;

    // Appends a record to this object's own list (the registration
    // constructor does it on the registry). Registries of their own serve
    // tests of the runner.
    void AddTest(TestFunction function, const std::string& name, const std::string& file);

    // Asked of the registry. An index at or above the count gives "" for
    // the texts and 1 (failed) for the run.
    int GetNumberOfTests() const;
    std::string GetTestName(int index) const;
    std::string GetTestFile(int index) const;
    // Calls the test's function and returns its result.
    int RunTest(int index) const;

private:
    bool IsIndex(int index) const;

    std::vector<CTestRecord> mTests;
};

}  // namespace velk::tester

#endif
