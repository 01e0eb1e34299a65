// Scheduling of timed tasks on the global clock.
#include "velk/tasks/tasktimedtasks.h"

#include <algorithm>
#include <cassert>

#include "velk/tasks/kernel.h"
#include "velk/utils/timer/globaltimer.h"

namespace velk {

// Keeps timed tasks in a vector sorted by due time and runs those whose time has passed. A task's
// callbacks may call back into this object and change the vector, so entries are copied and found
// again by serial instead of being held by iterator. Killing only marks a task, and Update later
// sweeps it out; pausing moves the pointer to mParked, and resuming schedules it under a new
// serial.
CTaskTimedTasks::CTaskTimedTasks(CKernel* kernel) : mKernel(kernel)
{
    SetName("TimedTasks");
    SetPriority(100);
}

bool CTaskTimedTasks::Init()
{
    return !mTimed.empty();
}

void CTaskTimedTasks::Update()
{
    if (mChanged) {
        mTimed.erase(std::remove_if(mTimed.begin(), mTimed.end(),
                                    [](const CTimedEntry& entry) { return entry.task->IsDead(); }),
                     mTimed.end());
        mChanged = false;
    }
    while (!mTimed.empty()) {
        const CTimedEntry first = mTimed.front();
        // Killed while catching up (by itself or by a task run before it).
        if (first.task->IsDead()) {
            mTimed.erase(mTimed.begin());
            continue;
        }
        // The list is sorted, so the first entry not yet due ends the pass. The test is strict: a
        // task due at 1000 first runs when the clock reads 1001 or more.
        if (GetGlobalClock().GetTime() <= first.due)
            return;
        first.task->Update();
        // The task may have been paused, killed or destroyed meanwhile.
        auto entry = FindEntry(first.serial);
        // A task paused and resumed within its own Update has a new serial and a new due time,
        // which must not be advanced again here.
        if (entry == mTimed.end())
            continue;
        assert(entry->task->GetUpdateInterval() > 0);
        // Counts from the old due time, not from now: with interval 100, due 1000 and the clock at
        // 1250, the task runs three times and is left due at 1300. An interval of 0 would leave it
        // due and the loop would keep running it.
        entry->due += entry->task->GetUpdateInterval();
        SortByDueTime();
    }
}

void CTaskTimedTasks::StartTask(CTask* task)
{
    if (task->Init())
        AddTask(task);
    else
        mParked.push_back(task);
}

void CTaskTimedTasks::AddTask(CTask* task)
{
    // Tested before the push, which would hide that the list was empty.
    if (mTimed.empty())
        mKernel->ResumeTask(this);
    mTimed.push_back({task, GetGlobalClock().GetTime() + task->GetUpdateInterval(), mNextSerial++});
    SortByDueTime();
}

void CTaskTimedTasks::KillTask(CTask* task)
{
    // Dead before Exit, so an Exit that kills its own task again ends.
    const bool wasAlive = !task->IsDead();
    task->SetDead(true);
    if (wasAlive)
        task->Exit();
    mChanged = true;
}

void CTaskTimedTasks::KillAll()
{
    // Takes the front afresh each round, since Exit may alter the list; a task that Exit adds is
    // killed too.
    while (!mTimed.empty()) {
        const CTimedEntry first = mTimed.front();
        KillTask(first.task);
        auto entry = FindEntry(first.serial);
        if (entry != mTimed.end())
            mTimed.erase(entry);
    }
}

void CTaskTimedTasks::PauseTask(CTask* task)
{
    auto entry = std::find_if(mTimed.begin(), mTimed.end(),
                              [task](const CTimedEntry& held) { return held.task == task; });
    if (entry == mTimed.end())
        return;
    const unsigned long serial = entry->serial;
    task->OnPause();
    entry = FindEntry(serial);
    if (entry != mTimed.end())
        mTimed.erase(entry);
    mParked.push_back(task);
}

void CTaskTimedTasks::ResumeTask(CTask* task)
{
    auto parked = std::find(mParked.begin(), mParked.end(), task);
    if (parked == mParked.end())
        return;
    task->OnResume();
    // Removes by value, because OnResume may have changed mParked and invalidated the iterator.
    mParked.remove(task);
    AddTask(task);
}

void CTaskTimedTasks::ForgetTask(CTask* task)
{
    // Compares pointers only, so nothing is called on a task already being destroyed.
    mTimed.erase(std::remove_if(mTimed.begin(), mTimed.end(),
                                [task](const CTimedEntry& entry) { return entry.task == task; }),
                 mTimed.end());
    mParked.remove(task);
}

std::vector<CTaskTimedTasks::CTimedEntry>::iterator CTaskTimedTasks::FindEntry(
    unsigned long serial)
{
    return std::find_if(mTimed.begin(), mTimed.end(),
                        [serial](const CTimedEntry& entry) { return entry.serial == serial; });
}

void CTaskTimedTasks::SortByDueTime()
{
    // Stable, so a newly added entry goes behind those with the same due time.
    std::stable_sort(mTimed.begin(), mTimed.end(),
                     [](const CTimedEntry& a, const CTimedEntry& b) { return a.due < b.due; });
}

}  // namespace velk
