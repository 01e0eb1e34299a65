// Cooperative periodic jobs beside the tasks: a fake thread's Update runs
// every so many milliseconds of its own timer (on the global clock) when the
// kernel steps the list of live fake threads once per pass. Nothing runs
// concurrently; "thread" names the style of the job.
//
//     class CScroller : public CFakeThread {
//     public:
//         CScroller() { SetInterval(100); Start(); }
//         void Update() override { ...; if (done) Kill(); }
//     };
//     new CScroller;  // the walk deletes it once it is killed
//
// Fake threads are made with new. A killed thread is deleted by the next walk
// that reaches it; a thread must not delete itself in its Update (it calls
// Kill), but it may kill or delete other fake threads. A thread that nobody
// keeps (LeaveToTheWalk) and that still waits when the kernel's run ends is
// deleted then; one with an owner stays with its owner.
#ifndef VELK_TASKS_FAKETHREAD_H
#define VELK_TASKS_FAKETHREAD_H

#include <cstdint>

#include "velk/utils/containers/autolist.h"
#include "velk/utils/timer/timer.h"

namespace velk {

class CFakeThread : public CAutoList<CFakeThread>
{
public:
    // Listed, paused, with interval 10 and due at once when started.
    CFakeThread();
    // Leaves the list of live threads.
    ~CFakeThread() override;

    CFakeThread(const CFakeThread&) = delete;
    CFakeThread& operator=(const CFakeThread&) = delete;

    // True when other is dead and this is not, then when other is paused and
    // this is not, else when other has less time left before its next run.
    virtual bool IsBefore(const CFakeThread& other) const;

    // The job, run when the thread's timer reaches its next run.
    virtual void Update() = 0;

    // Only when paused: runs the timer from 0. The next run stays, so a
    // thread that ran before waits until its timer reaches it again.
    virtual void Start();
    // Paused and dead: the next walk deletes it.
    virtual void Kill();
    // Stops the timer; Resume lets it run on (paused time does not count).
    virtual void Pause();
    virtual void Resume();
    // The thread's own time in milliseconds.
    virtual std::uint32_t GetTime() const;

    void SetInterval(std::uint32_t milliseconds) { mInterval = milliseconds; }
    std::uint32_t GetInterval() const { return mInterval; }
    bool IsPaused() const { return mPaused; }
    bool IsDead() const { return mDead; }

    // Gives the thread to the walk: no one else holds or deletes it (a job
    // made with new and forgotten). Besides being deleted once killed, such
    // a thread is deleted by DeleteOwnerlessFakeThreads while still waiting.
    void LeaveToTheWalk() { mLeftToTheWalk = true; }
    bool IsLeftToTheWalk() const { return mLeftToTheWalk; }

private:
    friend void RunFakeThreads(std::uint32_t budget);

    CTimer mTimer;  // on the global clock
    bool mPaused = true;
    std::uint32_t mInterval = 10;
    std::uint32_t mNextRun = 0;  // a time of mTimer
    bool mDead = false;
    bool mLeftToTheWalk = false;
};

// Steps the live fake threads in construction order. A pass runs each due
// thread and stops at the end of the list or at the first thread that is
// paused or not yet due; dead threads on the way are deleted. With a budget
// of 0 it makes one pass (the kernel's call). With a budget it keeps walking
// until that many milliseconds of the global clock have passed, going back
// to the front after every thread it runs and at every stop. Threads made
// during a pass wait for the next one.
void RunFakeThreads(std::uint32_t budget);

// Deletes every fake thread that no owner will delete: those left to the
// walk and those killed (a killed thread behind a paused one is not reached
// by the walk). The others stay with their owners. The kernel calls it at
// the end of its run.
void DeleteOwnerlessFakeThreads();

}  // namespace velk

#endif
