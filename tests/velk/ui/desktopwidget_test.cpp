// The desktop: capture list, keyboard focus, click to focus, key repeat on
// a fake clock and keeping children inside.
#include "velk/ui/desktopwidget.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/fake_clock.h"
#include "ui_test_helpers.h"
#include "velk/ui/textinputwidget.h"
#include "velk/ui/windowwidget.h"

namespace velk::ui {
namespace {

using testing::CRecordingWidget;
using testing::CSeenEvent;

// Tests feed events straight into CDesktopWidget::OnEvent and read the outcome from the focus
// functions, widget rectangles or the log that recording widgets write. The desktop is a singleton
// shared by the process, so it is deleted and made anew around each test.
class DesktopWidgetTest : public ::testing::Test
{
protected:
    DesktopWidgetTest()
    {
        // A desktop left over from an earlier test would bring its children and held keys along,
        // so it goes before the singleton is fetched.
        CDesktopWidget::Delete();
        desktop = CDesktopWidget::GetSingletonPtr();
        desktop->Resize(800, 600);
    }
    ~DesktopWidgetTest() override
    {
        // Widgets made with plain new are not deleted by most tests: the desktop takes its
        // children with it. Both checks below depend on this call coming first.
        CDesktopWidget::Delete();
        EXPECT_EQ(CRecordingWidget::sLive, 0);
        EXPECT_EQ(GetFocusedWidget(), nullptr);
    }

    // The button value is a mask in which 1 is the left button.
    void Press(int x, int y, int buttons = 1)
    {
        CMouseEvent e(kEventMouseButtonDown, x, y, buttons, nullptr);
        desktop->OnEvent(e);
    }
    void Key(int type, int key, std::uint8_t character = 0)
    {
        CKeyboardEvent e(type, key, character);
        desktop->OnEvent(e);
    }

    // Members are built before the constructor body and destroyed after the destructor body, so
    // the desktop is created and deleted under the fake clock, and the log outlives the widgets
    // that hold its address.
    testing::ScopedFakeClock clock;
    std::vector<CSeenEvent> log;
    CDesktopWidget* desktop = nullptr;
};

TEST_F(DesktopWidgetTest, ALeftClickGivesTheFocusAndAClickElsewhereTakesItAway)
{
    auto* field = new CTextInputWidget(desktop, {0, 0, 100, 20}, false, "", "", "");
    Press(10, 10, 4);  // the right button does not focus
    EXPECT_EQ(GetFocusedWidget(), nullptr);
    Press(10, 10);
    EXPECT_EQ(GetFocusedWidget(), field);
    EXPECT_TRUE(field->IsCursorShown());
    // A null argument asks whether nobody has the keyboard, so the answer flips to true once the
    // click at 400, 400, outside the field, has taken the focus away.
    EXPECT_FALSE(HasKeyboardFocus(nullptr));
    Press(400, 400);
    EXPECT_EQ(GetFocusedWidget(), nullptr);
    EXPECT_FALSE(field->IsCursorShown());
    EXPECT_TRUE(HasKeyboardFocus(nullptr));
}

TEST_F(DesktopWidgetTest, KeysGoToTheKeyboardFocusOnly)
{
    auto* a = new CRecordingWidget(&log, desktop, {0, 0, 50, 50}, "a", true);
    new CRecordingWidget(&log, desktop, {60, 0, 50, 50}, "b", true);
    Key(kEventKeyDown, 97, 'a');  // nobody has the keyboard
    Press(10, 10);
    // Drops what the click itself logged, so the expected list holds just the two key events.
    log.clear();
    Key(kEventKeyDown, 98, 'b');
    Key(kEventKeyUp, 98, 'b');
    const std::vector<CSeenEvent> expected = {{"a", kEventKeyDown, 98, 'b'},
                                              {"a", kEventKeyUp, 98, 'b'}};
    EXPECT_EQ(log, expected);
    // Deleting the focused widget must also free the keyboard, or the next key would go to a dead
    // object.
    delete a;
    EXPECT_TRUE(HasKeyboardFocus(nullptr));
}

TEST_F(DesktopWidgetTest, CapturingObjectsGetMouseEventsWhereverThePointerIs)
{
    auto* holder = new CRecordingWidget(&log, desktop, {0, 0, 50, 50}, "holder");
    AddMouseCapture(holder);
    // Registering the same object twice must not double the delivery: the move at 300, 300 is
    // expected once.
    AddMouseCapture(holder);
    CMouseEvent move(kEventMouseMove, 300, 300, 0, nullptr);
    desktop->OnEvent(move);
    CMouseEvent inside(kEventMouseMove, 10, 10, 0, nullptr);
    desktop->OnEvent(inside);  // captured and routed: twice
    // The order is part of the check. The captured copy comes first; routing then sends the over
    // event, as the pointer enters the widget, followed by the move.
    const std::vector<CSeenEvent> expected = {
        {"holder", kEventMouseMove, 300, 300},
        {"holder", kEventMouseMove, 10, 10},
        {"holder", kEventMouseOver, 10, 10},
        {"holder", kEventMouseMove, 10, 10},
    };
    EXPECT_EQ(log, expected);
    delete holder;
    EXPECT_FALSE(HasMouseCapture(holder));
}

TEST_F(DesktopWidgetTest, HeldKeysRepeatAfter650MsAtMostEvery26Ms)
{
    new CRecordingWidget(&log, desktop, {0, 0, 50, 50}, "field", true);
    Press(10, 10);
    log.clear();
    Key(kEventKeyDown, 120, 'x');
    std::vector<std::uint32_t> repeats;
    const std::uint32_t start = clock.Ticks().now;
    // 100 steps of 10 ms cover one second. On this grid the first repeat can come at 660 ms at the
    // earliest, and two repeats are at least 30 ms apart.
    for (int pass = 0; pass < 100; ++pass) {
        clock.Advance(10);
        const std::size_t before = log.size();
        desktop->Update();
        if (log.size() != before)
            repeats.push_back(clock.Ticks().now - start);
    }
    ASSERT_FALSE(repeats.empty());
    EXPECT_GT(repeats.front(), 650u);
    for (std::size_t i = 1; i < repeats.size(); ++i)
        EXPECT_GT(repeats[i] - repeats[i - 1], 25u);
    EXPECT_EQ(log.front(), (CSeenEvent{"field", kEventKeyDown, 120, 'x'}));
    // The log holds the original key down plus one entry for each pass that repeated, so an update
    // that sent two repeats would break the sum.
    EXPECT_EQ(log.size(), repeats.size() + 1);

    // The x must be up before the second half, or its repeats would mix with the y events. The two
    // entries expected at the end are the down and up of y.
    Key(kEventKeyUp, 120, 'x');
    log.clear();
    Key(kEventKeyDown, 121, 'y');
    clock.Advance(600);
    desktop->Update();
    Key(kEventKeyUp, 121, 'y');  // released before 650 ms
    clock.Advance(1000);
    desktop->Update();
    EXPECT_EQ(log.size(), 2u);
}

// Codes 0 to 323 are tracked at most: 324 and -1 are ignored, 323 counts, and a second down of a
// held key does not count twice. The early key up must not push the count below zero.
TEST_F(DesktopWidgetTest, KeyUpsOfUnpressedKeysAndCodesOutOfRangeChangeNothing)
{
    Key(kEventKeyUp, 50);
    Key(kEventKeyDown, 324);
    Key(kEventKeyDown, -1);
    EXPECT_EQ(desktop->GetKeyRepeat().GetHeldCount(), 0);
    Key(kEventKeyDown, 323);
    Key(kEventKeyDown, 323);
    EXPECT_EQ(desktop->GetKeyRepeat().GetHeldCount(), 1);
}

TEST_F(DesktopWidgetTest, ChildrenAreKeptInsideWithoutChangingTheirSize)
{
    auto* window = new CWindowWidget(desktop, {50, 50, 200, 150}, false, "", "");
    // The move would give x = -950, which is brought back to 0.
    window->MoveBy(-1000, 0);
    EXPECT_EQ(window->GetRect(), CRect<int>(0, 50, 200, 150));
    window->Resize(900, 150);
    // A child wider than the desktop lines up with its right edge: 800 - 900 = -100. The last
    // check does the same on both axes, 4 - 10 = -6.
    EXPECT_EQ(window->GetRect(), CRect<int>(-100, 50, 900, 150));
    window->Resize(200, 150);
    // 700 + 200 passes 800 and 500 + 150 passes 600, so the corner ends at 600, 450.
    window->MoveTo(700, 500);
    EXPECT_EQ(window->GetRect(), CRect<int>(600, 450, 200, 150));
    // A title drag out of the desktop stops at its edge.
    window->OnTitleDrag(500, 500);
    EXPECT_EQ(window->GetRect(), CRect<int>(600, 450, 200, 150));
    EXPECT_EQ(ClampRectInside({-5, -5, 10, 10}, {0, 0, 4, 4}), CRect<int>(-6, -6, 10, 10));
}

TEST_F(DesktopWidgetTest, AMaximisedWindowScalesWithTheDesktopAndARestoredOneStays)
{
    auto* window = new CWindowWidget(desktop, {100, 100, 200, 150}, false, "", "");
    auto* other = new CWindowWidget(desktop, {500, 400, 200, 150}, false, "", "");
    window->ToggleMaximize();
    desktop->Resize(1024, 768);
    EXPECT_EQ(window->GetRect(), CRect<int>(0, 0, 1024, 768));
    desktop->Resize(640, 480);
    // This window still fits at 1024 by 768. At 640 by 480 it keeps its size and is pushed in to
    // 640 - 200 = 440 and 480 - 150 = 330.
    EXPECT_EQ(other->GetRect(), CRect<int>(440, 330, 200, 150));
}

}  // namespace
}  // namespace velk::ui
