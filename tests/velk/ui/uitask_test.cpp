// The ui task: bridge input to ui events, the desktop's size, and keys
// consumed while a widget holds the keyboard focus.
#include "velk/ui/uitask.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "velk/platform/keyboard.h"
#include "velk/tasks/taskfactory.h"
#include "velk/ui/desktopwidget.h"
#include "velk/ui/textinputwidget.h"
#include "velk/utils/eventbridge/eventbridge.h"
#include "velk/utils/signalslot/slot.h"

namespace velk {
namespace {

// Records the mouse events that reach it with their buttons.
class CButtonRecorder : public ui::CWidget
{
public:
    // The rect is copied from the parent once, so over the desktop the recorder covers all 800 by
    // 600 points the fixture sets.
    explicit CButtonRecorder(ui::CWidget* parent)
        : ui::CWidget(parent, parent->GetRect(), false, "", "")
    {
    }
    void OnMouseEvent(ui::CMouseEvent& e) override
    {
        // The first move onto the widget also brings an over event; leaving it out keeps the
        // expected list to moves and buttons.
        if (e.type != ui::kEventMouseOver)
            seen.push_back({e.type, e.x, e.y, e.buttons});
    }

    struct CSeen
    {
        // For a press or release, buttons holds the one button that changed; for a move it holds
        // the sum of those held down.
        int type, x, y, buttons;
        bool operator==(const CSeen& o) const
        {
            return type == o.type && x == o.x && y == o.y && buttons == o.buttons;
        }
    };
    std::vector<CSeen> seen;
};

// A key binding that counts its firings.
class CCountingKeyEvent : public IKeyEvent
{
public:
    explicit CCountingKeyEvent(int* fired) : mFired(fired) {}
    void Fire(int) override { ++*mFired; }

private:
    int* mFired;  // not owned
};

class UiTaskTest : public ::testing::Test
{
protected:
    // Both singletons are dropped first so that no test sees widgets, focus or key bindings of the
    // one before. The window size is sent before Init, and the first test reads 800 by 600 off the
    // desktop without another resize.
    UiTaskTest()
    {
        ui::CDesktopWidget::Delete();
        CKeyboard::Delete();
        CEventBridge::GetSingletonPtr()->OnResize(800, 600);
        task.reset(static_cast<CUiTask*>(CTaskFactory::GetSingletonPtr()->CreateTask("ui")));
        EXPECT_TRUE(task->Init());
    }
    // Tests that stop the task themselves make this the second Exit, so Exit has to bear being
    // called twice. The keyboard must go before the task is freed.
    ~UiTaskTest() override
    {
        task->Exit();
        CKeyboard::Delete();  // it keeps the task's key event
        task.reset();
    }

    CEventBridge* bridge = CEventBridge::GetSingletonPtr();
    std::unique_ptr<CUiTask> task;
};

TEST_F(UiTaskTest, TheDesktopFollowsTheWindowSize)
{
    EXPECT_EQ(ui::CDesktopWidget::GetSingletonPtr()->GetRect(), CRect<int>(0, 0, 800, 600));
    bridge->OnResize(1024, 768);
    EXPECT_EQ(ui::CDesktopWidget::GetSingletonPtr()->GetRect(), CRect<int>(0, 0, 1024, 768));
}

TEST_F(UiTaskTest, MovesCarryTheHeldButtonsAndButtonEventsTheOneThatChanged)
{
    auto* recorder = new CButtonRecorder(ui::CDesktopWidget::GetSingletonPtr());
    bridge->FireMouseMove(10, 20, 10, 20);
    bridge->FireMouseMove(15, 22, 5, 2);
    // The delta is the old position minus the new one: 10 - 15 = -5 and 20 - 22 = -2, the opposite
    // sign of the 5 and 2 handed to the bridge.
    EXPECT_EQ(task->GetMouse()->GetDelta(), CPoint<int>(-5, -2));
    // Buttons add up as bits: after 1 and 4 go down 5 is held, and releasing 1 leaves 4, which the
    // last move carries.
    bridge->FireMouseButtonDown(1);
    bridge->FireMouseButtonDown(4);
    bridge->FireMouseButtonUp(1);
    bridge->FireMouseMove(16, 22, 1, 0);
    using S = CButtonRecorder::CSeen;
    const std::vector<S> expected = {
        S{ui::kEventMouseMove, 10, 20, 0},       S{ui::kEventMouseMove, 15, 22, 0},
        S{ui::kEventMouseButtonDown, 15, 22, 1}, S{ui::kEventMouseButtonDown, 15, 22, 4},
        S{ui::kEventMouseButtonUp, 15, 22, 1},   S{ui::kEventMouseMove, 16, 22, 4},
    };
    EXPECT_EQ(recorder->seen, expected);
}

TEST_F(UiTaskTest, KeyBindingsDoNotRunWhileAWidgetHasTheKeyboardFocus)
{
    int fired = 0;
    CKeyboard::GetSingletonPtr()->BindKeyEvent(
        120, CSmartPtr<IKeyEvent>(new CCountingKeyEvent(&fired)), 10);
    auto* field = new ui::CTextInputWidget(ui::CDesktopWidget::GetSingletonPtr(),
                                           {0, 0, 100, 20}, false, "", "", "");
    // Button events carry no position, so the pointer has to be moved over the field before the
    // click that focuses it.
    bridge->FireMouseMove(5, 5, 0, 0);
    bridge->FireMouseButtonDown(1);
    bridge->FireMouseButtonUp(1);
    ASSERT_TRUE(ui::HasKeyboardFocus(field));
    EXPECT_TRUE(task->IsBlockingKeys());

    bridge->FireKeyDown(120, 'x');
    bridge->FireKeyUp(120, 'x');
    // The update gives the binding its chance to fire, so a count of 0 shows that the key never
    // got as far as the keyboard.
    CKeyboard::GetSingletonPtr()->Update();
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(field->GetText(), "x");

    bridge->FireMouseButtonDown(1);  // still the field: keeps the focus
    bridge->FireMouseMove(500, 500, 0, 0);
    bridge->FireMouseButtonDown(1);  // elsewhere: nobody has it
    EXPECT_FALSE(task->IsBlockingKeys());
    // The same key now takes the other way: the binding fires once and the field's text stays as
    // it was.
    bridge->FireKeyDown(120, 'x');
    CKeyboard::GetSingletonPtr()->Update();
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(field->GetText(), "x");
}

TEST_F(UiTaskTest, KeysReachTheKeyRepeatAndExitLeavesAFreshEmptyDesktop)
{
    ui::CDesktopWidget* desktop = ui::CDesktopWidget::GetSingletonPtr();
    // This child makes the later check for an empty desktop mean something; the desktop owns it.
    new ui::CWidget(desktop, {0, 0, 10, 10}, false, "", "");
    bridge->FireKeyDown(50, '2');
    EXPECT_EQ(desktop->GetKeyRepeat().GetHeldCount(), 1);
    task->Update();
    task->Exit();
    // Exit ends the life of the old desktop, so it is asked for anew and the earlier pointer is
    // not used again.
    ui::CDesktopWidget* fresh = ui::CDesktopWidget::GetSingletonPtr();
    EXPECT_TRUE(fresh->GetChildren().empty());
    EXPECT_EQ(fresh->GetKeyRepeat().GetHeldCount(), 0);
}

// A return in the field stops the ui task, as the console line
// stoptask("ui") does: the desktop outlives the key it is handling.
class CStopOnReturn
{
public:
    explicit CStopOnReturn(CUiTask* task) : mTask(task) {}
    void Stop() { mTask->Exit(); }

    CSlotList slots;

private:
    CUiTask* mTask;  // not owned
};

// The return key runs Stop, and with it Exit, while the desktop is still passing that key down to
// the field. Deleting the desktop there would free objects whose methods are still on the call
// stack, so the deletion has to wait until the key is done.
TEST_F(UiTaskTest, StoppingTheTaskFromAWidgetsKeyDeletesTheDesktopAfterTheKey)
{
    ui::CDesktopWidget* desktop = ui::CDesktopWidget::GetSingletonPtr();
    auto* field = new ui::CTextInputWidget(desktop, {0, 0, 100, 20}, false, "", "", "");
    CStopOnReturn stopper(task.get());
    field->returnPressed.Connect(new CSlot(&stopper, &CStopOnReturn::Stop));
    bridge->FireMouseMove(5, 5, 0, 0);
    bridge->FireMouseButtonDown(1);
    bridge->FireMouseButtonUp(1);
    ASSERT_TRUE(ui::HasKeyboardFocus(field));

    bridge->FireKeyDown(13, '\r');  // return
    // The field was a child of the old desktop, so an empty list shows that the deletion had
    // happened by the time FireKeyDown returned.
    EXPECT_TRUE(ui::CDesktopWidget::GetSingletonPtr()->GetChildren().empty());
}

}  // namespace
}  // namespace velk
