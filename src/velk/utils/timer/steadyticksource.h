// CSteadyTickSource: the global clock's built-in tick source, the standard
// library's steady clock in milliseconds from the source's construction. It
// serves programs (and the time before the hand-over) that have no
// platform tick source; the program proper hands over its own (see
// SetDefaultTickSourceMaker).
#ifndef VELK_UTILS_TIMER_STEADYTICKSOURCE_H
#define VELK_UTILS_TIMER_STEADYTICKSOURCE_H

#include <chrono>
#include <cstdint>

#include "velk/utils/timer/globaltimerimpl.h"

namespace velk {

class CSteadyTickSource : public IGlobalTimerImpl
{
public:
    // Reads 0 now.
    CSteadyTickSource();

    // Milliseconds since construction; never decreases (it wraps after
    // about 49 days, as every 32-bit tick count does).
    std::uint32_t GetTicks() override;

private:
    std::chrono::steady_clock::time_point mOrigin;
};

}  // namespace velk

#endif
