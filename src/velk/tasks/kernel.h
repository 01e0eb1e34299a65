// The scheduler: one process-wide kernel keeps the running tasks in order of
// priority and updates each once per pass of its main loop, parks paused
// tasks, pauses the tasks that ask for it while the window lacks the input
// focus, steps the fake threads once per pass and ends when no running task
// is left. Timed tasks run from its own "TimedTasks" task.
//
// Everything runs on the main thread: before Run (the start-up script) or
// inside a task's Update. Tasks may start, pause, resume, kill and destroy
// tasks during a pass: a task taken out of the running list is not updated
// again in that pass, a killed one is skipped and purged on the next pass,
// and one inserted behind the task being updated is updated in the same
// pass (in front of it: from the next pass on).
//
// Made on first use; deleted by the application object. The kernel holds
// task pointers only and never deletes a task.
#ifndef VELK_TASKS_KERNEL_H
#define VELK_TASKS_KERNEL_H

#include <list>
#include <memory>

#include "velk/designpatterns/singleton.h"
#include "velk/tasks/task.h"
#include "velk/tasks/tasktimedtasks.h"
#include "velk/utils/eventbridge/windowlistener.h"

namespace velk {

class CConsoleArgs;

class CKernel : public CStaticSingleton<CKernel>
{
public:
    // Hears the window's focus changes from the event bridge.
    class CWindowFocusHandler : public IWindowListener
    {
    public:
        // kernel owns the handler and outlives it.
        explicit CWindowFocusHandler(CKernel* kernel) : mKernel(kernel) {}

        void OnResize(int, int) override {}
        void OnFocus(bool gained) override;

        bool IsFocused() const { return mFocused; }

    private:
        bool mFocused = true;
        CKernel* mKernel;  // owner
    };

    using TaskList = std::list<CTask*>;

    // Parks its "TimedTasks" runner and registers the focus handler with the
    // event bridge.
    CKernel();
    // Unregisters the focus handler; tasks are not deleted.
    ~CKernel() override;

    CKernel(const CKernel&) = delete;
    CKernel& operator=(const CKernel&) = delete;

    // Starts a task (not owned; it must live until it is destroyed, which
    // takes it out of the kernel). A timed task goes to the runner, which
    // calls Init(). Any other gets Init(*params), or Init() when params is
    // null; true puts it into the running list by priority (before running
    // tasks of equal priority), false parks it in the paused list.
    void AddTask(CTask* task, const CConsoleArgs* params = nullptr);
    // Exit once (for a task still alive), then dead; it leaves the running
    // list on the next pass. A dead task in the paused list stays there.
    void KillTask(CTask* task);
    void StopTask(CTask* task) { KillTask(task); }
    // A running task: OnPause, then into the paused list. A paused one:
    // OnResume, then back into the running list by priority. Tasks not in
    // the respective list are ignored, and so are killed tasks (their Exit
    // has run; a killed paused task stays parked).
    void PauseTask(CTask* task);
    void ResumeTask(CTask* task);

    // Every running task is killed at the end of the current pass (or of
    // the first pass, when asked before Run). A raised quit-by-signal flag
    // (velk/tasks/quitsignal.h) is read once per pass and does the same.
    void Quit() { mQuit = true; }
    // Quit, for a failure the program cannot run on with (no video, say):
    // Run then answers kExitFailure, the program's exit status.
    void QuitOnError()
    {
        mQuit = true;
        mFailed = true;
    }
    bool IsQuitting() const { return mQuit; }

    static constexpr int kExitSuccess = 0;
    static constexpr int kExitFailure = 1;

    // The main loop, until the running list is empty; returns kExitSuccess,
    // or kExitFailure after QuitOnError. Paused tasks are never killed.
    // Fake threads that no owner deletes (those left to the walk and those
    // killed but not yet reached) are deleted when quit is seen, before the
    // tasks' Exit, so what they hold goes while the graphics still run, and
    // again when the loop has ended.
    int Run();

    // The last focus change the kernel heard was a loss.
    bool IsWindowUnfocused() const { return !mFocusHandler->IsFocused(); }

    // The update order of a pass, and the parked tasks in parking order.
    const TaskList& GetRunningTasks() const { return mRunning; }
    const TaskList& GetPausedTasks() const { return mPaused; }
    const CTaskTimedTasks& GetTimedTasks() const { return mTimedTasks; }

    // Called by every task's destructor: drops the task from every list of
    // the live kernel, if there is one.
    static void ForgetTask(CTask* task);

private:
    void InsertByPriority(CTask* task);
    void KillAllTasks();
    // The end of the run: ownerless fake threads, then every running task.
    void EndRun();
    void RemoveDeadTasks();
    void OnFocusLost();
    void OnFocusGained();
    void UpdateRunningTasks();
    // Erases from the running list, keeping a walk in progress valid.
    void EraseRunning(TaskList::iterator position);
    void Forget(CTask* task);

    TaskList mRunning;  // not owned; the update order
    TaskList mPaused;  // not owned; in parking order
    TaskList mFocusPaused;  // not owned; paused by the last focus loss
    bool mTasksChanged = false;  // a task was killed since the last purge
    bool mQuit = false;
    bool mFailed = false;  // QuitOnError was asked
    bool mRunFakeThreads = true;
    CTaskTimedTasks mTimedTasks{this};
    std::unique_ptr<CWindowFocusHandler> mFocusHandler;  // owned

    // The pass in progress: the task being updated, and whether it left the
    // running list (the position then already names the next one).
    bool mWalking = false;
    TaskList::iterator mWalkPosition;
    bool mWalkMovedOn = false;

    inline static CKernel* sLiveKernel = nullptr;
};

}  // namespace velk

#endif
