// Self-test "CWidgetTest": widget trees built and deleted, moved, resized
// and re-laid, children brought to the front, and mouse and focus events
// routed through a tree and through the desktop.
#include <memory>

#include "velk/tester/selftest.h"
#include "velk/tester/registeredtests.h"
#include "velk/tester/tester.h"
#include "velk/ui/desktopwidget.h"
#include "velk/ui/eventbase.h"
#include "velk/ui/uievent.h"
#include "velk/ui/widget.h"

namespace velk::ui::test {

// A widget that notes the types of the last two mouse or focus events that
// reached it, and counts the live testers.
class CWidgetTester : public CWidget
{
public:
    CWidgetTester(CWidget* parent, CRect<int> rect, bool relative, int testerId)
        : CWidget(parent, rect, relative, "", ""), id(testerId)
    {
        ++LiveCount();
    }
    // Lets a test see that deleting a parent took the whole subtree along: the count must fall
    // back to what it was before.
    ~CWidgetTester() override { --LiveCount(); }

    void OnMouseEvent(CMouseEvent& event) override { Note(event); }
    void OnFocusEvent(CFocusEvent& event) override { Note(event); }

    static int& LiveCount()
    {
        static int count = 0;
        return count;
    }

    int id;
    int lastEventType = 0;
    int previousEventType = 0;

private:
    void Note(const IEvent& event)
    {
        // The older type has to be moved first, or both fields would end up with the new one.
        previousEventType = lastEventType;
        lastEventType = event.type;
    }
};

namespace {

using TesterPtr = std::unique_ptr<CWidgetTester>;

// A tester without parent, deleted with its subtree when the pointer goes.
TesterPtr Root(CRect<int> rect)
{
    // The smart pointer matters because VELK_SELFTEST_CHECK returns straight out of the test: the
    // tree is deleted on that path too, and a failed test leaves no testers behind.
    return std::make_unique<CWidgetTester>(nullptr, rect, false, 0);
}

CRect<int> Rect(int x, int y, int w, int h)
{
    return CRect<int>(x, y, w, h);
}

// Builds a flat tree and then a chain, and reads from the live count whether deleting the root
// deletes everything below it.
int TestWidgetTree()
{
    delete new CWidgetTester(nullptr, Rect(0, 0, 0, 0), false, 0);

    // Later counts are compared with this one and not with 0, so testers that are alive for
    // another reason do not disturb the result.
    const int before = CWidgetTester::LiveCount();
    TesterPtr parent = Root(Rect(0, 0, 0, 0));
    // The bare new is no leak: the parent takes its children over and deletes them with itself.
    for (int i = 0; i < 8; ++i)
        new CWidgetTester(parent.get(), Rect(0, 0, 0, 0), false, i + 1);
    VELK_SELFTEST_CHECK(parent->GetChildren().size() == 8);
    parent.reset();

    TesterPtr first = Root(Rect(0, 0, 0, 0));
    CWidget* last = first.get();
    // Each new widget becomes the parent of the next, which gives a chain nine deep, the root
    // included.
    for (int i = 1; i < 9; ++i)
        last = new CWidgetTester(last, Rect(0, 0, 0, 0), false, i);
    // Also proves that the flat tree is gone: had its root and eight children stayed, the count
    // would be before + 18.
    VELK_SELFTEST_CHECK(CWidgetTester::LiveCount() == before + 9);
    first.reset();
    VELK_SELFTEST_CHECK(CWidgetTester::LiveCount() == before);
    return 0;
}

// Checks that relative rects are turned into absolute ones, that children move along with their
// parent, and that a tree survives a run of resizes.
int TestWidgetMoveResize()
{
    delete new CWidgetTester(nullptr, Rect(0, 1, 2, 3), false, 0);

    const int before = CWidgetTester::LiveCount();
    TesterPtr parent = Root(Rect(10, 10, 20, 20));
    // The inner new is the child and serves as parent of the outer one, the grandchild. These two
    // give absolute rects, unlike the relative ones in the loop below.
    new CWidgetTester(new CWidgetTester(parent.get(), Rect(11, 12, 13, 14), false, 1),
                      Rect(21, 22, 3, 4), false, 2);
    parent.reset();

    // The first pass deletes the tree as it was built, the second moves it before that.
    for (int pass = 0; pass < 2; ++pass) {
        parent = Root(Rect(10, 10, 20, 20));
        auto* child = new CWidgetTester(parent.get(), Rect(1, 2, 13, 14), true, 1);
        auto* grandchild = new CWidgetTester(child, Rect(10, 10, 3, 4), true, 2);
        // The offsets add up from the root: 10 + 1 and 10 + 2 place the child at (11, 12), and 10
        // more on each axis places the grandchild at (21, 22).
        VELK_SELFTEST_CHECK(child->GetRect() == Rect(11, 12, 13, 14));
        VELK_SELFTEST_CHECK(grandchild->GetRect() == Rect(21, 22, 3, 4));
        if (pass == 1) {
            parent->MoveTo(0, 0);
            parent->MoveBy(5, 5);
            // The two moves leave the parent at (5, 5), so the child stands at (5 + 1, 5 + 2) and
            // the grandchild 10 further on each axis. The sizes must not change.
            VELK_SELFTEST_CHECK(child->GetRect() == Rect(6, 7, 13, 14));
            VELK_SELFTEST_CHECK(grandchild->GetRect() == Rect(16, 17, 3, 4));
        }
        parent.reset();
    }

    parent = Root(Rect(0, 0, 100, 1000));
    // From here to the end only the parent's final rect and the live count are checked. The
    // children are there so that the resizes have a subtree to work through, growing and shrinking
    // on one axis or both.
    parent->Resize(1000, 10000);
    auto* child = new CWidgetTester(parent.get(), Rect(0, 0, 10, 11), true, 1);
    child->Resize(100, 1000);
    parent->Resize(1000, 100);
    child->Resize(100, 100);
    parent->Resize(100, 100);
    parent->Resize(100, 1000);
    parent->Resize(1000, 1000);
    new CWidgetTester(parent.get(), Rect(900, 100, 100, 900), true, 2);
    // Leaves the second child, placed at x = 900, well outside the parent's new width of 100.
    parent->Resize(100, 100);
    new CWidgetTester(child, Rect(1, 2, 3, 4), true, 3);
    parent->Resize(1000, 1000);
    VELK_SELFTEST_CHECK(parent->GetRect() == Rect(0, 0, 1000, 1000));
    parent.reset();
    VELK_SELFTEST_CHECK(CWidgetTester::LiveCount() == before);
    return 0;
}

// Checks that a deleted child leaves its parent's list, and that the front of that list is the
// widget last brought to the front.
int TestWidgetBringToFront()
{
    const int before = CWidgetTester::LiveCount();
    const CRect<int> unit = Rect(0, 0, 1, 1);

    TesterPtr root = Root(unit);
    new CWidgetTester(new CWidgetTester(root.get(), unit, false, 1), unit, false, 3);
    new CWidgetTester(root.get(), unit, false, 2);
    root.reset();

    root = Root(unit);
    // The child has to take itself out of the parent's list, or the parent would later delete it a
    // second time.
    delete new CWidgetTester(root.get(), unit, false, 1);
    VELK_SELFTEST_CHECK(root->GetChildren().empty());
    auto* first = new CWidgetTester(root.get(), unit, false, 2);
    new CWidgetTester(first, unit, false, 3);
    new CWidgetTester(root.get(), unit, false, 4);
    // Takes tester 3 along, so that only tester 4 remains under the root.
    delete first;
    VELK_SELFTEST_CHECK(root->GetChildren().size() == 1);
    root.reset();

    root = Root(unit);
    first = new CWidgetTester(root.get(), unit, false, 1);
    auto* second = new CWidgetTester(root.get(), unit, false, 2);
    first->BringToFront();
    // Repeated on purpose: bringing the front widget to the front again must change nothing.
    first->BringToFront();
    VELK_SELFTEST_CHECK(root->GetChildren().front() == first);
    second->BringToFront();
    VELK_SELFTEST_CHECK(root->GetChildren().front() == second);
    (new CWidgetTester(first, unit, false, 3))->BringToFront();
    first->BringToFront();
    // The root has no parent whose list could be reordered; the call must leave the order of its
    // own children alone.
    root->BringToFront();
    VELK_SELFTEST_CHECK(root->GetChildren().front() == first);
    // Every widget lies nearer than its parent.
    VELK_SELFTEST_CHECK(first->GetDepth() < root->GetDepth());
    // A smaller depth is nearer to the viewer, so depths fall from the root to the grandchild.
    VELK_SELFTEST_CHECK(first->GetChildren().front()->GetDepth() < first->GetDepth());
    root.reset();
    VELK_SELFTEST_CHECK(CWidgetTester::LiveCount() == before);
    return 0;
}

// The child's rect under the last layout of the layout test.
bool FollowsLastLayout(const CWidget& child, const CWidget& parent)
{
    // With the parent at (10, 10) and 100 x 100 in size, the child must be at (11, 12) and 97 x
    // 96.
    const CRect<int> p = parent.GetRect();
    return child.GetRect() == Rect(p.x + 1, p.y + 2, p.w - 3, p.h - 4);
}

// Checks that layout formulas take effect as soon as they are set, replacing the rect given at
// construction, and are worked out again whenever the parent moves or changes size.
int TestWidgetLayout()
{
    const int before = CWidgetTester::LiveCount();
    TesterPtr parent = Root(Rect(0, 0, 100, 100));
    auto* child = new CWidgetTester(parent.get(), Rect(1, 2, 3, 4), false, 1);
    child->SetLayout("parent.x + 10", "parent.y + 11", "parent.w / 10", "parent.h / 10");
    VELK_SELFTEST_CHECK(child->GetRect() == Rect(10, 11, 10, 10));
    child->SetLayout("parent.x + (parent.w / 2 - 5)", "parent.y + (parent.h / 2 - 5)", "10",
                     "10");
    // Centres a box of fixed size: 100 / 2 - 5 = 45 on both axes.
    VELK_SELFTEST_CHECK(child->GetRect() == Rect(45, 45, 10, 10));
    child->SetLayout("parent.x + ( parent.w / 2 - ( parent.w * 0.9 / 2 ) )",
                     "parent.y + ( parent.h / 2 - ( parent.h * 0.9 / 2 ) )", "parent.w * 0.9",
                     "parent.h * 0.9");
    // Centres a box of nine tenths of the parent: it is 90 wide and starts at 50 - 45 = 5.
    VELK_SELFTEST_CHECK(child->GetRect() == Rect(5, 5, 90, 90));
    child->SetLayout("parent.x + 1", "parent.y + 2", "parent.w - 3", "parent.h - 4");
    VELK_SELFTEST_CHECK(FollowsLastLayout(*child, *parent));

    // Absolute and relative moves are mixed, but only the last place, (10, 10), counts for the
    // check.
    parent->MoveTo(10, 10);
    parent->MoveBy(1, 2);
    parent->MoveTo(0, 1);
    parent->MoveTo(10, 10);
    VELK_SELFTEST_CHECK(FollowsLastLayout(*child, *parent));
    // The smallest size still leaves the child a positive rect, 7 x 6, and the four steps change
    // both axes together as well as one alone.
    const int sizes[][2] = {{10, 10}, {100, 10}, {10, 100}, {100, 100}};
    for (const auto& size : sizes) {
        parent->Resize(size[0], size[1]);
        VELK_SELFTEST_CHECK(FollowsLastLayout(*child, *parent));
    }
    parent.reset();
    VELK_SELFTEST_CHECK(CWidgetTester::LiveCount() == before);
    return 0;
}

CMouseEvent Mouse(int type, int x, int y, int buttons = 0)
{
    return CMouseEvent(type, x, y, buttons, nullptr);
}

// Takes the event by value because the handlers want a reference they may write to, which the
// temporary made by Mouse could not bind to.
void Send(CWidget& widget, CMouseEvent event)
{
    widget.OnEvent(event);
}

// Sends mouse events to the root of a tree and follows which widget counts as the one under the
// mouse, what the widget left behind is told, and how masking changes the target.
int TestTreeEvents()
{
    TesterPtr root = Root(Rect(0, 0, 100, 100));
    Send(*root, Mouse(kEventMouseButtonDown, 10, 10, 1));
    Send(*root, Mouse(kEventMouseButtonUp, 10, 10, 1));
    Send(*root, Mouse(kEventMouseMove, 10, 10));
    VELK_SELFTEST_CHECK(root->lastEventType == kEventMouseMove);
    root.reset();
    // The widget under the mouse has just been deleted, so the global pointer to it must have been
    // cleared, or the next event would reach freed memory.
    VELK_SELFTEST_CHECK(GetMouseOverWidget() == nullptr);

    root = Root(Rect(0, 0, 100, 100));
    auto* child = new CWidgetTester(root.get(), Rect(10, 10, 80, 80), false, 1);
    // An absolute rect, so it shares its top left corner with the child and covers 10 to 30 on
    // both axes.
    auto* grandchild = new CWidgetTester(child, Rect(10, 10, 20, 20), false, 2);
    Send(*root, Mouse(kEventMouseMove, 5, 5));
    VELK_SELFTEST_CHECK(GetMouseOverWidget() == root.get());
    Send(*root, Mouse(kEventMouseMove, 10, 10));
    // Root, child and grandchild all contain (10, 10); the deepest one wins, and a point on the
    // left and top edge counts as inside.
    VELK_SELFTEST_CHECK(GetMouseOverWidget() == grandchild);
    VELK_SELFTEST_CHECK(root->lastEventType == kEventMouseOut);
    Send(*root, Mouse(kEventMouseMove, 20, 20));
    Send(*root, Mouse(kEventMouseMove, 5, 5));
    VELK_SELFTEST_CHECK(grandchild->lastEventType == kEventMouseOut);
    // With these types masked the grandchild no longer takes the move at (20, 20), which falls to
    // its parent instead. The button press below still reaches it, so masking works by type and
    // does not hide the widget.
    for (int type : {1, 2, 3})
        grandchild->MaskEvent(type, true);
    Send(*root, Mouse(kEventMouseMove, 20, 20));
    VELK_SELFTEST_CHECK(GetMouseOverWidget() == child);
    Send(*root, Mouse(kEventMouseButtonDown, 20, 20, 1));
    VELK_SELFTEST_CHECK(grandchild->lastEventType == kEventMouseButtonDown);
    for (int type : {1, 2, 3})
        grandchild->MaskEvent(type, false);
    Send(*root, Mouse(kEventMouseMove, 20, 20));
    VELK_SELFTEST_CHECK(grandchild->lastEventType == kEventMouseMove);
    root.reset();
    VELK_SELFTEST_CHECK(GetMouseOverWidget() == nullptr);
    return 0;
}

// Checks keyboard focus through the shared desktop: a press gives it to a widget that accepts
// focus, a press elsewhere takes it away, and deleting the widget clears it.
int TestDesktopEvents()
{
    const int before = CWidgetTester::LiveCount();
    CDesktopWidget& desktop = *CDesktopWidget::GetSingletonPtr();
    // Gives the desktop its former size back however the test ends.
    struct CFormerSize
    {
        CDesktopWidget& desktop;
        CRect<int> rect;
        ~CFormerSize() { desktop.Resize(rect.w, rect.h); }
    } former{desktop, desktop.GetRect()};
    // Large enough for the press at (101, 101) to hit the desktop while missing the tester, which
    // ends at 100. The tester is declared after former, so it is deleted before the old size comes
    // back.
    desktop.Resize(500, 500);

    TesterPtr tester = std::make_unique<CWidgetTester>(&desktop, Rect(0, 0, 100, 100), false, 0);
    // Unmasking the focus events is what lets a widget take the focus; the second tester below
    // skips this and gets none.
    tester->MaskEvent(kEventFocusGained, false);
    tester->MaskEvent(kEventFocusLost, false);
    Send(desktop, Mouse(kEventMouseMove, 5, 5));
    Send(desktop, Mouse(kEventMouseButtonDown, 10, 10, 1));
    VELK_SELFTEST_CHECK(GetFocusedWidget() == tester.get());
    Send(desktop, Mouse(kEventMouseButtonDown, 101, 101, 1));
    VELK_SELFTEST_CHECK(GetFocusedWidget() == nullptr);
    VELK_SELFTEST_CHECK(tester->lastEventType == kEventFocusLost);
    tester.reset();
    // Presses where the deleted tester was: the desktop must no longer find it there.
    Send(desktop, Mouse(kEventMouseMove, 5, 5));
    Send(desktop, Mouse(kEventMouseButtonDown, 10, 10, 1));
    VELK_SELFTEST_CHECK(GetFocusedWidget() == nullptr);

    tester = std::make_unique<CWidgetTester>(&desktop, Rect(0, 0, 100, 100), false, 0);
    auto* child = new CWidgetTester(tester.get(), Rect(10, 10, 50, 50), false, 1);
    child->MaskEvent(kEventFocusGained, false);
    child->MaskEvent(kEventFocusLost, false);
    Send(desktop, Mouse(kEventMouseButtonDown, 5, 5, 1));
    // The point lies in the tester but outside the child, which begins at 10. Only the child
    // accepts focus, and it must not get it from a press beside it.
    VELK_SELFTEST_CHECK(GetFocusedWidget() == nullptr);
    Send(desktop, Mouse(kEventMouseButtonDown, 11, 11, 1));
    VELK_SELFTEST_CHECK(GetFocusedWidget() == child);
    Send(desktop, Mouse(kEventMouseButtonDown, 5, 5, 1));
    // A press on a widget that takes no focus itself still removes it from the child.
    VELK_SELFTEST_CHECK(GetFocusedWidget() == nullptr);
    tester.reset();
    VELK_SELFTEST_CHECK(CWidgetTester::LiveCount() == before);
    return 0;
}

}  // namespace

// Runs the parts in order and stops at the first that fails; that part has already logged its
// failed check, so nothing is added here.
int CWidgetTest()
{
    if (TestWidgetTree() != 0 || TestWidgetMoveResize() != 0 ||
        TestWidgetBringToFront() != 0 || TestWidgetLayout() != 0 || TestTreeEvents() != 0 ||
        TestDesktopEvents() != 0)
        return 1;
    // Both pointers are global and outlive the trees, so a leftover one would point at a deleted
    // widget and upset whatever handles the next event.
    VELK_SELFTEST_CHECK(GetFocusedWidget() == nullptr && GetMouseOverWidget() == nullptr);
    return 0;
}

}  // namespace velk::ui::test

// Entered into the registry, in the order of the built-in list, by
// registeredtests.cpp.
namespace velk::tester {

const CTestEntry kWidgetTest{&velk::ui::test::CWidgetTest, "CWidgetTest", __FILE__};

}  // namespace velk::tester
