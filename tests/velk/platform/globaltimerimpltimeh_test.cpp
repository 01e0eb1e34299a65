#include "velk/platform/globaltimerimpltimeh.h"

#include <gtest/gtest.h>

#include "velk/utils/timer/globaltimer.h"

namespace {

// The platform's tick count is only meaningful once its timer runs; the
// default source starts it, so its first readings are small.
TEST(GlobalTimerImplTimeH, CountsFromTheStartOfThePlatformTimer)
{
    EXPECT_LT(velk::GetGlobalClock().GetTime(), 60000u);
    velk::CGlobalTimerImplTimeH source;
    const std::uint32_t first = source.GetTicks();
    EXPECT_LT(first, 60000u);
    EXPECT_GE(source.GetTicks(), first);
}

}  // namespace
