// The "unittest" task: runs the self-test registry and reports to the log.
#include "velk/tester/testertask.h"

#include <filesystem>
#include <ostream>
#include <string>
#include <system_error>

#include "velk/tasks/taskfactory.h"
#include "velk/utils/log/log.h"

namespace velk::tester {

namespace {

const char* const kRule =
    "------------------------------------------------------------------ ";

CTaskTypeRegistration<CTesterTask> gUnitTestTaskType("unittest");

// The folder, in the working directory, where self-tests write their files.
const char kScratchFolder[] = "temp";

// Makes the scratch folder when it is missing; one error line when that
// fails (the tests that write there then say what they could not write).
void MakeScratchFolder(CLog& log)
{
    std::error_code error;
    if (std::filesystem::is_directory(kScratchFolder, error))
        return;
    std::filesystem::create_directories(kScratchFolder, error);
    if (error)
        log.Error() << "[ERROR] CTesterTask: cannot make the folder " << kScratchFolder << "/: "
                    << error.message() << std::endl;
}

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

    MakeScratchFolder(log);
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
