// The kernel's "TimedTasks" task: it runs the timed tasks (tasks with an
// update interval) whenever the global clock has passed their due time. It
// sits in the kernel's running list at priority 100 while it holds timed
// tasks and parked in the paused list before the first one comes.
#ifndef VELK_TASKS_TASKTIMEDTASKS_H
#define VELK_TASKS_TASKTIMEDTASKS_H

#include <cstdint>
#include <list>
#include <vector>

#include "velk/tasks/task.h"

namespace velk {

class CKernel;

class CTaskTimedTasks : public CTask
{
public:
    struct CTimedEntry
    {
        CTask* task;  // not owned
        std::uint32_t due;  // global clock time
        unsigned long serial;  // tells entries apart while tasks run
    };

    // kernel owns the runner and must outlive it.
    explicit CTaskTimedTasks(CKernel* kernel);

    // True while timed tasks are held.
    bool Init() override;
    // Runs every task whose due time the global clock has passed, in order
    // of due time; a task that fell behind runs again until it has caught
    // up (each run moves its due time on by its interval). Dead tasks never
    // run again.
    void Update() override;
    // Kills every held task.
    void Exit() override { KillAll(); }

    // Init() of the task; false parks it, true schedules it.
    void StartTask(CTask* task);
    // Schedules the task one interval from now (waking the runner when it
    // was idle).
    void AddTask(CTask* task);
    // Exit once, then dead; the entry goes on the next Update.
    void KillTask(CTask* task);
    // Kills and unschedules every scheduled task; parked ones stay.
    void KillAll();
    // A scheduled task: OnPause, then parked. Others are ignored.
    void PauseTask(CTask* task);
    // A parked task: OnResume, then scheduled anew. Others are ignored.
    void ResumeTask(CTask* task);
    // Drops every trace of a task being destroyed.
    void ForgetTask(CTask* task);

    const std::vector<CTimedEntry>& GetTimedTasks() const { return mTimed; }
    const std::list<CTask*>& GetParkedTasks() const { return mParked; }

private:
    std::vector<CTimedEntry>::iterator FindEntry(unsigned long serial);
    void SortByDueTime();

    CKernel* mKernel;  // owner
    std::vector<CTimedEntry> mTimed;  // by ascending due time
    std::list<CTask*> mParked;  // not owned
    bool mChanged = false;  // a held task was killed
    unsigned long mNextSerial = 0;
};

}  // namespace velk

#endif
