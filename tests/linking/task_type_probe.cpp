// Registers the task type "linking_probe" at start-up, the way every built-in
// task type registers itself. Nothing refers to anything in this file.
#include "velk/tasks/taskfactory.h"

namespace {

class CLinkingProbeTask : public velk::CTask
{
public:
    void Update() override {}
};

velk::CTaskTypeRegistration<CLinkingProbeTask> gProbeTaskType("linking_probe");

}  // namespace
