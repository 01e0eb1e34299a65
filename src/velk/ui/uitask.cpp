// The ui task: event bridge to ui events, key consumption, desktop size.
#include "velk/ui/uitask.h"

#include <cstdint>

#include "velk/platform/keyboard.h"
#include "velk/tasks/taskfactory.h"
#include "velk/ui/desktopwidget.h"
#include "velk/utils/eventbridge/eventbridge.h"

namespace velk {

namespace {

constexpr int kUiKeyEventPriority = 5;

const CTaskTypeRegistration<CUiTask> RegisterTask_ui("ui");

ui::CDesktopWidget* Desktop()
{
    return ui::CDesktopWidget::GetSingletonPtr();
}

}  // namespace

void CVelkToUiMouse::HideCursor()
{
    CEventBridge::GetSingletonPtr()->HideCursor();
}

void CVelkToUiMouse::ShowCursor()
{
    CEventBridge::GetSingletonPtr()->ShowCursor();
}

void CVelkToUiMouse::SetCursor(int type)
{
    CEventBridge::GetSingletonPtr()->SetCursor(type);
}

CUiTask::CUiTask() : mMouse(new CVelkToUiMouse), mKeyboard(new CVelkToUiKeyboard) {}

CUiTask::~CUiTask()
{
    delete mMouse;
    delete mKeyboard;
    CEventBridge* bridge = CEventBridge::GetSingletonPtr();
    bridge->RemoveWindowListener(this);
    bridge->RemoveMouseListener(this);
    bridge->RemoveKeyboardListener(this);
}

bool CUiTask::Init()
{
    CEventBridge* bridge = CEventBridge::GetSingletonPtr();
    bridge->AddKeyboardListener(this);
    bridge->AddMouseListener(this);
    bridge->AddWindowListener(this);
    CKeyboard::GetSingletonPtr()->AddKeyEvent(this, kUiKeyEventPriority);
    // The bridge already knows the window's size, so the desktop gets it here without waiting for
    // a resize event.
    OnResize(bridge->GetLastWidth(), bridge->GetLastHeight());
    return true;
}

void CUiTask::Update()
{
    Desktop()->Update();
}

void CUiTask::Exit()
{
    // An event the desktop is handling may stop this task (a console line
    // "stoptask" entered in a widget): the desktop goes once it is done.
    if (mDispatching > 0) {
        mExitPending = true;
        return;
    }
    ui::CDesktopWidget::Delete();
}

void CUiTask::Dispatch(ui::IEvent& event)
{
    // A counter, because a handler may cause another event to be dispatched while this one is
    // still running. If Exit comes at depth 2, the inner return brings the count to 1 and leaves
    // the desktop alone; the outer return brings it to 0 and deletes it, when no desktop code is
    // left on the stack.
    ++mDispatching;
    Desktop()->OnEvent(event);
    if (--mDispatching == 0 && mExitPending) {
        // Cleared before the delete so that a later event does not delete the desktop again.
        mExitPending = false;
        ui::CDesktopWidget::Delete();
    }
}

// --- keys -----------------------------------------------------------------

void CUiTask::OnKeyPressed(int key)
{
    mKeyboard->OnKeyDown(key);
    // The cast keeps the low 8 bits of the character: 0x20AC would arrive as 0xAC.
    ui::CKeyboardEvent event(ui::kEventKeyDown, key,
                             static_cast<std::uint8_t>(GetUnicodeChar()));
    Dispatch(event);
}

void CUiTask::OnKeyReleased(int key)
{
    mKeyboard->OnKeyUp(key);
    ui::CKeyboardEvent event(ui::kEventKeyUp, key, static_cast<std::uint8_t>(GetUnicodeChar()));
    Dispatch(event);
}

void CUiTask::Fire(int key)
{
    (void)key;
}

bool CUiTask::IsBlockingKeys() const
{
    // Null asks whether nobody holds the focus, so the negation is true for whichever object has
    // it.
    return !ui::HasKeyboardFocus(nullptr);
}

// --- mouse and window -----------------------------------------------------

void CUiTask::SendMouseEvent(int type, int buttons)
{
    const CPoint<int> position = mMouse->GetPosition();
    ui::CMouseEvent event(type, position.x, position.y, buttons, mMouse);
    Dispatch(event);
}

void CUiTask::OnMouseMove(int x, int y)
{
    // The old position must be saved before it is overwritten, since GetDelta subtracts the new
    // one from it: a move from x 10 to x 14 gives -4.
    mMouse->previousX = mMouse->x;
    mMouse->previousY = mMouse->y;
    mMouse->x = x;
    mMouse->y = y;
    SendMouseEvent(ui::kEventMouseMove, mMouse->GetButtons());
}

void CUiTask::OnMouseMoveRelative(int dx, int dy)
{
    (void)dx;
    (void)dy;
}

void CUiTask::OnMouseButtonDown(int mask)
{
    // The held mask changes before the event goes out, so a handler can read both states: with
    // left (1) held and right (4) pressed, the event carries 4 and GetButtons returns 5.
    mMouse->buttons |= mask;
    SendMouseEvent(ui::kEventMouseButtonDown, mask);
}

void CUiTask::OnMouseButtonUp(int mask)
{
    // Clears just the released bit: letting go of left (1) from 5 leaves 4, while the event
    // carries 1.
    mMouse->buttons &= ~mask;
    SendMouseEvent(ui::kEventMouseButtonUp, mask);
}

void CUiTask::OnResize(int width, int height)
{
    Desktop()->Resize(width, height);
}

void CUiTask::OnFocus(bool gained)
{
    (void)gained;
}

}  // namespace velk
