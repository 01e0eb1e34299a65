// Starting, pausing, resuming and stopping tasks by name.
#include "velk/tasks/taskfactory.h"

#include "velk/console/applicationfactory.h"
#include "velk/console/consoleargs.h"
#include "velk/tasks/kernel.h"
#include "velk/utils/log/log.h"

namespace velk {

// Turns a type name into a running task: a maker builds the object, mOwned takes it over, mStarted
// indexes it by name and the kernel schedules it. The calls by name look the pointer up in
// mStarted and pass it to the kernel or to the task itself. Neither container drops an entry
// before the destructor.
CTaskFactory::CTaskFactory()
{
    CKernel::GetSingletonPtr();
    CApplicationFactory::GetSingletonPtr()->GetLog();
}

CTaskFactory::~CTaskFactory()
{
    // Names go first, so a task destructor that looks up a name while mOwned is being cleared gets
    // null and not a deleted task.
    mStarted.clear();
    mOwned.clear();
}

bool CTaskFactory::StartTask(const std::string& type, const std::string& name, int priority,
                             const CConsoleArgs& params)
{
    CTask* task = CreateTask(type);
    if (task == nullptr) {
        CLog::GetSingletonPtr()->Printf("[ERROR] Trying to start a task %s that doesn't exist.\n",
                                        type.c_str());
        return false;
    }
    mOwned.emplace_back(task);
    // Priority, name and the mStarted entry are set before AddTask, because the kernel places the
    // task by its priority on insertion.
    task->SetPriority(priority);
    task->SetName(name);
    // emplace keeps an existing entry: after two starts as "hello", both tasks are owned and
    // handed to the kernel, but GetTask("hello") still returns the first.
    mStarted.emplace(name, task);
    CKernel::GetSingletonPtr()->AddTask(task, &params);
    // Means that the type was known, not that Init succeeded.
    return true;
}

void CTaskFactory::PauseTask(const std::string& name)
{
    if (CTask* task = GetTask(name))
        CKernel::GetSingletonPtr()->PauseTask(task);
    else
        CLog::GetSingletonPtr()->Printf("[ERROR] Trying to pause a task %s that doesn't exist.\n",
                                        name.c_str());
}

void CTaskFactory::ResumeTask(const std::string& name)
{
    if (CTask* task = GetTask(name))
        CKernel::GetSingletonPtr()->ResumeTask(task);
    else
        CLog::GetSingletonPtr()->Printf(
            "[ERROR] Trying to resume a task %s that doesn't exist.\n", name.c_str());
}

void CTaskFactory::StopTask(const std::string& name)
{
    CLog::GetSingletonPtr()->Write("CTaskFactory::StopTask() called\n");
    if (CTask* task = GetTask(name))
        CKernel::GetSingletonPtr()->StopTask(task);
    else
        CLog::GetSingletonPtr()->Printf("[ERROR] Trying to stop a task %s that doesn't exist.\n",
                                        name.c_str());
}

bool CTaskFactory::DoNamespaceCommand(const std::string& nameSpace, const std::string& statement)
{
    if (CTask* task = GetTask(nameSpace))
        return task->ExecuteCommand(statement);
    CLog::GetSingletonPtr()->Printf("[ERROR] Sorry the namespace or task %s doesn't exist.\n",
                                    nameSpace.c_str());
    return false;
}

CTask* CTaskFactory::GetTask(const std::string& name) const
{
    auto found = mStarted.find(name);
    return found == mStarted.end() ? nullptr : found->second;
}

CTask* CTaskFactory::CreateTask(const std::string& type) const
{
    return mMakers.Create(type);
}

}  // namespace velk
