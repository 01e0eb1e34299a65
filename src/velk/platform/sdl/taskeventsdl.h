// The task type "event" of the "sdl" task library: once per kernel pass it
// drains SDL's event queue into the event bridge (focus, resize, keys, mouse
// motion and buttons; SDL's quit asks the kernel to quit). It also plays the
// mouse hardware for the whole engine: cursor visibility, the nine built-in
// cursor shapes and the input grab. Nothing else polls SDL events.
//
// From Init to Exit the task is SDL's event filter: every event SDL is
// about to queue waits in a queue of the task's instead, which has no
// limit, so events that come faster than a slow pass handles them are
// delayed but never dropped (SDL's own queue holds 127). Events pushed with
// SDL_PushEvent, and quit requests, still arrive through SDL's queue; all
// are handed on in the order they arrived.
#ifndef VELK_PLATFORM_SDL_TASKEVENTSDL_H
#define VELK_PLATFORM_SDL_TASKEVENTSDL_H

#include <SDL.h>

#include "velk/tasks/task.h"
#include "velk/utils/eventbridge/mousehardware.h"

namespace velk {

class CEventBridge;

class CTaskEventSDL : public CTask, public IMouseHardware
{
public:
    // Takes the event bridge singleton (which lives until the process ends).
    CTaskEventSDL();
    // Stops being SDL's event filter; frees the cursor this task made, if
    // SDL has not already: a cursor lives as long as it is SDL's current
    // one, and SDL_Quit frees that.
    ~CTaskEventSDL() override;

    // Becomes the bridge's mouse hardware and SDL's event filter and turns
    // on SDL's translation of key presses to characters; true, so the task
    // runs every pass. Start-up parameters are ignored.
    bool Init() override;
    // Hands every pending SDL event to the bridge, in arrival order; each
    // bridge call completes before the next event is polled. Becomes the
    // event filter again when a start of SDL's video has cleared it.
    void Update() override;
    // Stops being the bridge's mouse hardware and SDL's event filter (an
    // event filter set by anyone else is left alone).
    void Exit() override;

    void ShowCursor() override;
    void HideCursor() override;
    // Types 1 to 9 show their built-in picture; any other type (0 included)
    // is remembered but leaves the cursor on screen as it is. Asking for the
    // type already asked for last does nothing. Before SDL's video runs no
    // picture can be shown: such a request is dropped, not remembered.
    void SetCursor(int type) override;
    void GrabInput(bool on) override;

    // SDL's buttons 1 to 5 (left, middle, right, wheel up, wheel down) as
    // the engine's masks 1, 2, 4, 8 and 16; any other button gives 0.
    static int ButtonToMask(int button);

    // The character a key event carries: the low byte of its Unicode value
    // when that is 1 to 127, else 0.
    static char KeyCharacter(const SDL_keysym& key);

private:
    void HandleEvent(const SDL_Event& event);
    // Frees the cursor this task made if it is still SDL's current one
    // (when it is not, SDL has freed it with its video subsystem).
    void ReleaseCursor();

    int mCursorType = 0;
    SDL_Cursor* mCursor = nullptr;  // owned while it is SDL's current cursor
    SDL_Event mEvent;
    CEventBridge* mBridge;  // the singleton, not owned
};

}  // namespace velk

#endif
