// Receives key presses and releases from the event bridge. Keys are SDL 1.2
// key symbols (0 to 322); the character of the key event being delivered is
// readable with GetUnicodeChar during OnKeyDown and OnKeyUp.
#ifndef VELK_UTILS_EVENTBRIDGE_KEYBOARDLISTENER_H
#define VELK_UTILS_EVENTBRIDGE_KEYBOARDLISTENER_H

namespace velk {

class IKeyboardListener
{
public:
    // Unregisters from the event bridge (creating the bridge if need be).
    virtual ~IKeyboardListener();

    virtual void OnKeyDown(int key) = 0;
    virtual void OnKeyUp(int key) = 0;

    // The character of the current key event: 1 to 127, or 0 when the key
    // gives none. Set by the bridge just before each call.
    void SetUnicodeChar(char c) { mUnicodeChar = c; }
    char GetUnicodeChar() const { return mUnicodeChar; }

private:
    char mUnicodeChar = 0;
};

}  // namespace velk

#endif
