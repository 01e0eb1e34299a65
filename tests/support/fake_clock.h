// A global clock under the test's control: while a ScopedFakeClock lives,
// the global tick source is a FakeTicks that reads `now` and then moves on by
// `step` milliseconds (0: it stands still until the test moves it). Code that
// busy-waits on the global clock needs a step above 0.
#ifndef VELK_TESTS_SUPPORT_FAKE_CLOCK_H
#define VELK_TESTS_SUPPORT_FAKE_CLOCK_H

#include <cstdint>

#include "velk/utils/smartptr/smartptr.h"
#include "velk/utils/timer/globaltimerimpl.h"

namespace velk::testing {

class FakeTicks : public IGlobalTimerImpl
{
public:
    std::uint32_t GetTicks() override
    {
        const std::uint32_t reading = now;
        now += step;
        return reading;
    }

    std::uint32_t now = 1000;
    std::uint32_t step = 0;
};

class ScopedFakeClock
{
public:
    explicit ScopedFakeClock(std::uint32_t start = 1000, std::uint32_t step = 0);
    // Puts the previous tick source back.
    ~ScopedFakeClock();
    ScopedFakeClock(const ScopedFakeClock&) = delete;
    ScopedFakeClock& operator=(const ScopedFakeClock&) = delete;

    FakeTicks& Ticks() { return *mTicks; }
    void Set(std::uint32_t now) { mTicks->now = now; }
    void Advance(std::uint32_t ms) { mTicks->now += ms; }

private:
    CSmartPtr<IGlobalTimerImpl> mSaved;
    FakeTicks* mTicks;  // owned by the global holder while installed
};

}  // namespace velk::testing

#endif
