// Widget routing, focus, masks, depth order, moves, resizes and layouts.
#include "velk/ui/widget.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ui_test_helpers.h"
#include "velk/ui/layoutexpression.h"

namespace velk::ui {
namespace {

using testing::CRecordingWidget;
using testing::CSeenEvent;
using testing::MouseEvent;

// Each test builds its tree under root and compares log with the exact sequence of events it
// expects, so a missing, extra or reordered event fails it.
class WidgetTest : public ::testing::Test
{
protected:
    // The focused widget and the one under the mouse are kept globally, not per tree. Deleting the
    // tree must clear both, or the next test would start with pointers to freed widgets.
    // HasKeyboardFocus(nullptr) is true when nobody has the focus.
    void TearDown() override
    {
        root.reset();
        EXPECT_EQ(CRecordingWidget::sLive, 0);
        EXPECT_EQ(GetFocusedWidget(), nullptr);
        EXPECT_EQ(GetMouseOverWidget(), nullptr);
        EXPECT_TRUE(HasKeyboardFocus(nullptr));
    }

    // The parent owns the result and deletes it along with itself; a test may also delete it
    // sooner, which unlinks it from the parent.
    CRecordingWidget* Make(CWidget* parent, CRect<int> rect, const std::string& name,
                           bool acceptsFocus = false)
    {
        return new CRecordingWidget(&log, parent, rect, name, acceptsFocus);
    }

    void Send(int type, int x, int y)
    {
        CMouseEvent e = MouseEvent(type, x, y);
        root->OnEvent(e);
    }

    // The answer comes back in the event's handled flag. It is also true when the widget found
    // already has the focus, so true does not mean that the focus moved.
    bool RequestFocus(int x, int y)
    {
        CFocusEvent f(kEventFocusGained, x, y);
        root->OnEvent(f);
        return f.handled;
    }

    // Declared before root because each recording widget keeps its address: members are destroyed
    // in reverse order, so the log outlives the tree.
    std::vector<CSeenEvent> log;
    std::unique_ptr<CRecordingWidget> root{
        new CRecordingWidget(&log, nullptr, {0, 0, 100, 100}, "root")};
};

TEST_F(WidgetTest, MouseEventsGoToTheDeepestWidgetUnderThePointerWithOverAndOut)
{
    CWidget* a = Make(root.get(), {10, 10, 30, 30}, "a");
    Make(root.get(), {50, 10, 30, 30}, "b");
    Make(a, {15, 15, 5, 5}, "a1");

    Send(kEventMouseMove, 20, 20);   // into a, not its child
    Send(kEventMouseMove, 21, 21);   // still in a
    Send(kEventMouseMove, 16, 16);   // into a1
    // A press can change the widget under the pointer just as a move does, so a1 gets its out
    // event and b its over event before the press arrives.
    Send(kEventMouseButtonDown, 60, 20);  // into b
    Send(kEventMouseMove, 200, 20);  // outside the root: dropped

    // On a change the old widget hears first, and both over and out carry the new point: a is left
    // with 16,16, not with 21,21, the last point it saw. The move to x = 200 adds nothing, not
    // even an out event for b.
    const std::vector<CSeenEvent> expected = {
        {"a", kEventMouseOver, 20, 20},     {"a", kEventMouseMove, 20, 20},
        {"a", kEventMouseMove, 21, 21},     {"a", kEventMouseOut, 16, 16},
        {"a1", kEventMouseOver, 16, 16},    {"a1", kEventMouseMove, 16, 16},
        {"a1", kEventMouseOut, 60, 20},     {"b", kEventMouseOver, 60, 20},
        {"b", kEventMouseButtonDown, 60, 20},
    };
    EXPECT_EQ(log, expected);
}

TEST_F(WidgetTest, AMaskedChildPassesTheEventToTheWidgetBehindItThenToItsParent)
{
    CWidget* back = Make(root.get(), {0, 0, 50, 50}, "back");
    CWidget* front = Make(root.get(), {0, 0, 50, 50}, "front");
    // The child made last lies in front, so without this mask front would take the press.
    front->MaskEvent(kEventMouseButtonDown, true);

    Send(kEventMouseButtonDown, 5, 5);
    // With both children masked the press falls through to root, and the pointer's widget changes
    // with it: back gets an out event although the pointer is still inside its rect.
    back->MaskEvent(kEventMouseButtonDown, true);
    Send(kEventMouseButtonDown, 6, 6);
    root->MaskEvent(kEventMouseButtonDown, true);
    Send(kEventMouseButtonDown, 7, 7);  // nobody takes it

    const std::vector<CSeenEvent> expected = {
        {"back", kEventMouseOver, 5, 5},   {"back", kEventMouseButtonDown, 5, 5},
        {"back", kEventMouseOut, 6, 6},    {"root", kEventMouseOver, 6, 6},
        {"root", kEventMouseButtonDown, 6, 6},
    };
    EXPECT_EQ(log, expected);
}

// The second argument is the previous result, and the search goes on behind it. Null starts the
// walk, and null comes back once the widget itself has been yielded.
TEST_F(WidgetTest, FindChildAtYieldsEveryChildUnderThePointThenTheWidgetThenNull)
{
    CWidget* front = Make(root.get(), {0, 0, 50, 50}, "front");
    CWidget* back = Make(root.get(), {0, 0, 50, 50}, "back");
    root->BringToFront();  // no parent: nothing
    // Front was made first and so lies behind back until this call swaps them.
    front->BringToFront();
    const CPoint<int> p(5, 5);
    EXPECT_EQ(root->FindChildAt(p, nullptr), front);
    EXPECT_EQ(root->FindChildAt(p, front), back);
    EXPECT_EQ(root->FindChildAt(p, back), root.get());
    EXPECT_EQ(root->FindChildAt(p, root.get()), nullptr);
    // The right edge is exclusive: a rect at 0 with width 100 covers x from 0 to 99.
    EXPECT_EQ(root->FindChildAt(CPoint<int>(100, 5), nullptr), nullptr);
}

TEST_F(WidgetTest, FocusMovesWithALostEventToTheOldWidgetFirst)
{
    CWidget* a = Make(root.get(), {0, 0, 40, 40}, "a", true);
    CWidget* b = Make(root.get(), {50, 0, 40, 40}, "b", true);
    Make(a, {0, 0, 10, 10}, "inner", true);  // a takes it without looking inside

    EXPECT_TRUE(RequestFocus(5, 5));
    EXPECT_EQ(GetFocusedWidget(), a);
    EXPECT_TRUE(HasKeyboardFocus(a));
    // The request counts as handled, but the log gets neither a lost nor a second gained event.
    EXPECT_TRUE(RequestFocus(6, 6));  // already focused: no events
    EXPECT_TRUE(RequestFocus(60, 5));
    EXPECT_EQ(GetFocusedWidget(), b);
    // The point lies past b, whose rect ends before x = 90. The refusal takes the focus from
    // nobody: the log shows no lost event for b.
    EXPECT_FALSE(RequestFocus(95, 95));  // the root refuses it

    // The lost event carries 0,0 and not the point of the request that caused it.
    const std::vector<CSeenEvent> expected = {
        {"a", kEventFocusGained, 5, 5},
        {"a", kEventFocusLost, 0, 0},
        {"b", kEventFocusGained, 60, 5},
    };
    EXPECT_EQ(log, expected);
    // Deleting the focused widget must clear the global focus pointer, which would otherwise point
    // at freed memory.
    delete b;
    EXPECT_EQ(GetFocusedWidget(), nullptr);
    EXPECT_TRUE(HasKeyboardFocus(nullptr));
}

TEST_F(WidgetTest, AFocusRequestLooksIntoChildrenThatRefuseIt)
{
    CWidget* panel = Make(root.get(), {0, 0, 50, 50}, "panel");
    CWidget* field = Make(panel, {10, 10, 20, 20}, "field", true);
    // Panel masks focus events, as widgets do by default, so the request looks for a child at the
    // point. The field starts at 10,10, so 5,5 finds none, and root refuses as well.
    EXPECT_FALSE(RequestFocus(5, 5));
    EXPECT_TRUE(RequestFocus(15, 15));
    EXPECT_EQ(GetFocusedWidget(), field);
}

TEST_F(WidgetTest, MaskingIsASetOfTypes)
{
    CWidget plain;
    EXPECT_TRUE(plain.IsEventMasked(kEventFocusGained));
    EXPECT_TRUE(plain.IsEventMasked(kEventFocusLost));
    // Masking twice and unmasking once leaves the type unmasked, so masks are not counted.
    plain.MaskEvent(3, true);
    plain.MaskEvent(3, true);
    plain.MaskEvent(3, false);
    EXPECT_FALSE(plain.IsEventMasked(3));
    // Unmasking a type that was not masked changes nothing.
    plain.MaskEvent(5, false);
    EXPECT_FALSE(plain.IsEventMasked(5));
}

TEST_F(WidgetTest, ChildrenLieBelowTheirParentWithTheHeadNearest)
{
    CWidget* a = Make(root.get(), {0, 0, 1, 1}, "a");
    CWidget* b = Make(root.get(), {0, 0, 1, 1}, "b");
    CWidget* a1 = Make(a, {0, 0, 1, 1}, "a1");
    // Tail a at -1 with a1 at -2; head b below a's subtree.
    EXPECT_EQ(a->GetDepth(), -1);
    EXPECT_EQ(a1->GetDepth(), -2);
    EXPECT_EQ(b->GetDepth(), -3);
    // The range counts a widget with its whole subtree: root, a, a1 and b make 4.
    EXPECT_EQ(root->GetDepthRecord().GetRange(), 4);
    ASSERT_TRUE(a1->GetSprite());
    // The sprite is what gets drawn, so its z has to follow the widget's depth through each
    // reordering.
    EXPECT_EQ(a1->GetSprite()->GetZ(), -2);

    b->BringToFront();  // already the head
    EXPECT_EQ(b->GetDepth(), -3);
    // A widget moves together with its subtree: b rises to -1, a becomes the head at -2 and a1
    // stays one below it at -3.
    a->BringToFront();
    EXPECT_EQ(b->GetDepth(), -1);
    EXPECT_EQ(a->GetDepth(), -2);
    EXPECT_EQ(a1->GetDepth(), -3);
    EXPECT_EQ(a1->GetSprite()->GetZ(), -3);

    // Deleting b closes the gap it leaves, so a and a1 each move up by one and the range drops to
    // 3.
    delete b;
    EXPECT_EQ(a->GetDepth(), -1);
    EXPECT_EQ(a1->GetDepth(), -2);
    EXPECT_EQ(root->GetDepthRecord().GetRange(), 3);
}

TEST_F(WidgetTest, DeletingAParentDeletesItsSubtree)
{
    CWidget* chain = root.get();
    // Each widget becomes the parent of the next, giving a chain of nine under root. Deleting its
    // top must reach down through all levels and also take the top out of root's list.
    for (int i = 0; i < 9; ++i)
        chain = Make(chain, {0, 0, 1, 1}, "link");
    EXPECT_EQ(CRecordingWidget::sLive, 10);
    delete root->GetChildren().front();
    EXPECT_EQ(CRecordingWidget::sLive, 1);
    EXPECT_TRUE(root->GetChildren().empty());
}

TEST_F(WidgetTest, MovesCarryTheChildrenAndRelativeRectsStartAtTheParentCorner)
{
    root->MoveTo(10, 10);
    // With true as the third argument the rect counts from the parent's corner: the child lands at
    // 10 + 1, 10 + 2 = 11,12 and the grandchild at 11 + 10, 12 + 10 = 21,22.
    CWidget child(root.get(), {1, 2, 13, 14}, true, "", "");
    CWidget grandchild(&child, {10, 10, 3, 4}, true, "", "");
    EXPECT_EQ(grandchild.GetRect(), CRect<int>(21, 22, 3, 4));
    root->MoveBy(5, -5);
    EXPECT_EQ(child.GetRect(), CRect<int>(16, 7, 13, 14));
    EXPECT_EQ(grandchild.GetRect(), CRect<int>(26, 17, 3, 4));
    EXPECT_EQ(grandchild.GetSprite()->GetX(), 26);
    child.RemoveChild(&grandchild);  // stack objects leave before the tree dies
    root->RemoveChild(&child);
}

TEST_F(WidgetTest, ResizeRelaysChildrenByTheirLayoutMode)
{
    CWidget* scaled = Make(root.get(), {10, 20, 30, 40}, "scaled");
    // Both sides double, so position and size of the child double with them.
    root->Resize(200, 200);
    EXPECT_EQ(scaled->GetRect(), CRect<int>(20, 40, 60, 80));
}

TEST_F(WidgetTest, GeometryStaysWithinTheLayoutLimit)
{
    CWidget* child = Make(root.get(), {10, 20, 30, 40}, "child");
    // The first value is too large for an int and the third too large for a double, where it
    // becomes infinity; both end at the limit. The fourth does the same on the negative side.
    child->SetLayout("999999999999", "0", "10 ^ 400", "0 - 10 ^ 400");
    EXPECT_EQ(child->GetRect(), CRect<int>(kLayoutLimit, 0, kLayoutLimit, -kLayoutLimit));
    // The root of a negative number is NaN, which has no nearest limit and reads as 0.
    EXPECT_EQ(EvaluateLayoutExpression("sqrt(0 - 1)", nullptr, nullptr), 0);

    // Shrinking the parent first makes the next scale factor huge: 1000 times 2^27 is about 134
    // thousand million, far outside a 32-bit int, so the clamp has to come before the conversion.
    root->Resize(2, 2);
    child->SetLayout("0", "0", "1000", "1000");
    root->Resize(2000000000, 2000000000);  // scales the child by 2^27
    EXPECT_EQ(root->GetRect(), CRect<int>(0, 0, kLayoutLimit, kLayoutLimit));
    EXPECT_EQ(child->GetRect(), CRect<int>(0, 0, kLayoutLimit, kLayoutLimit));
    root->MoveBy(2000000000, -2000000000);
    EXPECT_EQ(root->GetRect().x, kLayoutLimit);
    EXPECT_EQ(child->GetRect().x, kLayoutLimit);
    EXPECT_EQ(child->GetRect().y, -kLayoutLimit);
}

TEST_F(WidgetTest, PlainNumbersGiveAnAbsoluteRectAndNoLayout)
{
    CWidget* child = Make(root.get(), {1, 2, 3, 4}, "child");
    // An expression goes in first, so that the null layout below shows that plain numbers remove
    // it.
    child->SetLayout("parent.x", "0", "1", "1");
    // Blanks around a number are ignored and 30.7 is cut to 30.
    child->SetLayout("10", " 20 ", "30.7", "40");
    EXPECT_EQ(child->GetRect(), CRect<int>(10, 20, 30, 40));
    EXPECT_EQ(child->GetLayout(), nullptr);
    // The width doubles and the height halves, so x and w become 20 and 60 while y and h become 10
    // and 20.
    root->Resize(200, 50);  // scale mode, not the numbers
    EXPECT_EQ(child->GetRect(), CRect<int>(20, 10, 60, 20));
}

TEST_F(WidgetTest, LayoutExpressionsFollowEveryResizeOfTheParent)
{
    CWidget* child = Make(root.get(), {1, 2, 3, 4}, "child");
    child->SetLayout("parent.x + 10", "parent.y + 11", "parent.w / 10", "parent.h / 10");
    EXPECT_EQ(child->GetRect(), CRect<int>(10, 11, 10, 10));
    root->Resize(200, 300);
    EXPECT_EQ(child->GetRect(), CRect<int>(10, 11, 20, 30));

    child->SetLayout("parent.x + 1", "parent.y + 2", "parent.w - 3", "parent.h - 4");
    // The sizes shrink and grow on each axis in turn. Each rect comes from the parent's current
    // size, so nothing is lost on the way through the small ones: 10 by 10 gives 7 by 6, and 100
    // by 100 still gives 97 by 96.
    for (const CPoint<int>& size : {CPoint<int>(10, 10), CPoint<int>(100, 10),
                                    CPoint<int>(10, 100), CPoint<int>(100, 100)}) {
        root->Resize(size);
        EXPECT_EQ(child->GetRect(), CRect<int>(1, 2, size.x - 3, size.y - 4));
    }
    root->MoveTo(10, 10);  // a move carries the child without re-laying it
    EXPECT_EQ(child->GetRect(), CRect<int>(11, 12, 97, 96));
}

TEST(LayoutExpressionTest, PlainNumbersAreToldApartFromExpressions)
{
    // Empty and blank text count as numbers, and so does text with several points; a sign must
    // touch its digits.
    for (const char* number : {"", " \t ", " 12 ", "-3", "+4", "1.5", "1.2.3"})
        EXPECT_FALSE(IsNotANumber(number)) << number;
    // A sign alone, an exponent and a blank after the sign all make an expression.
    for (const char* expression : {"-", "+", "2*3", "parent.x", "1e5", "- 3"})
        EXPECT_TRUE(IsNotANumber(expression)) << expression;
}

TEST(LayoutExpressionTest, EvaluatesWithTheRectsAndTruncates)
{
    CWidget parent(nullptr, {5, -7, 45, 30}, false, "", "");
    CWidget child(nullptr, {1, 2, 3, 4}, false, "", "");
    struct Case
    {
        const char* expression;
        int value;
    };
    // Results are cut towards zero: 45 / 10 = 4.5 gives 4, and 5 * -2.5 = -12.5 gives -12, not
    // -13. Division by zero gives 0, whereas a power that overflows gives the limit.
    const Case cases[] = {
        {"parent.w / 10", 4},        {"parent.x - 10", -5},
        {"parent.y * 2", -14},       {"this.w + parent.h", 33},
        {"", 0},                     {"parent.w / 0", 0},
        {"sqrt(0 - 1)", 0},          {"10 ^ 400", kLayoutLimit},
        {"0 - 10 ^ 400", -kLayoutLimit}, {"parent.x * -2.5", -12},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EvaluateLayoutExpression(c.expression, &child, &parent), c.value)
            << c.expression;
}

TEST(LayoutExpressionTest, AMalformedExpressionDoesNotLeakIntoTheNextOne)
{
    // The results of the bad inputs do not matter here, only that the next expression still gives
    // 5. "parent.w" is well formed but has no parent to read from.
    for (const char* bad : {"1 2 3", "((", "+ * /", "parent.w", "sin", ")1("}) {
        EvaluateLayoutExpression(bad, nullptr, nullptr);
        EXPECT_EQ(EvaluateLayoutExpression("2 + 3", nullptr, nullptr), 5) << bad;
    }
}

TEST(LayoutExpressionTest, PlainNumbersAreReadAsIntsWithinTheLimit)
{
    EXPECT_EQ(ReadLayoutNumber("12.7"), 12);
    EXPECT_EQ(ReadLayoutNumber(" -3 "), -3);
    EXPECT_EQ(ReadLayoutNumber(""), 0);
    EXPECT_EQ(ReadLayoutNumber("999999999999"), kLayoutLimit);
}

}  // namespace
}  // namespace velk::ui
