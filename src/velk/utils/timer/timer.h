// Millisecond timers. A timer reads its time from a parent clock and can be
// paused, resumed, reset, set and marked for laps; timers chain, and every
// chain ends at the global clock (see globaltimer.h). Readings are computed
// on demand, nothing is cached: a paused timer answers from its held value,
// a running one from its parent.
#ifndef VELK_UTILS_TIMER_TIMER_H
#define VELK_UTILS_TIMER_TIMER_H

#include <cstdint>

namespace velk {

struct CXmlContext;

class CTimer
{
public:
    // A running timer on the global clock, reading 0 now.
    CTimer();
    // A running timer on parent, reading 0 now. The parent is not owned and
    // must outlive this timer and every copy of it.
    explicit CTimer(CTimer* parent);
    // Same parent, reading, paused state and lap mark as other.
    CTimer(const CTimer& other) = default;
    virtual ~CTimer() = default;

    // Takes other's reading, paused state and lap mark; the parent stays.
    virtual CTimer& operator=(const CTimer& other);

    // A copy on the same parent reading ms less (never below 0).
    virtual CTimer operator-(int ms) const;
    virtual CTimer operator-(const CTimer& other) const;
    // Moves the reading back by ms; a running timer then reads 0 until it has
    // made up what would have gone below 0, then counts on from 0.
    virtual CTimer& operator-=(int ms);
    virtual CTimer& operator-=(const CTimer& other);

    // The reading in milliseconds; 0 while the parent reads less than the
    // point this timer started from.
    virtual std::uint32_t GetTime() const;
    virtual float GetSeconds() const;

    // Time since the last UpdateDelta (or since the start, or a Reset); 0 when
    // the reading has dropped below that mark.
    virtual std::uint32_t GetDeltaTime() const;
    virtual float GetDeltaSeconds() const;
    // Sets the lap mark to the reading and returns it.
    virtual std::uint32_t UpdateDelta();

    // Pause keeps the reading; Resume counts on from it. Each does nothing
    // when the timer is already in that state.
    virtual void Pause();
    virtual void Resume();
    // Reading and lap mark 0; a paused timer stays paused.
    virtual void Reset();
    // Makes the timer read ms, paused or running.
    virtual void SetTime(std::uint32_t ms);

    // XML form: a child "time" with the reading and, only while paused, a
    // child "pause" holding 1. Reading takes the reading from "time" (kept
    // when the child is missing, empty or not a number) and the paused
    // state from "pause" (kept when missing); a timer paused afterwards
    // holds the reading it was given.
    virtual void Serialize(CXmlContext* context);

    bool IsPaused() const { return mPaused; }

protected:
    // For the root of a chain, which is its own parent.
    struct CSelfParent
    {
    };
    explicit CTimer(CSelfParent);

private:
    std::uint32_t ParentTime() const;
    // The reading of a running timer: the parent's reading since start.
    std::uint32_t RunningTime() const;
    // Makes the timer read ms (below 0: read 0 until the parent has advanced
    // by -ms, then count on from 0).
    void SetReading(std::int64_t ms);
    // A reading from a wider value: 0 below 0, the largest reading above it.
    static std::uint32_t ClampToReading(std::int64_t ms);

    CTimer* mParent;  // not owned
    // The parent reading at which this timer read 0. Wider than a reading so
    // that it may lie before the parent's 0 (a timer set above the parent's
    // reading) or after its current reading (a timer moved back below 0).
    std::int64_t mStart = 0;
    // The reading while paused; below 0 after a move back past 0. Wider
    // than a reading, so every reading and every move by an int fits.
    std::int64_t mHeld = 0;
    bool mPaused = false;
    std::uint32_t mMark = 0;  // the reading at the last UpdateDelta
};

}  // namespace velk

#endif
