// CDesktopWidget: the root of the widget tree, as large as the window, made
// on first use and deleted by the ui task (which takes every widget on it
// along). Every ui event enters the toolkit here:
//
//   1. mouse moves and buttons go first to every object in the capture
//      list; key presses and releases update the key repeat and go to the
//      keyboard-focus object;
//   2. then the widget routing (mouse events down the tree);
//   3. a left button down then asks for the focus at its point; when no
//      widget takes it, the focused widget loses it.
//
// Children are kept inside the desktop when they move or resize (their size
// never changes: one larger than the desktop sticks out left and top). The
// desktop itself never takes the focus.
#ifndef VELK_UI_DESKTOPWIDGET_H
#define VELK_UI_DESKTOPWIDGET_H

#include <array>
#include <cstdint>
#include <memory>

#include "velk/designpatterns/singleton.h"
#include "velk/ui/widget.h"
#include "velk/utils/timer/timer.h"

namespace velk::ui {

// r moved inside area: not left of or above it, then not right of or below
// it (the second rule wins when r is larger); the size stays.
CRect<int> ClampRectInside(CRect<int> r, const CRect<int>& area);

class CDesktopWidget : public CWidget, public CStaticSingleton<CDesktopWidget>
{
public:
    // Repeats held keys to the keyboard-focus object: a key held longer than
    // the first delay is sent again as a key down on every Update that comes
    // more than the interval after the last repeat pass.
    class CKeyRepeat
    {
    public:
        static constexpr int kKeyCount = 324;  // key codes 0 to 323

        // Records the key (its press time is now); codes outside 0 to 323
        // are ignored.
        void KeyDown(int key, std::uint8_t character);
        // Forgets the key.
        void KeyUp(int key);
        void Update();
        int GetHeldCount() const { return mHeldCount; }

    private:
        struct CHeldKey
        {
            std::uint32_t pressTime;
            std::uint8_t character;
        };

        std::array<std::unique_ptr<CHeldKey>, kKeyCount> mHeld;
        CTimer mTimer;  // on the global clock
        std::uint32_t mLastRepeatTime = 0;
        std::uint32_t mRepeatInterval = 25;
        std::uint32_t mFirstRepeatDelay = 650;
        int mHeldCount = 0;
    };

    // Rect zero until the ui task sizes it; no parent, no sprite.
    CDesktopWidget();
    ~CDesktopWidget() override;

    void OnEvent(IEvent& event) override;
    CRect<int> ClampChildRect(CRect<int> rect) override;

    // The key repeat's update; the ui task calls it on every pass.
    void Update();
    const CKeyRepeat& GetKeyRepeat() const { return *mKeyRepeat; }

private:
    std::unique_ptr<CKeyRepeat> mKeyRepeat;
};

}  // namespace velk::ui

#endif
