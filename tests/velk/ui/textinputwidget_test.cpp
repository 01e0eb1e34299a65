// Text field editing keys, their bounds, the cursor sprite and clicks.
#include "velk/ui/textinputwidget.h"

#include <gtest/gtest.h>

#include <string>

#include "support/log_recorder.h"
#include "support/screen_fixture.h"
#include "ui_test_helpers.h"
#include "velk/gfx/font/font.h"
#include "velk/gfx/font/systemfontloader.h"
#include "velk/gfx/textsprite/textsprite.h"
#include "velk/ui/gfxhandler.h"

namespace velk::ui {
namespace {

// The field hangs under a plain widget instead of a desktop, and events are handed to its handlers
// directly. Nothing routes, hit-tests or focuses on its behalf, so each test sets the focus state
// itself.
class TextInputWidgetTest : public testing::ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        auto* font = new CFont;
        CSystemFontLoader(font, "");
        field = new CTextInputWidget(&root, {10, 10, 200, 20}, false, "", "", "");
        // The built-in font gives the text real widths, which the cursor position and click tests
        // rely on.
        field->SetSprite(new CTextSprite(font, 200, 20));
    }
    void TearDown() override
    {
        // The field goes before the screen is torn down and before its parent, which is a member
        // and lives on past this method.
        delete field;
        ScreenTest::TearDown();
    }

    // Editing keys are told apart by key code and pass character 0; typed text comes from the
    // character.
    void Key(int key, std::uint8_t character = 0)
    {
        CKeyboardEvent e(kEventKeyDown, key, character);
        field->OnKeyboardEvent(e);
    }
    void Focus(int type)
    {
        CFocusEvent e(type, 0, 0);
        field->OnFocusEvent(e);
    }
    // Measures with the field's own sprite, so expected positions follow the font instead of fixed
    // pixel numbers.
    int Width(const std::string& text)
    {
        return CSpriteHandler::GetSingletonPtr()->GetTextWidth(field->GetSprite(), text);
    }

    CWidget root{nullptr, {0, 0, 800, 600}, false, "", ""};
    CTextInputWidget* field = nullptr;
};

TEST_F(TextInputWidgetTest, EditingKeysWorkAtTheCursorWithinTheText)
{
    field->SetText("abc");
    field->CursorEnd();
    Key(8);  // backspace
    EXPECT_EQ(field->GetText(), "ab");
    EXPECT_EQ(field->GetCursorPosition(), 2);
    Key(278);  // home
    Key(127);  // delete
    // Delete takes the character after the cursor and leaves the cursor at 0, while backspace
    // above moved it from 3 to 2.
    EXPECT_EQ(field->GetText(), "b");
    EXPECT_EQ(field->GetCursorPosition(), 0);
    Key(8);  // nothing before the cursor
    Key(276);  // left at 0
    Key(120, 'x');
    EXPECT_EQ(field->GetText(), "xb");
    EXPECT_EQ(field->GetCursorPosition(), 1);
    Key(279);  // end
    Key(127);  // nothing after the cursor
    Key(275);  // right at the end
    Key(277);  // insert types nothing
    EXPECT_EQ(field->GetText(), "xb");
    EXPECT_EQ(field->GetCursorPosition(), 2);
    // The sprite must show the edited text too, not just the widget's own string.
    EXPECT_EQ(static_cast<CTextSprite*>(field->GetSprite().Get())->GetText(), "xb");
}

TEST_F(TextInputWidgetTest, ReturnTabUpAndDownOnlySignal)
{
    field->SetText("ab");
    // Return and tab arrive with a nonzero character, 13 and 9, so the field has to filter them
    // and cannot insert whatever character it gets.
    for (int key : {13, 9, 273, 274})
        Key(key, key < 128 ? static_cast<std::uint8_t>(key) : 0);
    EXPECT_EQ(field->GetText(), "ab");
    CKeyboardEvent up(kEventKeyUp, 120, 'x');  // releases type nothing
    field->OnKeyboardEvent(up);
    EXPECT_EQ(field->GetText(), "ab");
}

TEST_F(TextInputWidgetTest, ShorterTextPullsTheCursorBack)
{
    field->SetText("hello");
    field->CursorEnd();
    field->SetText("hi");
    // The cursor stood at 5, past the end of the new text, and is pulled back to its length.
    // Otherwise the next edit would index outside the string.
    EXPECT_EQ(field->GetCursorPosition(), 2);
    field->SetText("");
    EXPECT_EQ(field->GetCursorPosition(), 0);
    Key(8);
    Key(127);
    EXPECT_EQ(field->GetCursorPosition(), 0);
}

TEST_F(TextInputWidgetTest, TheCursorSpriteLivesWhileFocusedAndFollowsTheText)
{
    field->SetText("abc");
    EXPECT_FALSE(field->GetCursorSprite());
    Focus(kEventFocusGained);
    ASSERT_TRUE(field->GetCursorSprite());
    EXPECT_EQ(field->GetCursorSprite()->GetZ(), field->GetDepth());
    field->CursorEnd();
    // With a zero width the next check would also pass for a cursor still at the start of the
    // text.
    ASSERT_GT(Width("abc"), 0);
    EXPECT_EQ(field->GetCursorSprite()->GetX(), 10 + Width("abc"));
    Focus(kEventFocusLost);
    EXPECT_FALSE(field->GetCursorSprite());

    testing::LogRecorder recorder;
    // A mouse event type is no focus change, so the handler must log an error.
    Focus(kEventMouseMove);
    ASSERT_FALSE(recorder.lines.empty());
    EXPECT_EQ(recorder.lines.back().first,
              "CTextInputWidget::OnFocusEvent() - Recived an impossible event.\n");
    EXPECT_EQ(recorder.lines.back().second, 3);
}

TEST_F(TextInputWidgetTest, ClicksPlaceTheCursorOnlyWhileItIsShown)
{
    field->SetText("abcd");
    // One pixel past the end of "ab" falls on the near side of the c, so the cursor goes to 2.
    CMouseEvent click(kEventMouseButtonDown, 10 + Width("ab") + 1, 15, 1, nullptr);
    field->OnMouseEvent(click);
    EXPECT_EQ(field->GetCursorPosition(), 0);  // hidden
    Focus(kEventFocusGained);
    field->OnMouseEvent(click);
    EXPECT_EQ(field->GetCursorPosition(), 2);
    // x = 500 is right of the field, which ends at 210. A click past the text puts the cursor at
    // its end, 4.
    CMouseEvent beyond(kEventMouseButtonDown, 500, 15, 1, nullptr);
    field->OnMouseEvent(beyond);
    EXPECT_EQ(field->GetCursorPosition(), 4);
}

TEST_F(TextInputWidgetTest, ThePointerOverTheFieldShowsTheTextBeam)
{
    testing::CRecordingMouse mouse;
    CMouseEvent over(kEventMouseOver, 15, 15, 0, &mouse);
    CMouseEvent out(kEventMouseOut, 5, 5, 0, &mouse);
    CMouseEvent bare(kEventMouseOver, 15, 15, 0, nullptr);
    field->OnMouseEvent(over);
    field->OnMouseEvent(out);
    // An event without a mouse must be accepted and sets no cursor, so the list holds just the 3
    // from entering and the 1 from leaving.
    field->OnMouseEvent(bare);
    EXPECT_EQ(mouse.cursors, (std::vector<int>{3, 1}));
}

}  // namespace
}  // namespace velk::ui
