// CTextInputWidget: a one-line text field. Its own sprite is expected to be
// a text sprite: the text is shown through it and measured with its font. A
// cursor sprite (loaded from the cursor image file) is shown while the field
// holds the focus. Keys arrive as key-down events from the keyboard focus;
// the editing keys are signals, six of which the field connects to its own
// editing operations (backspace, delete, left, right, home, end) while
// return, tab, up and down are left to the owner. Other keys that type a
// character insert it at the cursor.
//
// The cursor position is an index into the text, 0 to its length.
//
// A key costs the same on a line of any length: typing, backspace and
// delete edit the text in place and hand the sprite only the change (the
// whole text only when the sprite no longer shows what the field left in
// it), and the cursor's pixel offset is kept from one placing to the next
// (measured again from the start after a new text, or when the sprite's
// font measures differently). Widths are taken to add up over the text, as
// the font's do.
#ifndef VELK_UI_TEXTINPUTWIDGET_H
#define VELK_UI_TEXTINPUTWIDGET_H

#include <cstdint>
#include <string>

#include "velk/ui/widget.h"
#include "velk/utils/signalslot/signal.h"

namespace velk::ui {

class CTextInputWidget : public CWidget
{
public:
    // Accepts the focus; no cursor image.
    CTextInputWidget();
    CTextInputWidget(CWidget* parent, CRect<int> rect, bool relative, std::string name,
                     std::string spriteFile, std::string cursorFile);

    // Changes the text; the cursor is kept within it.
    virtual void SetText(const std::string& text);
    virtual std::string GetText() const { return mText; }
    virtual void Backspace();
    virtual void Delete();
    virtual void InsertChar(std::uint8_t character);
    virtual void CursorLeft();
    virtual void CursorRight();
    virtual void CursorHome();
    virtual void CursorEnd();
    // Puts the cursor before the first character that point's x lies over;
    // nothing while the cursor is hidden or the text is empty.
    virtual void SetCursorFromX(CPoint<int> point);
    // Changes the text and shows it; the cursor is not touched. Typing and
    // the erasing keys edit the text without it.
    virtual void StoreText(const std::string& text);

    void OnMouseEvent(CMouseEvent& event) override;
    void OnKeyboardEvent(CKeyboardEvent& event) override;
    void OnFocusEvent(CFocusEvent& event) override;
    void UpdateSpriteDepth() override;

    int GetCursorPosition() const { return mCursor; }
    bool IsCursorShown() const { return mCursorShown; }
    CSmartPtr<CSprite> GetCursorSprite() const { return mCursorSprite; }

    CSignal backspacePressed;
    CSignal returnPressed;
    CSignal tabPressed;
    CSignal upPressed;
    CSignal downPressed;
    CSignal leftPressed;
    CSignal rightPressed;
    CSignal deletePressed;
    CSignal homePressed;
    CSignal endPressed;

private:
    void Init();
    int Length() const { return static_cast<int>(mText.size()); }
    // Places the cursor sprite after the first cursor characters.
    void UpdateText();
    void ShowCursor();
    void HideCursor();

    // Erases the character at pos and shows the change.
    void EraseAt(int pos);
    // Shows inserted, just put in the text at pos.
    void ShowInsert(int pos, const std::string& inserted);
    // The sprite's text is still the one the field showed last.
    bool SpriteShowsTheText() const;

    // The pixel width of the first cursor characters (the cursor within
    // the text), from the measured prefix on.
    int CursorOffset();
    // Keep the measured prefix in step with an edit at pos, before it is
    // made: text about to be inserted, count characters about to be erased.
    void KeepMeasureOnInsert(int pos, const std::string& inserted);
    void KeepMeasureOnErase(int pos, int count);
    // The pixel width of count characters of the text from pos.
    int Width(int pos, int count) const;
    int CharWidth(int pos) const;

    std::string mText;
    std::string mCursorFile;
    CSmartPtr<CSprite> mCursorSprite;  // empty while hidden
    int mCursor = 0;
    bool mCursorShown = false;
    // The sprite's text stamp (CSpriteHandler::GetTextStamp) right after the
    // field last showed its text in it; 0 before the first time.
    std::uint64_t mShownTextStamp = 0;
    // While mMeasured: the first mMeasuredChars characters of the text are
    // mMeasuredWidth pixels wide in the sprite's font, as it measured with
    // the width stamp mMeasuredStamp (CSpriteHandler::GetTextWidthStamp).
    bool mMeasured = false;
    int mMeasuredChars = 0;
    int mMeasuredWidth = 0;
    std::uint64_t mMeasuredStamp = 0;
};

}  // namespace velk::ui

#endif
