// The keyboard: turns the key presses and releases that the event bridge
// delivers into key events. Events are bound to one key or to a chord, or
// registered for all keys; keys are queued as they arrive and dispatched
// once per pass by Update (the "keyboard" task calls it).
//
// Dispatch of one key, presses before releases: the key's bindings in their
// order merged with the all-keys events by ascending priority (an all-keys
// event goes first on equal priority). Only keys with at least one binding
// are offered to the all-keys events. An all-keys event that consumes the
// key ends its dispatch; a binding that consumes it ends the bindings, and
// the remaining all-keys events are still offered it.
#ifndef VELK_PLATFORM_KEYBOARD_H
#define VELK_PLATFORM_KEYBOARD_H

#include <memory>
#include <vector>

#include "velk/designpatterns/singleton.h"
#include "velk/platform/keyevent.h"
#include "velk/utils/smartptr/smartptr.h"

namespace velk {

class CKeyboard : public CSingleton<CKeyboard>
{
public:
    // Registers with the event bridge as keyboard listener; every key is up.
    CKeyboard();
    // Unregisters; drops its shares of the bound events.
    ~CKeyboard() override;

    CKeyboard(const CKeyboard&) = delete;
    CKeyboard& operator=(const CKeyboard&) = delete;

    // Sets the event's priority and offers it every bound key, after the
    // all-keys events of lower or equal priority already there. Not owned
    // and never removed: the event must outlive the keyboard. Null does
    // nothing.
    void AddKeyEvent(IKeyEvent* event, int priority);

    // Sets the event's priority and binds it to the key, before the key's
    // events of equal priority. The keyboard shares the event from here on.
    // An empty pointer does nothing.
    void BindKeyEvent(int key, const CSmartPtr<IKeyEvent>& event, int priority);

    // The same for a chord: the one event is bound to every key of the list
    // in order and is handed the key-state table.
    void BindKeyEvents(const std::vector<int>& keys, const CSmartPtr<IKeyEvent>& event,
                       int priority);

    // Dispatches the queued presses, then the queued releases. An event may
    // bind or add events while it runs; they take part from the next key
    // dispatched on.
    void Update();

    class CKeyboardImpl;

private:
    std::unique_ptr<CKeyboardImpl> mImpl;  // owned
};

}  // namespace velk

#endif
