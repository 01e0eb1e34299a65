// The global clock and its tick source holder, both made on first use, and
// the hand-over of the default tick source.
#include "velk/utils/timer/globaltimer.h"

#include "velk/designpatterns/handover.h"
#include "velk/utils/timer/steadyticksource.h"

namespace velk {

namespace {

CHandOver<IGlobalTimerImpl*> gDefaultTickSources;

}  // namespace

CDerivedGlobalTimer::CDerivedGlobalTimer() : CTimer(CSelfParent()) {}

std::uint32_t CDerivedGlobalTimer::GetTime() const
{
    IGlobalTimerImpl* source = GetGlobalTickSource().Get();
    return source == nullptr ? 0 : source->GetTicks();
}

CDerivedGlobalTimer& GetGlobalClock()
{
    // Never destroyed: exit-time destructors may still read timers.
    static CDerivedGlobalTimer* clock = new CDerivedGlobalTimer;
    return *clock;
}

CSmartPtr<IGlobalTimerImpl>& GetGlobalTickSource()
{
    static CSmartPtr<IGlobalTimerImpl>* holder =
        new CSmartPtr<IGlobalTimerImpl>(MakeDefaultTickSource());
    return *holder;
}

TickSourceMaker SetDefaultTickSourceMaker(TickSourceMaker maker)
{
    return gDefaultTickSources.Set(maker);
}

IGlobalTimerImpl* MakeDefaultTickSource()
{
    return gDefaultTickSources.Make([]() -> IGlobalTimerImpl* { return new CSteadyTickSource; });
}

}  // namespace velk
