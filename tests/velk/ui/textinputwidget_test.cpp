// Text field editing keys, their bounds, the cursor sprite and clicks.
#include "velk/ui/textinputwidget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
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

// Each test drives one field directly with hand-made events and without a running event loop. The
// field stands at x 10 and is 200 wide, and that 10 returns in every expected cursor position.
class TextInputWidgetTest : public testing::ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // The font goes to the sprite and the sprite to the field; the fixture deletes only the
        // field.
        auto* font = new CFont;
        CSystemFontLoader(font, "");
        field = new CTextInputWidget(&root, {10, 10, 200, 20}, false, "", "", "");
        field->SetSprite(new CTextSprite(font, 200, 20));
    }
    void TearDown() override
    {
        // The field goes while the screen and its parent still exist: root is a member and is
        // destroyed only after TearDown.
        delete field;
        ScreenTest::TearDown();
    }

    // Keys that stand for no character leave the second value at 0; a typed letter needs both its
    // key code and its character.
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
    // Measured through the field's own sprite, so the result follows whatever font that sprite has
    // at the moment.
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
    // From "abc" with the cursor at 3 this leaves "ab" and 2. Home and delete then remove the "a"
    // ahead of the cursor, which stays at 0.
    Key(8);  // backspace
    EXPECT_EQ(field->GetText(), "ab");
    EXPECT_EQ(field->GetCursorPosition(), 2);
    Key(278);  // home
    Key(127);  // delete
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
    EXPECT_EQ(static_cast<CTextSprite*>(field->GetSprite().Get())->GetText(), "xb");
}

TEST_F(TextInputWidgetTest, ReturnTabUpAndDownOnlySignal)
{
    field->SetText("ab");
    // Return and tab arrive with a character value of their own, 13 and 9, so the field has to
    // refuse them by key and not by a missing character.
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
    // The cursor stood at 5 and is pulled back to the new length, 2.
    field->SetText("hi");
    EXPECT_EQ(field->GetCursorPosition(), 2);
    field->SetText("");
    EXPECT_EQ(field->GetCursorPosition(), 0);
    // On an empty text both deleting keys must leave the cursor at 0 and not step below it.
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
    // With a width of 0 the next check could not tell the end of the text from its start.
    ASSERT_GT(Width("abc"), 0);
    EXPECT_EQ(field->GetCursorSprite()->GetX(), 10 + Width("abc"));
    Focus(kEventFocusLost);
    EXPECT_FALSE(field->GetCursorSprite());

    testing::LogRecorder recorder;
    // An event type that is neither gain nor loss of focus takes the error branch, which logs at
    // level 3.
    Focus(kEventMouseMove);
    ASSERT_FALSE(recorder.lines.empty());
    EXPECT_EQ(recorder.lines.back().first,
              "CTextInputWidget::OnFocusEvent() - Recived an impossible event.\n");
    EXPECT_EQ(recorder.lines.back().second, 3);
}

TEST_F(TextInputWidgetTest, ClicksPlaceTheCursorOnlyWhileItIsShown)
{
    field->SetText("abcd");
    // One pixel past the width of "ab": the cursor goes to the longest beginning of the text that
    // still fits left of the click, which is position 2.
    CMouseEvent click(kEventMouseButtonDown, 10 + Width("ab") + 1, 15, 1, nullptr);
    field->OnMouseEvent(click);
    EXPECT_EQ(field->GetCursorPosition(), 0);  // hidden
    Focus(kEventFocusGained);
    field->OnMouseEvent(click);
    EXPECT_EQ(field->GetCursorPosition(), 2);
    // x 500 lies beyond the text and the field alike, and the cursor stops at the end of the text.
    CMouseEvent beyond(kEventMouseButtonDown, 500, 15, 1, nullptr);
    field->OnMouseEvent(beyond);
    EXPECT_EQ(field->GetCursorPosition(), 4);
}

// The field beside the editing rules kept as plainly as they are stated,
// over a long run of typing, editing keys, clicks, focus changes and new
// texts on lines far longer than the field, while its sprite, the sprite's
// font and the sprite's text may change under it: the text, the cursor,
// what the sprite shows and where the cursor sprite stands follow the rules.
TEST_F(TextInputWidgetTest, FollowsTheEditingRulesOnLongLines)
{
    // The model keeps the sprite's text and the cursor's x apart from the text and the cursor,
    // because a changed sprite or font can leave either one out of step until the next edit or
    // move.
    struct Rules
    {
        std::string text;
        int cursor = 0;
        bool shown = false;
        std::string spriteText;  // what the sprite shows
        int cursorX = 0;         // where the cursor sprite was placed last
        int Length() const { return static_cast<int>(text.size()); }
    } rules;
    const auto width = [this](const std::string& text) { return Width(text); };
    // While the cursor is hidden nothing is placed and cursorX keeps its old value; gaining the
    // focus places it afresh.
    const auto place = [&rules, &width] {
        if (!rules.shown)
            return;
        const bool inside = rules.cursor >= 0 && rules.cursor <= rules.Length();
        rules.cursorX = 10 + (inside ? width(rules.text.substr(0, rules.cursor)) : 0);
    };
    // The sprite is written only when the text really changes. If it was made to show "other",
    // setting the same text again leaves "other" standing.
    const auto store = [&rules](const std::string& text) {
        if (text != rules.text)
            rules.spriteText = rules.text = text;
    };
    const auto newFont = [](int spacing) {
        auto* font = new CFont;
        CSystemFontLoader(font, "");
        font->SetCharSpacing(spacing);
        return font;
    };
    // Fetched anew at each use, since one of the steps below replaces the sprite.
    const auto textSprite = [this] { return static_cast<CTextSprite*>(field->GetSprite().Get()); };

    // The fixed seed gives the same steps in every run, so a failing step number can be
    // reproduced.
    std::mt19937 random(11);
    const auto pick = [&random](int n) { return static_cast<int>(random() % unsigned(n)); };
    // Narrow letters, wide letters and a space, so that the cursor's x cannot be worked out from
    // the number of characters.
    const std::string typed = "x=1; abWi";
    std::size_t longest = 0;
    for (int step = 0; step < 6000; ++step) {
        SCOPED_TRACE(step);
        const int len = rules.Length();
        // Ten of the 60 values pick a special step and the other 50 type a character, so the text
        // grows long although some steps cut it.
        switch (pick(60)) {
        case 0:
            Key(8);  // backspace
            // The condition first pulls the cursor back into the text and then tests it. With
            // "abc" and 3, the cursor becomes 2 and erase(2, 1) leaves "ab".
            if (!rules.text.empty() && (rules.cursor = std::min(rules.cursor, len)) > 0) {
                std::string copy = rules.text;
                store(copy.erase(--rules.cursor, 1));
                place();
            }
            break;
        case 1:
            Key(127);  // delete
            if (!rules.text.empty() && (rules.cursor = std::max(rules.cursor, 0)) < len) {
                std::string copy = rules.text;
                store(copy.erase(rules.cursor, 1));
                // The cursor has not moved, but it is placed again: the font may have changed
                // since the last time, and then its x changes too.
                place();
            }
            break;
        case 2:
            Key(276);  // left
            if (rules.cursor >= 1) {
                --rules.cursor;
                place();
            }
            break;
        case 3:
            Key(275);  // right
            if (rules.cursor < len) {
                ++rules.cursor;
                place();
            }
            break;
        case 4:
            Key(278);  // home
            if (rules.cursor != 0) {
                rules.cursor = 0;
                place();
            }
            break;
        case 5:
            Key(279);  // end
            // At the end already, the key does nothing at all. After a font change the cursor
            // sprite therefore keeps its old x, and the model must not measure again here.
            if (rules.cursor != len) {
                rules.cursor = len;
                place();
            }
            break;
        case 6: {
            const int x = pick(300);
            CMouseEvent click(kEventMouseButtonDown, x, 15, 1, nullptr);
            field->OnMouseEvent(click);
            // A click counts only with the cursor shown, some text present and x at least 11, one
            // pixel inside the field. The x values from 0 to 299 fall left of the field, on it and
            // right of it.
            if (rules.shown && x - 10 >= 1 && !rules.text.empty()) {
                // Ever longer beginnings are measured until one no longer fits; the last that
                // fitted gives the cursor.
                for (int i = 0; i <= len && width(rules.text.substr(0, i)) <= x - 10; ++i)
                    rules.cursor = i;
                place();
            }
            break;
        }
        case 7: {  // a history line: shorter, longer or the same
            // The first form cuts the text anywhere and may return it whole, which tests the
            // unchanged case. The second adds a tab and a control character, which the typing
            // steps never produce.
            const std::string text = pick(2) == 0 ? rules.text.substr(0, pick(len + 1))
                                                  : rules.text + "\ty\x01";
            field->SetText(text);
            if (text != rules.text) {
                store(text);
                const int clamped = std::clamp(rules.cursor, 0, rules.Length());
                // A cursor that is still inside the new text is not placed again, even if the
                // characters before it now have other widths.
                if (clamped != rules.cursor) {
                    rules.cursor = clamped;
                    place();
                }
            }
            break;
        }
        case 8:
            Focus(rules.shown ? kEventFocusLost : kEventFocusGained);
            rules.shown = !rules.shown;
            place();
            break;
        case 9:  // the sprite changes under the field
            // The field is not told about these changes. Its text and the cursor's x stay as they
            // are, and the new widths count only from the next placing.
            switch (pick(4)) {
            case 0: textSprite()->SetFont(newFont(pick(3) - 1)); break;
            case 1: textSprite()->GetFont()->SetSpaceWidth(4 + pick(5)); break;
            case 2: textSprite()->SetText(rules.spriteText = "other"); break;
            default:
                field->SetSprite(new CTextSprite(newFont(0), 200, 20));
                // A new sprite starts empty while the field keeps its text; the two agree again at
                // the next change of the text.
                rules.spriteText.clear();
                break;
            }
            break;
        default: {
            const char c = typed[pick(int(typed.size()))];
            Key(c, static_cast<std::uint8_t>(c));
            // The character goes in at the cursor, which then steps past it: x typed at 1 in "ab"
            // gives "axb" and 2.
            rules.cursor = std::clamp(rules.cursor, 0, len);
            std::string copy = rules.text;
            store(copy.insert(rules.cursor++, 1, c));
            place();
            break;
        }
        }
        longest = std::max(longest, rules.text.size());
        // Comparing after every step stops the run at the first difference, and the trace names
        // the step.
        ASSERT_EQ(field->GetText(), rules.text);
        ASSERT_EQ(field->GetCursorPosition(), rules.cursor);
        ASSERT_EQ(textSprite()->GetText(), rules.spriteText);
        ASSERT_EQ(bool(field->GetCursorSprite()), rules.shown);
        if (rules.shown) {
            ASSERT_EQ(field->GetCursorSprite()->GetX(), rules.cursorX);
        }
    }
    // Makes sure the run really reached lines far longer than the field, or the checks above would
    // have covered short texts only.
    EXPECT_GE(longest, 500u);
}

TEST_F(TextInputWidgetTest, ThePointerOverTheFieldShowsTheTextBeam)
{
    testing::CRecordingMouse mouse;
    CMouseEvent over(kEventMouseOver, 15, 15, 0, &mouse);
    CMouseEvent out(kEventMouseOut, 5, 5, 0, &mouse);
    // An event without a mouse has no cursor to set and must not be followed through its null
    // pointer; the record therefore holds two entries for three events.
    CMouseEvent bare(kEventMouseOver, 15, 15, 0, nullptr);
    field->OnMouseEvent(over);
    field->OnMouseEvent(out);
    field->OnMouseEvent(bare);
    EXPECT_EQ(mouse.cursors, (std::vector<int>{3, 1}));
}

}  // namespace
}  // namespace velk::ui
