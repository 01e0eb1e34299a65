// The game task and its registration under the type name "game".
#include "game/screens/murraktask.h"

#include "game/screens/murraktaskimpl.h"
#include "velk/console/consoleargs.h"
#include "velk/tasks/taskfactory.h"

namespace murrak {

namespace {

// Registers the task type during static initialisation and forwards the task's calls to the
// implementation, which lives from Init to Exit. Outside that span the calls do nothing.
const velk::CTaskTypeRegistration<CMurrakTask> gGameTaskType("game");

}  // namespace

CMurrakTask::CMurrakTask() = default;

CMurrakTask::~CMurrakTask() = default;

bool CMurrakTask::Init(const velk::CConsoleArgs&)
{
    // Destroys any old implementation first; the assignment alone would build the new one while
    // the old still existed.
    mImpl.reset();
    mImpl = std::make_unique<CMurrakTaskImpl>();
    return true;
}

bool CMurrakTask::Init()
{
    return Init(velk::CConsoleArgs());
}

void CMurrakTask::Update()
{
    if (mImpl)
        mImpl->Update();
}

void CMurrakTask::Exit()
{
    mImpl.reset();
}

void CMurrakTask::OnPause()
{
    if (mImpl)
        mImpl->OnPause();
}

void CMurrakTask::OnResume()
{
    if (mImpl)
        mImpl->OnResume();
}

bool CMurrakTask::ExecuteCommand(const std::string&)
{
    if (mImpl)
        mImpl->SpawnExtraKitten();
    return true;
}

}  // namespace murrak
