// The task base.
#include "velk/tasks/task.h"

#include "velk/tasks/kernel.h"

namespace velk {

// Supplies the defaults of a task and takes a dying one out of the live kernel's lists. Smaller
// intervals or priorities come first, and Init with parameters falls back to plain Init.
CTask::~CTask()
{
    CKernel::ForgetTask(this);
}

bool CTask::IsBefore(const CTask& other) const
{
    if (IsTimed())
        return GetUpdateInterval() < other.GetUpdateInterval();
    return GetPriority() < other.GetPriority();
}

bool CTask::Init(const CConsoleArgs& params)
{
    (void)params;
    return Init();
}

bool CTask::Init()
{
    return true;
}

bool CTask::ExecuteCommand(const std::string& statement)
{
    (void)statement;
    return false;
}

}  // namespace velk
