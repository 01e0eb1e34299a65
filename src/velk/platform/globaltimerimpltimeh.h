// The default tick source of the global clock: the platform's millisecond
// tick count, counted from the start of its timer.
#ifndef VELK_PLATFORM_GLOBALTIMERIMPLTIMEH_H
#define VELK_PLATFORM_GLOBALTIMERIMPLTIMEH_H

#include <cstdint>

#include "velk/utils/timer/globaltimerimpl.h"

namespace velk {

class CGlobalTimerImplTimeH : public IGlobalTimerImpl
{
public:
    // Starts the platform's timer if nothing has yet, so the first readings
    // already count from its start.
    CGlobalTimerImplTimeH();

    std::uint32_t GetTicks() override;
};

}  // namespace velk

#endif
