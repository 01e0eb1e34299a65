// The engine's mouse: listens to the event bridge and redistributes its
// events. Mouse listeners hear every event; mouseables only while the
// pointer is inside their rectangle, tested in registration order, a
// blocking one hiding those registered after it. It remembers the pointer
// position, the mouseable that took the last press (so a release outside it
// still reaches it) and the blocking mouseable the pointer is over (so it
// hears when the pointer leaves).
//
// Objects may register, unregister or destroy objects (themselves included)
// from inside any notice: objects removed before their turn are skipped, the
// others are still served, and an object destroyed inside its own button-down
// ends the dispatch of that press.
#ifndef VELK_PLATFORM_MOUSE_H
#define VELK_PLATFORM_MOUSE_H

#include <vector>

#include "velk/designpatterns/singleton.h"
#include "velk/platform/mouseable.h"
#include "velk/utils/eventbridge/mouselistener.h"

namespace velk {

class CMouse : public CStaticSingleton<CMouse>, public IMouseListener
{
public:
    // Registers with the event bridge; the position is 0, 0 until the first
    // move.
    CMouse();
    // Unregisters (through the listener base); the objects are not told.
    ~CMouse() override;

    CMouse(const CMouse&) = delete;
    CMouse& operator=(const CMouse&) = delete;

    // Appends to the mouseables or the listeners; an object added twice is
    // there twice. Nothing is owned: objects leave when destroyed.
    void AddMouseable(IMouseable* object);
    void AddMouseListener(IMouseable* object);
    // Removes the first entry equal to object from the listeners.
    void RemoveMouseListener(IMouseable* object);
    // Removes the first entry equal to object from the mouseables and from
    // the listeners, and forgets it as pressed, over and current object.
    void RemoveMouseable(IMouseable* object);
    // The same for every entry of object; the IMouseable destructor calls it.
    void ForgetMouseable(IMouseable* object);

    // The pointer position of the last move.
    int GetX() const { return mLastX; }
    int GetY() const { return mLastY; }

    // Through the event bridge to the mouse hardware.
    void HideCursor();
    void ShowCursor();

    // From the event bridge. A move reaches every listener, then the hit
    // mouseables up to the first blocking one, then tells the previous over
    // object that the pointer left it when the walk did not end at it.
    // Buttons are tested at the last move's position: a press reaches the
    // listeners and the hit mouseables, and the blocking one where the walk
    // ended becomes the pressed object; a release that does not reach the
    // pressed object is sent to it as well, and then it is pressed no more.
    // Relative moves reach the listeners only.
    void OnMouseMove(int x, int y) override;
    void OnMouseMoveRelative(int dx, int dy) override;
    void OnMouseButtonDown(int mask) override;
    void OnMouseButtonUp(int mask) override;

private:
    bool IsMouseable(IMouseable* object) const;
    bool IsListener(IMouseable* object) const;
    // Gives the button event to every listener; stops when the current one
    // was removed as mouseable (it was destroyed) during its call.
    template <class F>
    void WalkListenersForButton(F notify);

    std::vector<IMouseable*> mMouseables;  // not owned, in registration order
    std::vector<IMouseable*> mListeners;   // not owned, in registration order
    IMouseable* mPressed = nullptr;
    IMouseable* mOver = nullptr;
    IMouseable* mCurrent = nullptr;  // the object being given a button event
    int mLastX = 0;
    int mLastY = 0;
};

}  // namespace velk

#endif
