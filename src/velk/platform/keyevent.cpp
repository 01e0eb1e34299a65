// Chord events: a chord is down when every one of its keys is.
#include "velk/platform/keyevent.h"

namespace velk {

bool CMultiKeyEvent::AllKeysDown() const
{
    if (mKeyState == nullptr)
        return false;
    for (int key : mKeys) {
        if (key < 0 || key >= kKeyStateSize || mKeyState[key] == 0)
            return false;
    }
    return true;
}

void CMultiKeyEvent::Fire(int key)
{
    (void)key;
    AllKeysDown();
}

}  // namespace velk
