// Button clicks, double clicks on a fake clock, drags and the mouse-state
// animations.
#include "velk/ui/buttonwidget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fake_clock.h"
#include "velk/gfx/animation/animatedsprite.h"
#include "velk/gfx/animation/animation.h"
#include "ui_test_helpers.h"
#include "velk/utils/signalslot/slot.h"

namespace velk::ui {
namespace {

using testing::MouseEvent;

// A sprite that records the animations it is asked to play.
class CAnimationRecorder : public CSprite
{
public:
    explicit CAnimationRecorder(std::vector<std::string>* played) : mPlayed(played) {}
    void PlayAnimation(const std::string& name) override { mPlayed->push_back(name); }

private:
    std::vector<std::string>* mPlayed;  // not owned
};

// Counts what the button signals.
class CButtonOwner
{
public:
    void OnClick() { ++clicks; }
    void OnDoubleClick() { ++doubleClicks; }
    void OnDrag(int dx, int dy) { drags.emplace_back(dx, dy); }

    // Holds the slots made for this owner, so a test can see whether the button's end has removed
    // them.
    CSlotList slots;
    int clicks = 0;
    int doubleClicks = 0;
    std::vector<CPoint<int>> drags;
};

class ButtonWidgetTest : public ::testing::Test
{
protected:
    ButtonWidgetTest()
    {
        button.SetSprite(new CAnimationRecorder(&played));
        button.click.Connect(new CSlot(&owner, &CButtonOwner::OnClick));
        button.doubleClick.Connect(new CSlot(&owner, &CButtonOwner::OnDoubleClick));
        button.drag.Connect(new CSlot(&owner, &CButtonOwner::OnDrag));
    }

    // Sends the event down from the root, as the desktop would. A move or release outside the
    // button doesn't reach it by position, so while the button holds the capture it is handed over
    // directly. The capture is looked up after the root has had the event, and places inside the
    // button are left out, so the button doesn't get the same event twice.
    void Send(int type, int x, int y, int buttons = 1)
    {
        CMouseEvent e = MouseEvent(type, x, y, buttons);
        root.OnEvent(e);
        if (HasMouseCapture(&button) && (type == kEventMouseMove || type == kEventMouseButtonUp) &&
            !IsPointInsideRect(button.GetRect(), x, y)) {
            button.OnMouseEvent(e);  // what the desktop's capture list does
        }
    }

    testing::ScopedFakeClock clock;
    std::vector<std::string> played;
    CButtonOwner owner;
    // Declared after the owner and the list of played names, so the widgets are destroyed first,
    // while what the button's slots and sprite point to still exists.
    CWidget root{nullptr, {0, 0, 200, 200}, false, "", ""};
    CButtonWidget& button = *new CButtonWidget(&root, {10, 10, 20, 20}, false, "", "");
};

TEST_F(ButtonWidgetTest, APressAndReleaseOnTheButtonIsOneClick)
{
    // The move with no button down comes first, to bring the mouse over the button and give
    // "mouse_over" its place in the list.
    Send(kEventMouseMove, 15, 15, 0);
    Send(kEventMouseButtonDown, 15, 15);
    Send(kEventMouseButtonUp, 15, 15);
    EXPECT_EQ(owner.clicks, 1);
    EXPECT_EQ(played, (std::vector<std::string>{"mouse_over", "mouse_button_down",
                                                "mouse_button_up"}));
    EXPECT_FALSE(HasMouseCapture(&button));
}

TEST_F(ButtonWidgetTest, LeavingTheButtonBeforeTheReleaseCancelsTheClick)
{
    // With dragging off, leaving the button is a plain cancel. The button ends at 30, so (100,
    // 100) is well outside, and the release there must not add "mouse_button_up".
    button.SetDraggable(false);
    Send(kEventMouseMove, 15, 15, 0);
    Send(kEventMouseButtonDown, 15, 15);
    Send(kEventMouseMove, 100, 100);
    Send(kEventMouseButtonUp, 100, 100);
    EXPECT_EQ(owner.clicks, 0);
    EXPECT_EQ(played, (std::vector<std::string>{"mouse_over", "mouse_button_down", "mouse_out"}));
}

TEST_F(ButtonWidgetTest, TwoPressesUnder300MsApartAreADoubleClick)
{
    struct Case
    {
        std::uint32_t gap;
        int doubleClicks;
    };
    // The limit itself is outside: 299 ms is a double click, 300 is not. The clock stands still
    // between the two passes, so if the second press of the first pass had armed another double
    // click, the next pass would count one at a gap of 0.
    for (const Case& c : {Case{299, 1}, Case{300, 0}}) {
        owner.doubleClicks = 0;
        Send(kEventMouseButtonDown, 15, 15);
        Send(kEventMouseButtonUp, 15, 15);
        clock.Advance(c.gap);
        Send(kEventMouseButtonDown, 15, 15);  // disarms either way
        Send(kEventMouseButtonUp, 15, 15);
        EXPECT_EQ(owner.doubleClicks, c.doubleClicks) << c.gap;
    }
    Send(kEventMouseButtonDown, 15, 15);  // arms again
    clock.Advance(10);
    Send(kEventMouseButtonDown, 15, 15);
    EXPECT_EQ(owner.doubleClicks, 1);
    // Two releases in each of the two passes make four clicks; the two presses after the loop have
    // no release and add none.
    EXPECT_EQ(owner.clicks, 4);
}

TEST_F(ButtonWidgetTest, ADragReportsTheMoveThatKeepsThePressOffsetAndHoldsTheCapture)
{
    // The press is 2 right of and 3 below the button's corner at (10, 10). To keep that offset
    // under a mouse at (150, 100) the corner has to go to (148, 97), a move of (138, 87). The
    // release at the same point adds no second drag.
    Send(kEventMouseButtonDown, 12, 13);
    EXPECT_TRUE(HasMouseCapture(&button));
    Send(kEventMouseMove, 150, 100);  // outside: through the capture
    Send(kEventMouseButtonUp, 150, 100);
    EXPECT_FALSE(HasMouseCapture(&button));
    ASSERT_EQ(owner.drags.size(), 1u);
    EXPECT_EQ(owner.drags[0], CPoint<int>(138, 87));
}

TEST_F(ButtonWidgetTest, OtherButtonsNeitherClickNorDrag)
{
    // Same path as a click, but with 4 as the buttons value instead of 1, which must not take the
    // capture even on the press.
    Send(kEventMouseButtonDown, 15, 15, 4);
    Send(kEventMouseButtonUp, 15, 15, 4);
    EXPECT_EQ(owner.clicks, 0);
    EXPECT_FALSE(HasMouseCapture(&button));
}

TEST_F(ButtonWidgetTest, DestroyingTheButtonLeavesTheCaptureAndDisconnects)
{
    Send(kEventMouseButtonDown, 15, 15);
    // From here on the reference names a dead object, so only its address may be used, as the
    // capture check does. The press before it matters: without a held capture there would be
    // nothing to give up.
    delete &button;
    EXPECT_FALSE(HasMouseCapture(&button));
    EXPECT_EQ(owner.slots.GetCount(), 0u);
}

TEST_F(ButtonWidgetTest, AnAnimatedSpritePlaysTheMouseStateAnimations)
{
    auto* sprite = new CAnimatedSprite;
    for (const char* name : {"mouse_over", "mouse_out", "mouse_button_down", "mouse_button_up"})
        sprite->AddAnimation(new CAnimation(name));
    // Replaces the recorder, so the names now have to find real animations in the sprite, and the
    // one in play is read from the sprite itself.
    button.SetSprite(sprite);
    Send(kEventMouseMove, 15, 15, 0);
    ASSERT_NE(sprite->GetCurrentAnimation(), nullptr);
    EXPECT_EQ(sprite->GetCurrentAnimation()->GetName(), "mouse_over");
    Send(kEventMouseButtonDown, 15, 15);
    EXPECT_EQ(sprite->GetCurrentAnimation()->GetName(), "mouse_button_down");
    Send(kEventMouseButtonUp, 15, 15);
    EXPECT_EQ(sprite->GetCurrentAnimation()->GetName(), "mouse_button_up");
}

TEST_F(ButtonWidgetTest, AButtonKeepsItsCentresProportionalPlace)
{
    // The centre lies a tenth of the way along both sides of the 200 x 200 root, and a tenth of
    // 400 and of 100 gives the new one. Half the button's size, 10, taken off each way gives the
    // corner.
    root.Resize(400, 100);
    // Centre (20, 20) goes to (40, 10); the size stays.
    EXPECT_EQ(button.GetRect(), CRect<int>(30, 0, 20, 20));
}

}  // namespace
}  // namespace velk::ui
