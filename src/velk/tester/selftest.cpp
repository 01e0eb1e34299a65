// The self-tests' check report and their bounded waits.
#include "velk/tester/selftest.h"

#include <chrono>
#include <ostream>
#include <thread>

#include "velk/tasks/fakethread.h"
#include "velk/utils/log/log.h"
#include "velk/utils/timer/timer.h"

namespace velk::tester {

// Turns a false check into a log line and the result 1 of a failed test, and offers two waits: one
// sleeps on the real clock, the other keeps stepping the fake threads until either clock has used
// up the time.
int ReportFailedCheck(const char* condition, const char* file, int line)
{
    CLog::GetSingletonPtr()->Error() << "[ERROR] Self-test check failed: " << condition
                                     << " (" << file << ":" << line << ")" << std::endl;
    return 1;
}

void SleepRealTime(std::uint32_t milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void RunFakeThreadsFor(std::uint32_t milliseconds)
{
    const auto realEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    const CTimer spent;  // on the global clock, from 0
    // The pass comes before the test, so even a wait of 0 steps the threads once.
    do {
        RunFakeThreads(0);
    } while (spent.GetTime() < milliseconds && std::chrono::steady_clock::now() < realEnd);
}

}  // namespace velk::tester
