// Helpers of the built-in self-tests (tester.h): a check that fails the
// running test, and a wait on the global clock.
#ifndef VELK_TESTER_SELFTEST_H
#define VELK_TESTER_SELFTEST_H

#include <cstdint>

namespace velk::tester {

// Logs "[ERROR] Self-test check failed: " with the condition and where it
// stands; always 1, the result of a failed test.
int ReportFailedCheck(const char* condition, const char* file, int line);

// Returns once the global clock has advanced by milliseconds, giving the
// processor away meanwhile. Under a tick source that stands still it would
// never return; the global clock must move.
void WaitOnGlobalClock(std::uint32_t milliseconds);

}  // namespace velk::tester

// Inside a self-test: returns 1 from it, with a log line, when the
// condition is false.
#define VELK_SELFTEST_CHECK(condition)                                              \
    do {                                                                            \
        if (!(condition))                                                           \
            return ::velk::tester::ReportFailedCheck(#condition, __FILE__, __LINE__); \
    } while (false)

#endif
