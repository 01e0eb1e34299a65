// CTesterTask: the task type "unittest". Starting it runs every registered
// self-test once, in registration order, and writes the report to the log;
// its Init then fails, so the kernel parks the task and never updates it. A
// second start runs the whole list again.
#ifndef VELK_TESTER_TESTERTASK_H
#define VELK_TESTER_TESTERTASK_H

#include "velk/tasks/task.h"
#include "velk/tester/tester.h"

namespace velk::tester {

class CTesterTask : public CTask
{
public:
    // Runs the registry's tests; false in every case.
    bool Init() override;
    void Update() override {}

    // Runs every test of registry in order, after making the folder "temp/"
    // in the working directory when it is missing (the tests write their
    // files there; a folder that cannot be made gives one "[ERROR] " line).
    // The report: a heading and a rule, one indented line per passed test
    // (name + " [OK]") or four error lines per failed one, the rule again
    // and "All tests OK" or "Some of the tests failed miserably". True when
    // every test passed.
    static bool RunTests(const CTester& registry = *CTester::GetSingletonPtr());
};

}  // namespace velk::tester

#endif
