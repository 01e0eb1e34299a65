// Actions bound to keys. The keyboard (keyboard.h) offers a key to its events
// in ascending priority order (10 unless set); an event that consumes the key
// stops the offer to the events after it.
#ifndef VELK_PLATFORM_KEYEVENT_H
#define VELK_PLATFORM_KEYEVENT_H

#include <utility>
#include <vector>

namespace velk {

// One entry per SDL 1.2 key symbol (0 to 322): 1 while the key is down.
constexpr int kKeyStateSize = 323;

class IKeyEvent
{
public:
    // Does not unregister the event anywhere: the keyboard holds bound
    // events by smart pointer, and all-keys events must outlive it.
    virtual ~IKeyEvent() = default;

    // The action.
    virtual void Fire(int key) = 0;
    // Whether releases (false by default) and presses (true) are handled.
    virtual bool WantsKeyUp() const { return false; }
    virtual bool WantsKeyDown() const { return true; }
    // Both fire by default.
    virtual void OnKeyDown(int key) { Fire(key); }
    virtual void OnKeyUp(int key) { Fire(key); }
    // Lower values are served first.
    virtual int GetPriority() const { return mPriority; }
    // Asked right after the event handled a key: true ends the offer of
    // that key to the events after it. False by default.
    virtual bool ConsumesKey() const { return false; }
    virtual void SetPriority(int priority) { mPriority = priority; }
    // The keyboard's key-state table (kKeyStateSize entries), handed to
    // events bound to several keys; it lives as long as the keyboard.
    // Ignored by default.
    virtual void SetKeyState(const unsigned char* table) { (void)table; }

private:
    int mPriority = 10;
};

// An event bound to a chord: it acts only while every key of the chord is
// down.
class CMultiKeyEvent : public IKeyEvent
{
public:
    explicit CMultiKeyEvent(std::vector<int> keys = {}) : mKeys(std::move(keys)) {}

    // False until a table is set; then whether every key of the chord is
    // down in it (true for an empty chord). Keys outside 0 to 322 are never
    // down.
    bool AllKeysDown() const;

    // Only tells whether the chord is down; derived events act on it.
    void Fire(int key) override;
    void SetKeyState(const unsigned char* table) override { mKeyState = table; }

    const std::vector<int>& GetKeys() const { return mKeys; }

private:
    const unsigned char* mKeyState = nullptr;  // the keyboard's; not owned
    std::vector<int> mKeys;
};

}  // namespace velk

#endif
