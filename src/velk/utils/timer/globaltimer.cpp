// The global clock and its tick source holder, both made on first use.
#include "velk/utils/timer/globaltimer.h"

#include "velk/platform/globaltimerimpltimeh.h"

namespace velk {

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
        new CSmartPtr<IGlobalTimerImpl>(new CGlobalTimerImplTimeH);
    return *holder;
}

}  // namespace velk
