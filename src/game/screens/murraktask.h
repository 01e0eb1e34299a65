// CMurrakTask: the game as one kernel task, type "game". The task is thin:
// Init builds the implementation (murraktaskimpl.h), which owns the physics,
// the rules, the bridges and the in-game screens, and Update runs it. The
// kernel pauses the task while the window lacks focus; a statement sent to
// the task's namespace drops one extra kitten into the world at once.
#ifndef MURRAK_SCREENS_MURRAKTASK_H
#define MURRAK_SCREENS_MURRAKTASK_H

#include <memory>
#include <string>

#include "velk/tasks/task.h"

namespace murrak {

class CMurrakTask : public velk::CTask
{
public:
    class CMurrakTaskImpl;

    CMurrakTask();
    // Deletes the implementation.
    ~CMurrakTask() override;

    // Ignores the arguments; builds the implementation (the title screen
    // comes up) and returns true.
    bool Init(const velk::CConsoleArgs& params) override;
    bool Init() override;
    void Update() override;
    // Deletes the implementation: everything of the game leaves the screen
    // and the mouse.
    void Exit() override;
    // Pauses the game's timers and shows the system cursor.
    void OnPause() override;
    // Resumes play (timers running, cursor hidden), unless a screen is up.
    void OnResume() override;
    // Whatever the statement, adds one kitten body without a rules record;
    // true.
    bool ExecuteCommand(const std::string& statement) override;
    bool PauseOnFocusLost() const override { return true; }

    // The implementation; null before Init and after Exit. Owned.
    CMurrakTaskImpl* GetImpl() const { return mImpl.get(); }

private:
    std::unique_ptr<CMurrakTaskImpl> mImpl;
};

}  // namespace murrak

#endif
