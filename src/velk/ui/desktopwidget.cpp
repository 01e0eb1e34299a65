// The desktop: event entry, click to focus, key repeat and clamping.
#include "velk/ui/desktopwidget.h"

#include <algorithm>

namespace velk::ui {

// In an area from 0 to 800, a rect at 750 of width 100 moves to 700. One at 50 of width 1000 ends
// at 800 - 1000 = -200, so its right edge meets the area's.
CRect<int> ClampRectInside(CRect<int> r, const CRect<int>& area)
{
    r.x = std::max(r.x, area.x);
    r.y = std::max(r.y, area.y);
    if (r.x + r.w > area.x + area.w)
        r.x = area.x + area.w - r.w;
    if (r.y + r.h > area.y + area.h)
        r.y = area.y + area.h - r.h;
    return r;
}

// --- key repeat -----------------------------------------------------------

void CDesktopWidget::CKeyRepeat::KeyDown(int key, std::uint8_t character)
{
    if (key < 0 || key >= kKeyCount)
        return;
    std::unique_ptr<CHeldKey>& held = mHeld[static_cast<std::size_t>(key)];
    // Only a newly held key is counted, so mHeldCount stays equal to the number of filled slots. A
    // second key down without a release just restarts the delay and replaces the character.
    if (held == nullptr) {
        held = std::make_unique<CHeldKey>();
        ++mHeldCount;
    }
    held->pressTime = mTimer.GetTime();
    held->character = character;
}

void CDesktopWidget::CKeyRepeat::KeyUp(int key)
{
    if (key < 0 || key >= kKeyCount)
        return;
    std::unique_ptr<CHeldKey>& held = mHeld[static_cast<std::size_t>(key)];
    if (held != nullptr) {
        held.reset();
        --mHeldCount;
    }
}

void CDesktopWidget::CKeyRepeat::Update()
{
    if (mHeldCount < 1)
        return;
    const std::uint32_t now = mTimer.GetTime();
    // The unsigned difference stays right when the time wraps past its maximum. At 25 ms since the
    // last pass nothing is sent, at 26 ms a pass runs for all held keys together.
    if (now - mLastRepeatTime <= mRepeatInterval)
        return;
    mLastRepeatTime = now;
    for (int key = 0; key < kKeyCount; ++key) {
        const CHeldKey* held = mHeld[static_cast<std::size_t>(key)].get();
        // A key pressed at 1000 is first repeated in a pass later than 1650.
        if (held != nullptr && now - held->pressTime > mFirstRepeatDelay) {
            CKeyboardEvent repeat(kEventKeyDown, key, held->character);
            // Sent straight to the focus object and not through OnEvent, which would call KeyDown,
            // renew the press time and so hold back the next repeat by the full first delay.
            SendKeyboardEventToFocus(repeat);
        }
    }
}

// --- desktop --------------------------------------------------------------

CDesktopWidget::CDesktopWidget() : mKeyRepeat(std::make_unique<CKeyRepeat>()) {}

CDesktopWidget::~CDesktopWidget() = default;

void CDesktopWidget::Update()
{
    mKeyRepeat->Update();
}

CRect<int> CDesktopWidget::ClampChildRect(CRect<int> rect)
{
    return ClampRectInside(rect, GetRect());
}

void CDesktopWidget::OnEvent(IEvent& event)
{
    switch (event.type) {
    case kEventMouseMove:
    case kEventMouseButtonDown:
    case kEventMouseButtonUp:
        // The type field alone does not prove the class of the event, so an event of another class
        // skips this step and still gets the routing below.
        if (auto* mouse = dynamic_cast<CMouseEvent*>(&event))
            SendToMouseCapture(*mouse);
        break;
    case kEventKeyDown:
        if (auto* key = dynamic_cast<CKeyboardEvent*>(&event)) {
            mKeyRepeat->KeyDown(key->key, key->character);
            SendKeyboardEventToFocus(*key);
        }
        break;
    case kEventKeyUp:
        if (auto* key = dynamic_cast<CKeyboardEvent*>(&event)) {
            mKeyRepeat->KeyUp(key->key);
            SendKeyboardEventToFocus(*key);
        }
        break;
    default:
        break;
    }

    CWidget::OnEvent(event);

    if (event.type != kEventMouseButtonDown)
        return;
    const auto* press = dynamic_cast<const CMouseEvent*>(&event);
    if (press == nullptr || (press->buttons & 1) == 0)
        return;
    CFocusEvent request(kEventFocusGained, press->x, press->y);
    // This call enters OnEvent again, but a focus request matches no case above and returns after
    // the routing, so it goes just one level deep.
    OnEvent(request);
    CWidget* focused = GetFocusedWidget();
    // A request nobody handled means the click hit no widget that takes the focus.
    if (!request.handled && focused != nullptr) {
        if (!focused->IsEventMasked(kEventFocusLost)) {
            CFocusEvent lost(kEventFocusLost, 0, 0);
            // Told while it still holds the focus, which is cleared only afterwards. A widget that
            // masks this event is not told but loses the focus all the same.
            focused->OnFocusEvent(lost);
        }
        // Clears the keyboard focus too, so later keys and repeats reach nobody until a new focus
        // is set.
        SetFocusedWidget(nullptr);
    }
}

}  // namespace velk::ui
