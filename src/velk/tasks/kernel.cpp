// The kernel's lists and main loop.
#include "velk/tasks/kernel.h"

#include <algorithm>
#include <thread>

#include "velk/console/consoleargs.h"
#include "velk/tasks/fakethread.h"
#include "velk/tasks/quitsignal.h"
#include "velk/utils/eventbridge/eventbridge.h"

namespace velk {

// Schedules tasks by moving plain pointers between a running and a paused list, with timed tasks
// passed on to mTimedTasks. Run repeats one pass: purge the dead, update the running tasks in
// order, look for a quit request, then step the fake threads. Tasks may change the lists from
// inside their own callbacks, so the methods search again after a callback, and removals that can
// happen during a pass go through EraseRunning. Focus changes arrive here and pause or resume the
// tasks that ask for it.
void CKernel::CWindowFocusHandler::OnFocus(bool gained)
{
    mFocused = gained;
    if (gained)
        mKernel->OnFocusGained();
    else
        mKernel->OnFocusLost();
}

CKernel::CKernel() : mFocusHandler(std::make_unique<CWindowFocusHandler>(this))
{
    sLiveKernel = this;
    AddTask(&mTimedTasks);
    CEventBridge::GetSingletonPtr()->AddWindowListener(mFocusHandler.get());
}

CKernel::~CKernel()
{
    // mTimedTasks is itself a task whose destructor calls ForgetTask. With the pointer cleared,
    // that call does nothing instead of reaching into a kernel that is being torn down.
    if (sLiveKernel == this)
        sLiveKernel = nullptr;
    mFocusHandler.reset();
}

void CKernel::ForgetTask(CTask* task)
{
    if (sLiveKernel != nullptr)
        sLiveKernel->Forget(task);
}

void CKernel::Forget(CTask* task)
{
    for (auto position = mRunning.begin(); position != mRunning.end();) {
        // The successor is taken first because erasing invalidates position.
        auto next = std::next(position);
        if (*position == task)
            EraseRunning(position);
        position = next;
    }
    mPaused.remove(task);
    mFocusPaused.remove(task);
    mTimedTasks.ForgetTask(task);
}

void CKernel::AddTask(CTask* task, const CConsoleArgs* params)
{
    if (task->IsTimed()) {
        mTimedTasks.StartTask(task);
        return;
    }
    const bool started = params != nullptr ? task->Init(*params) : task->Init();
    if (started)
        InsertByPriority(task);
    else
        mPaused.push_back(task);
}

void CKernel::InsertByPriority(CTask* task)
{
    // Stops at the first running task that does not come before the new one. With the base
    // IsBefore, adding priority 20 to 10, 20, 30 gives 10, new 20, old 20, 30.
    auto position = std::find_if(mRunning.begin(), mRunning.end(),
                                 [task](CTask* running) { return !running->IsBefore(*task); });
    mRunning.insert(position, task);
}

void CKernel::KillTask(CTask* task)
{
    if (task->IsTimed()) {
        mTimedTasks.KillTask(task);
        return;
    }
    // Dead before Exit, so an Exit that kills its own task again ends.
    const bool wasAlive = !task->IsDead();
    task->SetDead(true);
    if (wasAlive)
        task->Exit();
    // The task stays listed until RemoveDeadTasks runs between passes; until then
    // UpdateRunningTasks skips it by its dead flag.
    mTasksChanged = true;
}

void CKernel::PauseTask(CTask* task)
{
    // A killed task has had its Exit: it is neither told nor moved again.
    if (task->IsDead())
        return;
    auto position = std::find(mRunning.begin(), mRunning.end(), task);
    if (position == mRunning.end()) {
        mTimedTasks.PauseTask(task);
        return;
    }
    task->OnPause();
    // OnPause may have changed the running list, even removed this task, so the iterator found
    // before the call cannot be reused.
    position = std::find(mRunning.begin(), mRunning.end(), task);
    if (position != mRunning.end())
        EraseRunning(position);
    mPaused.push_back(task);
}

void CKernel::ResumeTask(CTask* task)
{
    if (task->IsDead())
        return;
    if (std::find(mPaused.begin(), mPaused.end(), task) == mPaused.end()) {
        mTimedTasks.ResumeTask(task);
        return;
    }
    task->OnResume();
    InsertByPriority(task);
    // Searched only now, because OnResume may have changed the paused list since the check above.
    auto parked = std::find(mPaused.begin(), mPaused.end(), task);
    if (parked != mPaused.end())
        mPaused.erase(parked);
}

void CKernel::KillAllTasks()
{
    while (!mRunning.empty()) {
        CTask* task = mRunning.front();
        KillTask(task);
        // Exit may have changed the list.
        auto position = std::find(mRunning.begin(), mRunning.end(), task);
        // Erased at once rather than left to the purge: a dead task still at the front would be
        // picked again and the loop would not end. Tasks that an Exit starts are killed here too.
        if (position != mRunning.end())
            EraseRunning(position);
    }
}

void CKernel::RemoveDeadTasks()
{
    mRunning.remove_if([](CTask* task) { return task->IsDead(); });
    mTasksChanged = false;
}

void CKernel::OnFocusLost()
{
    for (CTask* task : mRunning) {
        if (task->PauseOnFocusLost())
            mFocusPaused.push_back(task);
    }
    // Tasks are collected first and paused afterwards, since PauseTask erases from mRunning and
    // would break the loop above.
    const TaskList toPause = mFocusPaused;
    for (CTask* task : toPause)
        PauseTask(task);
}

void CKernel::OnFocusGained()
{
    while (!mFocusPaused.empty()) {
        CTask* task = mFocusPaused.front();
        // Removed before the call, so that whatever OnResume does to this list, the next round
        // starts from its current front.
        mFocusPaused.pop_front();
        ResumeTask(task);
    }
}

int CKernel::Run()
{
    if (!mRunning.empty()) {
        do {
            if (mTasksChanged)
                RemoveDeadTasks();
            UpdateRunningTasks();
            if (IsQuitSignalRaised())
                mQuit = true;
            // EndRun empties the running list, so the loop condition ends the run after this pass.
            if (mQuit)
                EndRun();
            if (mRunFakeThreads)
                RunFakeThreads(0);
            if (IsWindowUnfocused())
                std::this_thread::yield();
        } while (!mRunning.empty());
    }
    // Also reached when the tasks ended by themselves without a quit, in which case ownerless fake
    // threads have not been deleted yet.
    EndRun();
    RemoveDeadTasks();
    return mFailed ? kExitFailure : kExitSuccess;
}

void CKernel::EndRun()
{
    DeleteOwnerlessFakeThreads();
    KillAllTasks();
}

void CKernel::UpdateRunningTasks()
{
    mWalking = true;
    mWalkPosition = mRunning.begin();
    while (mWalkPosition != mRunning.end()) {
        CTask* task = *mWalkPosition;
        mWalkMovedOn = false;
        if (!task->IsDead())
            task->Update();
        // With A, B, C running, an A that pauses itself is erased and the position already names
        // B; advancing again would cost B its update in this pass.
        if (!mWalkMovedOn)
            ++mWalkPosition;
    }
    mWalking = false;
}

void CKernel::EraseRunning(TaskList::iterator position)
{
    if (mWalking && position == mWalkPosition) {
        mWalkPosition = mRunning.erase(position);
        mWalkMovedOn = true;
    } else {
        // Erasing from a std::list leaves other iterators valid, so the walk needs no adjustment
        // here.
        mRunning.erase(position);
    }
}

}  // namespace velk
