// Helpers of the built-in self-tests (tester.h): a check that fails the
// running test, and waits that end in bounded real time whatever the global
// clock does (a mouse playback holds it still between its events).
#ifndef VELK_TESTER_SELFTEST_H
#define VELK_TESTER_SELFTEST_H

#include <cstdint>

namespace velk::tester {

// Logs "[ERROR] Self-test check failed: " with the condition and where it
// stands; always 1, the result of a failed test.
int ReportFailedCheck(const char* condition, const char* file, int line);

// Sleeps for milliseconds of real time, the global clock aside.
void SleepRealTime(std::uint32_t milliseconds);

// Steps the live fake threads (RunFakeThreads with no budget, one pass at a
// time) until milliseconds have passed on the global clock or in real time,
// whichever comes first, so it ends even when the global clock stands
// still.
void RunFakeThreadsFor(std::uint32_t milliseconds);

}  // namespace velk::tester

// Inside a self-test: returns 1 from it, with a log line, when the
// condition is false.
#define VELK_SELFTEST_CHECK(condition)                                              \
    do {                                                                            \
        if (!(condition))                                                           \
            return ::velk::tester::ReportFailedCheck(#condition, __FILE__, __LINE__); \
    } while (false)

#endif
