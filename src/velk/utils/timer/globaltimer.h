// The global clock, root of every timer chain, and the holder of its tick
// source. Both are made on first use (static initialisers may read the
// clock) and last until the process ends, so timers read in exit-time
// destructors still work.
//
//     velk::GetGlobalTickSource() = new CMyTicks;  // exchange the source
//
// Exchanging the source while timers run is allowed: readings jump to the
// new source's values.
//
// The foundation knows no platform: the program hands its tick source over
// with SetDefaultTickSourceMaker where it is put together, before anything
// reads the clock. Without a hand-over the default is CSteadyTickSource.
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

// The tick source holder. Built on first use holding MakeDefaultTickSource;
// holds that until something assigns another source.
CSmartPtr<IGlobalTimerImpl>& GetGlobalTickSource();

// Makes a new tick source; the caller owns it.
typedef IGlobalTimerImpl* (*TickSourceMaker)();

// Hands over the maker of the default tick source (null: the built-in
// CSteadyTickSource again) and returns the previous maker. Safe at any time,
// static initialisation included. It changes what MakeDefaultTickSource
// makes, not the source the holder already holds: a holder built before the
// hand-over keeps its source, so no reading jumps.
TickSourceMaker SetDefaultTickSourceMaker(TickSourceMaker maker);

// A new default tick source: the handed-over maker's, else (also when it
// makes none) a CSteadyTickSource. The caller owns it.
IGlobalTimerImpl* MakeDefaultTickSource();

}  // namespace velk

#endif
