// The "unittest" task: runs the self-test registry and reports to the log.
#include "velk/tester/testertask.h"

#include <ostream>
#include <string>

#include "velk/tasks/taskfactory.h"
#include "velk/utils/log/log.h"

namespace velk::tester {

namespace {

const char* const kRule =
    "------------------------------------------------------------------ ";

CTaskTypeRegistration<CTesterTask> gUnitTestTaskType("unittest");

}  // namespace

bool CTesterTask::Init()
{
    RunTests();
    return false;
}

bool CTesterTask::RunTests(const CTester& registry)
{
    CLog& log = *CLog::GetSingletonPtr();
    // No assertion text is kept with a failure.
    const std::string assertion;

    log << "Velk tester..." << std::endl;
    log << kRule << std::endl;
    log.Indent();
    bool allPassed = true;
    for (int i = 0; i < registry.GetNumberOfTests(); ++i) {
        const std::string name = registry.GetTestName(i);
        if (registry.RunTest(i) == 0) {
            log << name << " [OK]" << std::endl;
            continue;
        }
        allPassed = false;
        log.Error() << name << " FAILED!" << std::endl;
        log.Error() << " in the file " << registry.GetTestFile(i) << ".\n";
        log.Error() << std::endl;
        log.Error() << " on the following test assert: " << assertion << std::endl;
        log.Error() << assertion << std::endl;
    }
    log.Unindent();
    log << kRule << std::endl;
    if (allPassed)
        log << "All tests OK" << std::endl << std::endl;
    else
        log.Error() << "Some of the tests failed miserably" << std::endl << std::endl;
    return allPassed;
}

}  // namespace velk::tester
