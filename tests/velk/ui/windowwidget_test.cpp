// Window parts, title-bar moves, edge resizes with their cursors, maximising
// and closing.
#include "velk/ui/windowwidget.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/fake_clock.h"
#include "ui_test_helpers.h"
#include "velk/ui/buttonwidget.h"

namespace velk::ui {
namespace {

// Root is a plain widget and not the desktop, so Send has to deliver to capturing objects itself.
// Root owns the window and deletes it when the fixture goes.
class WindowWidgetTest : public ::testing::Test
{
protected:
    // Routes through the root, then, like the desktop, to capturing
    // objects the pointer is not over.
    void Send(int type, int x, int y, int buttons = 1)
    {
        CMouseEvent e(type, x, y, buttons, &mouse);
        // The capturing objects are collected before any of them is called, since a handler may
        // take or release the capture while it runs.
        std::vector<IEventBase*> capturing;
        for (IEventBase* object : {static_cast<IEventBase*>(window),
                                   static_cast<IEventBase*>(window->GetTitleBar())})
            if (HasMouseCapture(object))
                capturing.push_back(object);
        for (IEventBase* object : capturing)
            object->OnMouseEvent(e);
        root.OnEvent(e);
    }
    // The first move holds no button, so the pointer is over its target before the press. With
    // equal start and end points this is a plain click.
    void Drag(int fromX, int fromY, int toX, int toY)
    {
        Send(kEventMouseMove, fromX, fromY, 0);
        Send(kEventMouseButtonDown, fromX, fromY);
        Send(kEventMouseMove, toX, toY);
        Send(kEventMouseButtonUp, toX, toY);
    }

    testing::ScopedFakeClock clock;
    testing::CRecordingMouse mouse;
    CWidget root{nullptr, {0, 0, 800, 600}, false, "", ""};
    CWindowWidget* window = new CWindowWidget(&root, {100, 100, 200, 150}, false, "", "");
};

TEST_F(WindowWidgetTest, PartsAreLaidOutFromTheWindowRect)
{
    std::vector<CWidget*> order(root.GetChildren().front()->GetChildren().begin(),
                                root.GetChildren().front()->GetChildren().end());
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order[0], window->GetClient());
    EXPECT_EQ(order[1], window->GetCloseButton());
    EXPECT_EQ(order[2], window->GetMaximiseButton());
    EXPECT_EQ(order[3], window->GetTitleBar());
    // The frame is 2 wide and the title bar 20 high: x is 100 + 2 and the width 200 - 4 = 196. The
    // close button ends 5 before the right edge at 300, with another 5 between the buttons. The
    // client keeps 150 - 2 - 20 - 2 = 126 of the height.
    EXPECT_EQ(window->GetTitleBar()->GetRect(), CRect<int>(102, 102, 196, 20));
    EXPECT_EQ(window->GetMaximiseButton()->GetRect(), CRect<int>(250, 102, 20, 20));
    EXPECT_EQ(window->GetCloseButton()->GetRect(), CRect<int>(275, 102, 20, 20));
    EXPECT_EQ(window->GetClient()->GetRect(), CRect<int>(102, 122, 196, 126));
}

TEST_F(WindowWidgetTest, DraggingTheTitleBarMovesTheWholeWindow)
{
    // The pointer goes by 15,-5, and so do the window and each of its parts, with sizes unchanged.
    Drag(150, 110, 165, 105);
    EXPECT_EQ(window->GetRect(), CRect<int>(115, 95, 200, 150));
    EXPECT_EQ(window->GetClient()->GetRect(), CRect<int>(117, 117, 196, 126));
    EXPECT_EQ(window->GetCloseButton()->GetRect(), CRect<int>(290, 97, 20, 20));
    EXPECT_FALSE(HasMouseCapture(window->GetTitleBar()));
}

TEST_F(WindowWidgetTest, ClosingOnlyMarksTheWindow)
{
    Drag(280, 110, 280, 110);
    EXPECT_TRUE(window->IsClosed());
    // The window is still root's child after the click, so removing it is left to whoever checks
    // IsClosed.
    EXPECT_EQ(root.GetChildren().size(), 1u);
}

TEST_F(WindowWidgetTest, DoubleClickingTheTitleMaximisesAndRestores)
{
    Drag(150, 110, 150, 110);
    // The fake clock sets the gap between the two presses, so the double click does not depend on
    // how fast the test runs.
    clock.Advance(100);
    Send(kEventMouseButtonDown, 150, 110);
    Send(kEventMouseButtonUp, 150, 110);
    EXPECT_TRUE(window->IsMaximised());
    EXPECT_EQ(window->GetRect(), root.GetRect());
    EXPECT_EQ(window->GetClient()->GetRect(), CRect<int>(2, 22, 796, 576));

    // The frame still shows resize cursors, but a press does not resize.
    Drag(799, 300, 700, 300);
    EXPECT_EQ(window->GetRect(), root.GetRect());
    // The first request comes from the move onto the right edge at x = 799, before the press.
    EXPECT_EQ(mouse.cursors.front(), 6);

    // The rect from before maximising has to be remembered for this, and resizing becomes possible
    // again.
    window->ToggleMaximize();
    EXPECT_EQ(window->GetRect(), CRect<int>(100, 100, 200, 150));
    EXPECT_TRUE(window->IsResizable());
}

TEST_F(WindowWidgetTest, EdgeDragsResizeButNeverBelowTheMinimum)
{
    // The pointer ends at -201,-251, which would make both sizes negative; they stop at 100 by 50
    // while the top left corner stays put.
    Drag(299, 249, 299 - 500, 249 - 500);  // bottom-right corner
    EXPECT_EQ(window->GetRect(), CRect<int>(100, 100, 100, 50));
    EXPECT_EQ(window->GetClient()->GetRect(), CRect<int>(102, 122, 96, 26));

    window->Resize(200, 150);
    // On a left-edge drag the right edge at 300 is the fixed one, so at the minimum width of 100 x
    // stops at 200 instead of following the pointer to 601.
    Drag(101, 175, 601, 175);  // left edge to the right
    EXPECT_EQ(window->GetRect(), CRect<int>(200, 100, 100, 150));
    EXPECT_FALSE(HasMouseCapture(window));

    // The width is the pointer minus x, 399 - 200 = 199. The drag began on the last column, 299,
    // so the window grows by 99 and not by 100.
    Drag(299, 175, 399, 175);  // the right edge goes to the pointer
    EXPECT_EQ(window->GetRect(), CRect<int>(200, 100, 199, 150));
}

TEST_F(WindowWidgetTest, TheFrameShowsTheResizeCursorOfItsEdgeOrCorner)
{
    struct Case
    {
        int x, y;
        int edges;
        int cursor;
    };
    // Edges are bits: 1 left, 2 right, 4 top, 8 bottom, and a corner is the sum of two, as 1 + 4 =
    // 5. A corner reaches some way along its edges, so 290,101 is still top right. Opposite
    // corners share a cursor.
    const Case cases[] = {
        {298, 175, 2, 6},    // 1 inside the right edge, away from the corners
        {105, 100, 5, 8},    // 1 inside the top edge, 5 from the left
        {100, 175, 1, 6},    {200, 249, 8, 7},  {290, 101, 6, 9},
        {101, 240, 9, 9},    {299, 249, 10, 8}, {150, 150, 0, 0},
        {99, 175, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(window->GetResizeEdges(c.x, c.y), c.edges) << c.x << "," << c.y;
        EXPECT_EQ(window->GetResizeCursor(c.x, c.y), c.cursor) << c.x << "," << c.y;
    }
    Send(kEventMouseMove, 101, 175, 0);  // the frame: horizontal
    Send(kEventMouseMove, 150, 175, 0);  // the client area: arrow again
    // A second move within the client area asks for no cursor, so requests are made on a change
    // only.
    Send(kEventMouseMove, 151, 175, 0);
    EXPECT_EQ(mouse.cursors, (std::vector<int>{6, 1}));
}

}  // namespace
}  // namespace velk::ui
