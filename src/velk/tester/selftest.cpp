// The self-tests' check report and clock wait.
#include "velk/tester/selftest.h"

#include <ostream>
#include <thread>

#include "velk/utils/log/log.h"
#include "velk/utils/timer/timer.h"

namespace velk::tester {

int ReportFailedCheck(const char* condition, const char* file, int line)
{
    CLog::GetSingletonPtr()->Error() << "[ERROR] Self-test check failed: " << condition
                                     << " (" << file << ":" << line << ")" << std::endl;
    return 1;
}

void WaitOnGlobalClock(std::uint32_t milliseconds)
{
    const CTimer waited;  // on the global clock, from 0
    while (waited.GetTime() < milliseconds)
        std::this_thread::yield();
}

}  // namespace velk::tester
