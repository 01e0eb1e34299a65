// Timer readings and their pause, set and lap arithmetic.
#include "velk/utils/timer/timer.h"

#include <cassert>
#include <limits>

#include "velk/utils/timer/globaltimer.h"
#include "velk/utils/xml/xmlserialize.h"

namespace velk {

// Derives a timer's reading from two values: while running, the parent's reading minus mStart, and
// while paused, the fixed mHeld. Pause and Resume carry the reading from one value to the other,
// whereas moves, sets and resets write both. ParentTime calls the parent's GetTime, so a reading
// climbs the chain to the root, and a paused parent also halts the running timers on it.
CTimer::CTimer() : CTimer(&GetGlobalClock()) {}

CTimer::CTimer(CTimer* parent) : mParent(parent)
{
    assert(parent != nullptr && "a timer needs a parent clock");
    mStart = ParentTime();
}

// Leaves mStart at 0 instead of asking the parent: this timer is its own parent, so ParentTime and
// GetTime would call each other without end here.
CTimer::CTimer(CSelfParent) : mParent(this) {}

CTimer& CTimer::operator=(const CTimer& other)
{
    mStart = other.mStart;
    mPaused = other.mPaused;
    mHeld = other.mHeld;
    mMark = other.mMark;
    return *this;
}

CTimer CTimer::operator-(int ms) const
{
    CTimer result(*this);
    result -= ms;
    return result;
}

CTimer CTimer::operator-(const CTimer& other) const
{
    return *this - static_cast<int>(other.GetTime());
}

CTimer& CTimer::operator-=(int ms)
{
    // Only one of the two counts in the current state, and Pause or Resume rewrites the other.
    // With the parent at 5000 and mStart 1000, a move by 1500 lowers the reading from 4000 to
    // 2500.
    mStart += ms;
    mHeld -= ms;
    return *this;
}

CTimer& CTimer::operator-=(const CTimer& other)
{
    return *this -= static_cast<int>(other.GetTime());
}

std::uint32_t CTimer::ParentTime() const
{
    return mParent->GetTime();
}

std::uint32_t CTimer::GetTime() const
{
    if (mPaused)
        return ClampToReading(mHeld);
    return RunningTime();
}

std::uint32_t CTimer::RunningTime() const
{
    const std::int64_t parent = ParentTime();
    if (parent < mStart)
        return 0;
    return ClampToReading(parent - mStart);
}

std::uint32_t CTimer::ClampToReading(std::int64_t ms)
{
    const std::int64_t most = std::numeric_limits<std::uint32_t>::max();
    if (ms < 0)
        return 0;
    return static_cast<std::uint32_t>(ms < most ? ms : most);
}

float CTimer::GetSeconds() const
{
    return static_cast<float>(GetTime() / 1000.0);
}

std::uint32_t CTimer::GetDeltaTime() const
{
    const std::uint32_t now = GetTime();
    return now < mMark ? 0 : now - mMark;
}

float CTimer::GetDeltaSeconds() const
{
    return static_cast<float>(GetDeltaTime() / 1000.0);
}

std::uint32_t CTimer::UpdateDelta()
{
    mMark = GetTime();
    return mMark;
}

void CTimer::Pause()
{
    if (mPaused)
        return;
    // Must come before mPaused is set, since GetTime would then return the old mHeld.
    mHeld = GetTime();
    mPaused = true;
}

void CTimer::Resume()
{
    if (!mPaused)
        return;
    mPaused = false;
    SetReading(mHeld);
}

void CTimer::Reset()
{
    mHeld = 0;
    mStart = ParentTime();
    mMark = 0;
}

void CTimer::SetTime(std::uint32_t ms)
{
    SetReading(ms);
}

void CTimer::SetReading(std::int64_t ms)
{
    // With the parent at 5000, a reading of 8000 gives mStart -3000; at 5100 the timer reads 8100.
    mStart = static_cast<std::int64_t>(ParentTime()) - ms;
    mHeld = ms;
}

void CTimer::Serialize(CXmlContext* context)
{
    if (context == nullptr)
        return;
    if (context->IsWriting()) {
        context->SetSource(__FILE__, __LINE__);
        std::uint32_t time = GetTime();
        XmlSerializeField(context, "time", time);
        if (mPaused) {
            context->SetSource(__FILE__, __LINE__);
            XmlSerializeField(context, "pause", mPaused);
        }
    } else if (context->IsReading()) {
        context->SetSource(__FILE__, __LINE__);
        if (context->HasChild("time")) {
            std::uint32_t reading = GetTime();
            XmlConvertFrom(context->GetChild("time"), reading);
            mStart = static_cast<std::int64_t>(ParentTime()) - reading;
        }
        context->SetSource(__FILE__, __LINE__);
        XmlSerializeField(context, "pause", mPaused);
        if (mPaused)
            mHeld = RunningTime();
    }
}

}  // namespace velk
