// Text field editing, cursor placement and key signals.
#include "velk/ui/textinputwidget.h"

#include <algorithm>
#include <utility>

#include "velk/ui/gfxhandler.h"
#include "velk/ui/uimouse.h"
#include "velk/utils/log/log.h"
#include "velk/utils/signalslot/slot.h"

namespace velk::ui {

namespace {

// SDL 1.2 key symbols of the editing keys.
enum EditingKey
{
    kKeyBackspace = 8,
    kKeyTab = 9,
    kKeyReturn = 13,
    kKeyDelete = 127,
    kKeyUp = 273,
    kKeyDown = 274,
    kKeyRight = 275,
    kKeyLeft = 276,
    kKeyHome = 278,
    kKeyEnd = 279,
};

CSpriteHandler* Gfx()
{
    return CSpriteHandler::GetSingletonPtr();
}

}  // namespace

CTextInputWidget::CTextInputWidget()
{
    Init();
}

CTextInputWidget::CTextInputWidget(CWidget* parent, CRect<int> rect, bool relative,
                                   std::string name, std::string spriteFile,
                                   std::string cursorFile)
    : CWidget(parent, rect, relative, std::move(name), std::move(spriteFile)),
      mCursorFile(std::move(cursorFile))
{
    Init();
}

// Both constructors end here, so the field reacts to its own keys however it was made. The slots
// hold pointers to virtual methods, so a derived class that overrides Backspace or CursorLeft gets
// the key without connecting anything.
void CTextInputWidget::Init()
{
    MaskEvent(kEventFocusLost, false);
    MaskEvent(kEventFocusGained, false);
    backspacePressed.Connect(new CSlot(this, &CTextInputWidget::Backspace));
    deletePressed.Connect(new CSlot(this, &CTextInputWidget::Delete));
    leftPressed.Connect(new CSlot(this, &CTextInputWidget::CursorLeft));
    rightPressed.Connect(new CSlot(this, &CTextInputWidget::CursorRight));
    homePressed.Connect(new CSlot(this, &CTextInputWidget::CursorHome));
    endPressed.Connect(new CSlot(this, &CTextInputWidget::CursorEnd));
}

// --- editing --------------------------------------------------------------

void CTextInputWidget::SetText(const std::string& text)
{
    if (text == mText)
        return;
    StoreText(text);
    // A shorter text can leave the cursor past its end: with the cursor at 8 and the new text
    // "abc", it moves to 3.
    const int clamped = std::clamp(mCursor, 0, Length());
    if (clamped != mCursor) {
        mCursor = clamped;
        UpdateText();
    }
}

void CTextInputWidget::StoreText(const std::string& text)
{
    if (text == mText)
        return;
    mText = text;
    // The measured prefix belonged to the old characters, so the next CursorOffset has to start
    // again from 0.
    mMeasured = false;
    Gfx()->SetText(GetSprite(), mText);
    mShownTextStamp = Gfx()->GetTextStamp(GetSprite());
}

void CTextInputWidget::InsertChar(std::uint8_t character)
{
    // StoreText leaves the cursor alone, so it may lie beyond the text here, and
    // std::string::insert throws for such a position.
    mCursor = std::clamp(mCursor, 0, Length());
    const std::string inserted(1, static_cast<char>(character));
    // The order matters: the measure is adjusted for the old text, then the text changes, then the
    // sprite, and only then does the cursor step over the new character and get placed.
    KeepMeasureOnInsert(mCursor, inserted);
    mText.insert(static_cast<std::size_t>(mCursor), inserted);
    ShowInsert(mCursor, inserted);
    ++mCursor;
    UpdateText();
}

void CTextInputWidget::Backspace()
{
    if (mText.empty())
        return;
    mCursor = std::min(mCursor, Length());
    if (mCursor <= 0)
        return;
    // Stepping back first gives EraseAt the index of the character left of the cursor: "abc" with
    // the cursor at 2 becomes "ac" with the cursor at 1.
    --mCursor;
    EraseAt(mCursor);
    UpdateText();
}

void CTextInputWidget::Delete()
{
    if (mText.empty())
        return;
    mCursor = std::max(mCursor, 0);
    if (mCursor >= Length())
        return;
    EraseAt(mCursor);
    UpdateText();
}

void CTextInputWidget::EraseAt(int pos)
{
    // Has to run before the erase, because it measures the doomed character out of mText.
    KeepMeasureOnErase(pos, 1);
    mText.erase(static_cast<std::size_t>(pos), 1);
    if (SpriteShowsTheText())
        Gfx()->EraseText(GetSprite(), pos, 1);
    else
        Gfx()->SetText(GetSprite(), mText);
    // Read again after the field's own change, so that SpriteShowsTheText does not take that
    // change for someone else's.
    mShownTextStamp = Gfx()->GetTextStamp(GetSprite());
}

void CTextInputWidget::ShowInsert(int pos, const std::string& inserted)
{
    if (SpriteShowsTheText())
        Gfx()->InsertText(GetSprite(), pos, inserted);
    else
        Gfx()->SetText(GetSprite(), mText);
    mShownTextStamp = Gfx()->GetTextStamp(GetSprite());
}

bool CTextInputWidget::SpriteShowsTheText() const
{
    // 0 is also the stamp of a missing or non-text sprite, so two equal zeros prove nothing; the
    // callers then hand over the whole text.
    return mShownTextStamp != 0 && Gfx()->GetTextStamp(GetSprite()) == mShownTextStamp;
}

void CTextInputWidget::CursorLeft()
{
    if (mCursor >= 1) {
        --mCursor;
        UpdateText();
    }
}

void CTextInputWidget::CursorRight()
{
    if (mCursor < Length()) {
        ++mCursor;
        UpdateText();
    }
}

void CTextInputWidget::CursorHome()
{
    if (mCursor != 0) {
        mCursor = 0;
        UpdateText();
    }
}

void CTextInputWidget::CursorEnd()
{
    if (mCursor != Length()) {
        mCursor = Length();
        UpdateText();
    }
}

void CTextInputWidget::SetCursorFromX(CPoint<int> point)
{
    // Distance from the field's left edge. A press on that edge or left of it leaves the cursor
    // where it was.
    const int dx = point.x - GetRect().x;
    if (!mCursorShown || dx < 1 || mText.empty())
        return;
    int width = 0;  // of the first i characters
    int cursorWidth = 0;
    // Ends with the largest i whose first i characters are no wider than dx. With characters 8
    // pixels wide and dx 20, the widths 0, 8 and 16 pass and 24 stops the loop, so the cursor is 2
    // and cursorWidth 16. A press beyond the text puts the cursor at its end.
    for (int i = 0; i <= Length() && width <= dx; ++i) {
        mCursor = i;
        cursorWidth = width;
        if (i < Length())
            width += CharWidth(i);
    }
    // The loop has already measured up to the cursor; keeping that as the prefix spares UpdateText
    // a second measuring.
    mMeasured = true;
    mMeasuredStamp = Gfx()->GetTextWidthStamp(GetSprite());
    mMeasuredChars = mCursor;
    mMeasuredWidth = cursorWidth;
    UpdateText();
}

// --- cursor sprite --------------------------------------------------------

void CTextInputWidget::UpdateText()
{
    // While the cursor is hidden, edits and moves still change mCursor but measure nothing, so the
    // measured prefix may end somewhere else when the cursor is shown again.
    if (!mCursorSprite)
        return;
    int offset = 0;
    // After StoreText the cursor can lie outside the text, where Width would make substr throw;
    // the sprite then sits at the left edge.
    if (mCursor >= 0 && mCursor <= Length())
        offset = CursorOffset();
    Gfx()->SetPosition(mCursorSprite, GetRect().x + offset, GetRect().y);
}

int CTextInputWidget::CursorOffset()
{
    // With 10 characters measured, a cursor at 3 is nearer to the start (3 against 7) and is
    // measured from there, while one at 6 is reached from the measured end. A changed stamp means
    // the kept width came from other font metrics and cannot be built on.
    const std::uint64_t stamp = Gfx()->GetTextWidthStamp(GetSprite());
    // From the start when that is nearer than the measured end.
    if (!mMeasured || stamp != mMeasuredStamp || mCursor < mMeasuredChars - mCursor) {
        mMeasured = true;
        mMeasuredStamp = stamp;
        mMeasuredChars = 0;
        mMeasuredWidth = 0;
    }
    // Only the stretch between the measured end and the cursor is measured. From 10 characters, a
    // cursor at 12 adds the width of 2, and one at 6 takes off the width of 4.
    if (mCursor > mMeasuredChars)
        mMeasuredWidth += Width(mMeasuredChars, mCursor - mMeasuredChars);
    else if (mCursor < mMeasuredChars)
        mMeasuredWidth -= Width(mCursor, mMeasuredChars - mCursor);
    mMeasuredChars = mCursor;
    return mMeasuredWidth;
}

void CTextInputWidget::KeepMeasureOnInsert(int pos, const std::string& inserted)
{
    // An insertion at or after the end of the prefix leaves its characters, and so its width,
    // unchanged. This is the usual case when typing with the cursor shown, as the prefix then ends
    // at the cursor.
    if (!mMeasured || pos >= mMeasuredChars)
        return;
    // Adding a width in the new metrics to a sum in the old ones would give a wrong offset, so the
    // measure is dropped.
    if (Gfx()->GetTextWidthStamp(GetSprite()) != mMeasuredStamp) {
        mMeasured = false;
        return;
    }
    mMeasuredWidth += Gfx()->GetTextWidth(GetSprite(), inserted);
    mMeasuredChars += static_cast<int>(inserted.size());
}

void CTextInputWidget::KeepMeasureOnErase(int pos, int count)
{
    if (!mMeasured || pos >= mMeasuredChars)
        return;
    // A range reaching past the prefix would take off width that was never counted, as with 5
    // characters measured and 2 erased from position 4. The single characters EraseAt passes
    // cannot do that.
    if (pos + count > mMeasuredChars ||
        Gfx()->GetTextWidthStamp(GetSprite()) != mMeasuredStamp) {
        mMeasured = false;
        return;
    }
    mMeasuredWidth -= Width(pos, count);
    mMeasuredChars -= count;
}

int CTextInputWidget::Width(int pos, int count) const
{
    return Gfx()->GetTextWidth(
        GetSprite(), mText.substr(static_cast<std::size_t>(pos), static_cast<std::size_t>(count)));
}

int CTextInputWidget::CharWidth(int pos) const
{
    return Width(pos, 1);
}

void CTextInputWidget::ShowCursor()
{
    if (mCursorShown)
        return;
    // A repeated focus-gained event stops above, so the image is loaded once per showing. The new
    // sprite needs the depth set here, since UpdateSpriteDepth skips the cursor while it is
    // hidden.
    mCursorShown = true;
    mCursorSprite = Gfx()->LoadSprite(mCursorFile);
    Gfx()->SetZ(mCursorSprite, GetDepth());
    UpdateText();
}

void CTextInputWidget::HideCursor()
{
    if (!mCursorShown)
        return;
    mCursorShown = false;
    // Gives up the field's share of the sprite; mCursor stays, so the next ShowCursor puts the
    // cursor back at the same index.
    mCursorSprite = nullptr;
}

void CTextInputWidget::UpdateSpriteDepth()
{
    if (mCursorSprite)
        Gfx()->SetZ(mCursorSprite, GetDepth());
}

// --- events ---------------------------------------------------------------

void CTextInputWidget::OnMouseEvent(CMouseEvent& event)
{
    // SetCursor changes the shape of the mouse pointer, not the text cursor, which only a button
    // press moves here.
    switch (event.type) {
    case kEventMouseOut:
        if (event.mouse != nullptr)
            event.mouse->SetCursor(kCursorArrow);
        break;
    case kEventMouseOver:
        if (event.mouse != nullptr)
            event.mouse->SetCursor(kCursorTextBeam);
        break;
    case kEventMouseButtonDown:
        SetCursorFromX(CPoint<int>(event.x, event.y));
        break;
    default:
        break;
    }
}

void CTextInputWidget::OnKeyboardEvent(CKeyboardEvent& event)
{
    // Without this test, a key's release would repeat what its press did.
    if (event.type != kEventKeyDown)
        return;
    switch (event.key) {
    case kKeyBackspace: backspacePressed.Emit(); break;
    case kKeyTab: tabPressed.Emit(); break;
    case kKeyReturn: returnPressed.Emit(); break;
    case kKeyDelete: deletePressed.Emit(); break;
    case kKeyUp: upPressed.Emit(); break;
    case kKeyDown: downPressed.Emit(); break;
    case kKeyRight: rightPressed.Emit(); break;
    case kKeyLeft: leftPressed.Emit(); break;
    case kKeyHome: homePressed.Emit(); break;
    case kKeyEnd: endPressed.Emit(); break;
    default:
        // The editing keys are matched first, so a character code that comes with one of them is
        // never inserted. A character of 0 means the key types nothing, and inserting it would put
        // a zero byte in the text.
        if (event.character != 0)
            InsertChar(event.character);
        break;
    }
}

void CTextInputWidget::OnFocusEvent(CFocusEvent& event)
{
    if (event.type == kEventFocusGained) {
        ShowCursor();
    } else if (event.type == kEventFocusLost) {
        HideCursor();
    } else {
        CLog::GetSingletonPtr()->Error()
            << "CTextInputWidget::OnFocusEvent() - Recived an impossible event." << std::endl;
    }
}

}  // namespace velk::ui
