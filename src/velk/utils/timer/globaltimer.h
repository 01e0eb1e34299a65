// The global clock, root of every timer chain, and the holder of its tick
// source. Both are made on first use (static initialisers may read the
// clock) and last until the process ends, so timers read in exit-time
// destructors still work.
//
//     velk::GetGlobalTickSource() = new CMyTicks;  // exchange the source
//
// Exchanging the source while timers run is allowed: readings jump to the
// new source's values.
#ifndef VELK_UTILS_TIMER_GLOBALTIMER_H
#define VELK_UTILS_TIMER_GLOBALTIMER_H

#include <cstdint>

#include "velk/utils/smartptr/smartptr.h"
#include "velk/utils/timer/globaltimerimpl.h"
#include "velk/utils/timer/timer.h"

namespace velk {

// Reads the tick source; reads 0 while the holder is empty. Pausing or
// setting it has no effect on its reading.
class CDerivedGlobalTimer : public CTimer
{
public:
    // Its own parent.
    CDerivedGlobalTimer();

    std::uint32_t GetTime() const override;
};

// The global clock.
CDerivedGlobalTimer& GetGlobalClock();

// The tick source holder; holds the platform's tick count until something
// assigns another source.
CSmartPtr<IGlobalTimerImpl>& GetGlobalTickSource();

}  // namespace velk

#endif
