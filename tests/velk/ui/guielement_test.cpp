// Dragging a sprite through the mouse singleton.
#include "velk/ui/guielement.h"

#include <gtest/gtest.h>

#include <memory>

#include "velk/platform/mouse.h"
#include "velk/utils/eventbridge/eventbridge.h"

namespace velk::k4gui {
namespace {

// A 20 by 20 sprite at 50, 50 is the drag target. Input is fired into the event bridge, and the
// element has to pick it up from there by itself.
class GuiElementTest : public ::testing::Test
{
protected:
    GuiElementTest()
    {
        auto* visual = new CSprite;
        visual->SetRect(CRect<int>(50, 50, 20, 20));
        element = std::make_unique<CGuiElement>(visual);
    }

    // Button events carry no position, so the last move decides where a press lands.
    void MoveTo(int x, int y) { bridge->FireMouseMove(x, y, 0, 0); }

    CEventBridge* bridge = CEventBridge::GetSingletonPtr();
    std::unique_ptr<CGuiElement> element;
};

TEST_F(GuiElementTest, TheVisualFollowsThePointerWithThePressOffset)
{
    MoveTo(55, 60);
    bridge->FireMouseButtonDown(1);
    MoveTo(100, 100);
    // The press was 5 right of and 10 below the corner, and that offset is kept: 100 - 5 = 95 and
    // 100 - 10 = 90.
    EXPECT_EQ(element->GetVisual()->GetX(), 95);
    EXPECT_EQ(element->GetVisual()->GetY(), 90);
    EXPECT_EQ(element->GetRect(), CRect<int>(95, 90, 20, 20));
}

TEST_F(GuiElementTest, OnlyTheLeftButtonAloneStartsADrag)
{
    // Mask 5 contains the left bit, so the element must compare the whole mask with 1 and not test
    // the bit.
    for (int mask : {4, 5, 2}) {
        MoveTo(55, 60);
        bridge->FireMouseButtonDown(mask);
        MoveTo(100, 100);
        EXPECT_FALSE(element->IsDragging()) << mask;
        EXPECT_EQ(element->GetVisual()->GetX(), 50) << mask;
        // Released again so that the next mask starts with no button down.
        bridge->FireMouseButtonUp(mask);
    }
}

TEST_F(GuiElementTest, AReleaseOutsideTheElementEndsTheDrag)
{
    MoveTo(55, 60);
    bridge->FireMouseButtonDown(1);
    MoveTo(300, 300);
    bridge->FireMouseButtonUp(1);
    EXPECT_FALSE(element->IsDragging());
    MoveTo(400, 400);
    // The drag stopped at 300 - 5 = 295; the later move to 400 no longer counts.
    EXPECT_EQ(element->GetVisual()->GetX(), 295);
}

TEST_F(GuiElementTest, AnElementWithoutVisualIsNeverHit)
{
    element = std::make_unique<CGuiElement>(nullptr);
    EXPECT_EQ(element->GetRect(), CRect<int>(0, 0, 0, 0));
    EXPECT_EQ(element->GetZ(), 0);
    // The pointer is right on the corner of the empty rectangle, which still must not count as a
    // hit.
    MoveTo(0, 0);
    bridge->FireMouseButtonDown(1);
    EXPECT_FALSE(element->IsDragging());
    bridge->FireMouseButtonUp(1);
}

TEST_F(GuiElementTest, ADestroyedElementLeavesTheMouseWhileDragging)
{
    MoveTo(55, 60);
    bridge->FireMouseButtonDown(1);
    element.reset();
    MoveTo(100, 100);  // must not reach the dead element
    bridge->FireMouseButtonUp(1);
}

}  // namespace
}  // namespace velk::k4gui
