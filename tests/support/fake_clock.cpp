// Installing and removing the fake global tick source.
#include "support/fake_clock.h"

#include "velk/utils/timer/globaltimer.h"

namespace velk::testing {

ScopedFakeClock::ScopedFakeClock(std::uint32_t start, std::uint32_t step)
    : mSaved(GetGlobalTickSource()), mTicks(new FakeTicks)
{
    mTicks->now = start;
    mTicks->step = step;
    GetGlobalTickSource() = mTicks;
}

ScopedFakeClock::~ScopedFakeClock()
{
    GetGlobalTickSource() = mSaved;
}

}  // namespace velk::testing
