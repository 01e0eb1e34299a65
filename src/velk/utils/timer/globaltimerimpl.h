// The tick source interface: where the global clock takes its milliseconds
// from (the platform's tick count by default, a recorded clock during input
// playback).
#ifndef VELK_UTILS_TIMER_GLOBALTIMERIMPL_H
#define VELK_UTILS_TIMER_GLOBALTIMERIMPL_H

#include <cstdint>

namespace velk {

class IGlobalTimerImpl
{
public:
    virtual ~IGlobalTimerImpl() = default;

    // Milliseconds since the source's own origin.
    virtual std::uint32_t GetTicks() = 0;
};

}  // namespace velk

#endif
