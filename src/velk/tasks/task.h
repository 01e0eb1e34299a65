// The unit of work of the engine: every window, input, screen, sound, ui,
// developer and game job is a task that the kernel updates once per pass of
// its loop, in ascending order of priority. A task with an update interval
// is a timed task, run by the kernel's "TimedTasks" task every so many
// milliseconds of the global clock instead.
//
//     class CTaskHello : public CTask {
//     public:
//         bool Init(const CConsoleArgs& params) override;  // start-up arguments
//         void Update() override;                           // one step of work
//         void Exit() override;                             // once, when killed
//     };
//
// Tasks are started by the task factory, which owns them; the kernel only
// holds pointers. Destroying a task takes it out of every kernel list.
#ifndef VELK_TASKS_TASK_H
#define VELK_TASKS_TASK_H

#include <cstdint>
#include <string>

namespace velk {

class CConsoleArgs;

class CTask
{
public:
    CTask() = default;
    // Leaves every list of the kernel (if one exists).
    virtual ~CTask();

    CTask(const CTask&) = delete;
    CTask& operator=(const CTask&) = delete;

    // The order of the kernel's lists: a timed task by a shorter interval,
    // any other by a lower priority (signed).
    virtual bool IsBefore(const CTask& other) const;

    // Start-up with the arguments of a "starttask" line left after the type,
    // name and priority (maybe none). By default runs Init(). False parks the
    // task: it is never updated but stays reachable by name.
    virtual bool Init(const CConsoleArgs& params);
    // Start-up without arguments; true by default. Timed tasks get this one.
    virtual bool Init();
    // One step of work.
    virtual void Update() = 0;
    // Runs once when the task is killed while alive.
    virtual void Exit() {}
    // Called when the kernel parks the task and when it takes it up again.
    virtual void OnPause() {}
    virtual void OnResume() {}

    // A new priority takes effect when the task is next inserted (started
    // or resumed); a running task does not move.
    virtual void SetPriority(int priority) { mPriority = priority; }
    virtual int GetPriority() const { return mPriority; }
    virtual bool IsDead() const { return mDead; }
    virtual void SetDead(bool dead) { mDead = dead; }
    virtual std::string GetName() const { return mName; }
    virtual void SetName(const std::string& name) { mName = name; }

    // Runs a statement addressed to the task's namespace ("Name::statement")
    // in the task's own console and returns true; false for a task without
    // one. The statement's result is not passed back.
    virtual bool ExecuteCommand(const std::string& statement);

    virtual bool IsTimed() const { return mUpdateInterval != 0; }
    // Set before the task is started; a timed task's interval must stay
    // above 0 while the kernel holds it.
    virtual void SetUpdateInterval(std::uint32_t milliseconds) { mUpdateInterval = milliseconds; }
    virtual std::uint32_t GetUpdateInterval() const { return mUpdateInterval; }

    // True for a task to be paused while the window lacks input focus.
    virtual bool PauseOnFocusLost() const { return false; }

private:
    std::string mName = "AnonymousTask";
    int mPriority = 10;
    bool mDead = false;
    std::uint32_t mUpdateInterval = 0;
};

}  // namespace velk

#endif
