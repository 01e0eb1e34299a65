// Shared by the input device tests: a tick source that moves only when told
// to, the global clock put on one for a test's lifetime, and a log listener
// that keeps the error lines.
#ifndef VELK_TESTS_PLATFORM_INPUT_TEST_SUPPORT_H
#define VELK_TESTS_PLATFORM_INPUT_TEST_SUPPORT_H

#include <cstdint>
#include <string>
#include <vector>

#include "velk/utils/log/log.h"
#include "velk/utils/log/loglistener.h"
#include "velk/utils/smartptr/smartptr.h"
#include "velk/utils/timer/globaltimer.h"

namespace velk::testing {

struct FakeTicks : IGlobalTimerImpl
{
    explicit FakeTicks(std::uint32_t start = 0) : now(start) {}
    std::uint32_t GetTicks() override { return now; }
    std::uint32_t now;
};

// Installs a fake global tick source; the previous one returns afterwards.
class ScopedFakeGlobalClock
{
public:
    explicit ScopedFakeGlobalClock(std::uint32_t start = 0) : mTicks(new FakeTicks(start))
    {
        GetGlobalTickSource() = mTicks;
    }
    ~ScopedFakeGlobalClock() { GetGlobalTickSource() = mSaved; }
    ScopedFakeGlobalClock(const ScopedFakeGlobalClock&) = delete;
    ScopedFakeGlobalClock& operator=(const ScopedFakeGlobalClock&) = delete;

    // Owned by the tick source holder (and this object's share).
    FakeTicks& Ticks() { return *mTicks; }

private:
    CSmartPtr<IGlobalTimerImpl> mSaved = GetGlobalTickSource();
    FakeTicks* mTicks;
    CSmartPtr<IGlobalTimerImpl> mShare{mTicks};
};

// Keeps the text (without its line feed) of every error-level log line
// written while it lives.
class ErrorLines : public ILogListener
{
public:
    ErrorLines() { CLog::GetSingletonPtr()->AddListener(this); }
    ~ErrorLines() override { CLog::GetSingletonPtr()->RemoveListener(this); }
    ErrorLines(const ErrorLines&) = delete;
    ErrorLines& operator=(const ErrorLines&) = delete;

    void OnLog(const std::string& text, int level) override
    {
        if (level == 3)
            lines.push_back(text.substr(0, text.size() - 1));
    }
    // How many kept lines begin with prefix.
    int CountStartingWith(const std::string& prefix) const
    {
        int count = 0;
        for (const std::string& line : lines)
            count += line.rfind(prefix, 0) == 0;
        return count;
    }

    std::vector<std::string> lines;
};

}  // namespace velk::testing

#endif
