// The registry of task types by name and of the tasks started from them by
// task name. The console's "starttask", "pausetask", "resumetask" and
// "stoptask" work through it, and the main console sends namespace
// statements ("Name::statement") to the started task of that name.
//
// A task type registers itself from a static initialiser in its own source:
//
//     static velk::CTaskTypeRegistration<CTaskHello> gHelloType("hello");
//
// Made on first use (by the first registration, before the program's entry)
// and never deleted during a run. It owns every task it starts.
#ifndef VELK_TASKS_TASKFACTORY_H
#define VELK_TASKS_TASKFACTORY_H

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "velk/designpatterns/plugfactory.h"
#include "velk/designpatterns/singleton.h"
#include "velk/tasks/task.h"

namespace velk {

class CConsoleArgs;

using CTaskMakers = CPlugFactory<std::string, CTask>;

class CTaskFactory : public CStaticSingleton<CTaskFactory>
{
public:
    // Brings up the kernel, the application factory and the log, which
    // therefore exist from the first registration on.
    CTaskFactory();
    // Deletes every task it started, then the makers.
    ~CTaskFactory() override;

    CTaskFactory(const CTaskFactory&) = delete;
    CTaskFactory& operator=(const CTaskFactory&) = delete;

    // Makes a task of the type, names it, sets its priority and hands it with
    // its start-up parameters to the kernel (which calls Init(params) and
    // parks the task when that fails). False, with an "[ERROR] " log line,
    // when the type is unknown. Under a name already taken the new task runs
    // but is not reachable by name.
    bool StartTask(const std::string& type, const std::string& name, int priority,
                   const CConsoleArgs& params);
    // Kernel PauseTask, ResumeTask, StopTask of the started task of that
    // name; an unknown name is logged. A stopped task keeps its name.
    void PauseTask(const std::string& name);
    void ResumeTask(const std::string& name);
    void StopTask(const std::string& name);

    // The statement run by the started task named exactly nameSpace: its
    // ExecuteCommand. False for a task without a console and, with an
    // "[ERROR] " log line, when there is no such task.
    bool DoNamespaceCommand(const std::string& nameSpace, const std::string& statement);

    // The task started under that name (exact, case-sensitive), or null.
    CTask* GetTask(const std::string& name) const;
    // A new task of the type (the caller owns it), or null when unknown.
    CTask* CreateTask(const std::string& type) const;

    // The task types. A type registered again keeps its first maker.
    CTaskMakers& GetPlugFactory() { return mMakers; }

private:
    CTaskMakers mMakers;
    std::vector<std::unique_ptr<CTask>> mOwned;  // every task started
    std::map<std::string, CTask*> mStarted;  // by task name; the first stays
};

// Registers T under a task type name from a static initialiser.
template <class T>
struct CTaskTypeRegistration
{
    explicit CTaskTypeRegistration(const std::string& type)
    {
        CTaskFactory::GetSingletonPtr()->GetPlugFactory().template RegisterMaker<T>(type);
    }
};

}  // namespace velk

#endif
