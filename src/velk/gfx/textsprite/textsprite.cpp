// Text sprites: rendering, editing, resizing and their XML.
#include "velk/gfx/textsprite/textsprite.h"

#include <algorithm>
#include <ostream>
#include <vector>

#include "velk/gfx/factory/gfxfactory.h"
#include "velk/gfx/font/font.h"
#include "velk/gfx/font/systemfontloader.h"
#include "velk/gfx/sprite/spritefactory.h"
#include "velk/gfx/surface/pixel.h"
#include "velk/utils/log/log.h"
#include "velk/utils/xml/xmlserialize.h"

namespace velk {

namespace {

// Text sprites come out of sprite XML files of type "sprite_text".
const CSpriteTypeRegistration<CTextSprite> gTextSprites(CSprite::sprite_text);

// A rectangle or point as the attributes of a child element.
template <class T>
void SerializeAttributeChild(CXmlContext* context, const std::string& name, T& value)
{
    // Writing stores the child whatever its value; reading leaves value as it was when the child
    // is absent.
    if (context->IsWriting()) {
        context->StartNode(name);
        XmlSerialize(context, value);
        context->EndNode(name);
    } else if (context->HasChild(name)) {
        XmlLoadFromNode(context->GetChild(name), value);
    }
}

// Text stamps are handed out in order to every text sprite for the run, so
// no two ever meet.
std::uint64_t NextTextStamp()
{
    static std::uint64_t last = 0;
    // Incremented before it is returned, so the first stamp is 1 and 0 is never handed out.
    return ++last;
}

// The backdrop files being read just now, outermost first. A text sprite
// file may name itself (or a file leading back to it) as its backdrop.
std::vector<std::string>& BackdropsBeingRead()
{
    static std::vector<std::string> files;
    return files;
}

// The backdrop sprite of file, or null (logged) when file is already being
// read further out.
CSprite* LoadBackdrop(const std::string& file)
{
    // Loading a text sprite file comes back here through Serialize, so the list holds one entry
    // for each backdrop load still open. Say a.xml, loaded directly, names b.xml, and b.xml names
    // a.xml: the list grows to b, then b and a, and the inner a.xml finds b listed and stays
    // without a backdrop.
    std::vector<std::string>& reading = BackdropsBeingRead();
    if (std::find(reading.begin(), reading.end(), file) != reading.end()) {
        CLog::GetSingletonPtr()->Error()
            << "[ERROR] CTextSprite: the backdrop " << file
            << " leads back to itself; it is not loaded again" << std::endl;
        return nullptr;
    }
    reading.push_back(file);
    CSprite* backdrop = CSpriteFactory::GetSingletonPtr()->LoadSprite(file);
    reading.pop_back();
    return backdrop;
}

}  // namespace

CTextSprite::CTextSprite() : mTextStamp(NextTextStamp()) {}

CTextSprite::CTextSprite(CFont* font, int w, int h)
    : CSprite(Gfx::NewBuffer(w, h)), mFontRect(0, 0, w, h), mFont(font),
      mTextStamp(NextTextStamp())
{
}

CTextSprite::CTextSprite(CFont* font, int w, int h, CSprite* backdrop)
    : CSprite(Gfx::NewBuffer(w, h, SpriteColorKey())), mFontRect(0, 0, w, h),
      mBackdrop(backdrop), mFont(font), mTextStamp(NextTextStamp())
{
    if (mBackdrop != nullptr)
        mBackdrop->SetSize(w, h);
    Render();
}

CTextSprite::~CTextSprite()
{
    delete mFont;
    delete mBackdrop;
}

// Render stops on this, so the code after its check, EndOfLine included, may use mFont without
// testing it.
bool CTextSprite::IsEmpty() const
{
    return mFont == nullptr || CSprite::IsEmpty();
}

void CTextSprite::Serialize(CXmlContext* context)
{
    CSprite::Serialize(context);
    if (context == nullptr || context->current == nullptr)
        return;

    context->SetSource(__FILE__, __LINE__);
    SerializeAttributeChild(context, "FontStartPosition", mFontStartPosition);
    context->SetSource(__FILE__, __LINE__);
    SerializeAttributeChild(context, "FontRect", mFontRect);
    context->SetSource(__FILE__, __LINE__);
    XmlSerializeField(context, "Text", mText);

    std::string backdropFile;
    std::string fontFile;
    if (context->IsWriting()) {
        if (mBackdrop != nullptr) {
            backdropFile = mBackdrop->GetName();
            context->SetSource(__FILE__, __LINE__);
            XmlSerializeField(context, "BackdropFile", backdropFile);
        }
        if (mFont != nullptr) {
            fontFile = mFont->GetFileName();
            context->SetSource(__FILE__, __LINE__);
            XmlSerializeField(context, "FontFile", fontFile);
        }
        return;
    }

    // The text was read straight into mText, so the newline count and the measured advance still
    // belong to the old one. They must be put right before RemakeSurfaces renders.
    TextReplaced();
    context->SetSource(__FILE__, __LINE__);
    XmlSerializeField(context, "BackdropFile", backdropFile);
    context->SetSource(__FILE__, __LINE__);
    XmlSerializeField(context, "FontFile", fontFile);
    // Both go even when the file names neither, so nothing held before the read outlives it.
    delete mBackdrop;
    mBackdrop = nullptr;
    delete mFont;
    mFont = nullptr;
    if (!backdropFile.empty())
        mBackdrop = LoadBackdrop(backdropFile);
    if (!fontFile.empty()) {
        mFont = new CFont;
        CSystemFontLoader(mFont, fontFile);
    }
    // SetSize would return at once here, since the size equals the rect's own; the surfaces must
    // be made again because the backdrop decides between colour key and alpha.
    RemakeSurfaces(mRect.w, mRect.h);
}

void CTextSprite::SetSize(int w, int h)
{
    if (w == mRect.w && h == mRect.h)
        return;
    RemakeSurfaces(w, h);
}

void CTextSprite::RemakeSurfaces(int w, int h)
{
    Invalidate();
    FreeImages();
    // Both pointers share one buffer until a derived image takes the place of mImage.
    mImage = mBaseImage =
        mBackdrop != nullptr ? Gfx::NewBuffer(w, h, SpriteColorKey()) : Gfx::NewBuffer(w, h);
    if (mBackdrop != nullptr)
        mBackdrop->SetSize(w, h);
    // Compared with the old size, so this has to run before mRect changes. A 200 x 50 sprite with
    // a 200 x 30 font rect, resized to 300 x 80, gets a 300 x 30 font rect: the width filled the
    // sprite, the height did not.
    if (mFontRect.w == mRect.w)
        mFontRect.w = w;
    if (mFontRect.h == mRect.h)
        mFontRect.h = h;
    mRect.w = w;
    mRect.h = h;
    Render();
}

void CTextSprite::SetText(const std::string& text)
{
    if (text == mText)
        return;
    Invalidate();
    mText = text;
    TextReplaced();
    Render();
}

void CTextSprite::InsertText(int pos, const std::string& s)
{
    if (s.empty() || pos < 0 || pos > GetTextLength())
        return;
    Invalidate();
    mText.insert(static_cast<std::string::size_type>(pos), s);
    // Called after the insertion, because it reads the new bytes out of mText.
    TextInserted(static_cast<std::size_t>(pos), s.size());
    Render();
}

void CTextSprite::AppendText(const std::string& s)
{
    if (s.empty())
        return;
    Invalidate();
    mText += s;
    TextInserted(mText.size() - s.size(), s.size());
    Render();
}

void CTextSprite::EraseText(int pos, int count)
{
    if (pos < 0 || pos > GetTextLength() || count <= 0)
        return;
    Invalidate();
    const std::size_t from = static_cast<std::size_t>(pos);
    // Cut to what is left of the text: with 10 characters, pos 7 and count 5, min(5, 3) erases 3.
    const std::size_t erased = std::min(static_cast<std::size_t>(count), mText.size() - from);
    // Has to see the bytes while they are still in the text.
    TextErasing(from, erased);
    mText.erase(from, erased);
    Render();
}

void CTextSprite::EraseLastChar()
{
    if (mText.empty())
        return;
    Invalidate();
    TextErasing(mText.size() - 1, 1);
    mText.pop_back();
    Render();
}

void CTextSprite::TextReplaced()
{
    mTextStamp = NextTextStamp();
    mNewlines = static_cast<std::size_t>(std::count(mText.begin(), mText.end(), '\n'));
    // Zero makes EndOfLine measure the whole text at its next call.
    mAdvanceMetrics = 0;
}

// Only the inserted bytes are counted and measured, so the bookkeeping for a short addition to a
// long line does not go over the whole line again. With an advance of 40, inserting a piece that
// advances 16 leaves 56.
void CTextSprite::TextInserted(std::size_t pos, std::size_t count)
{
    mTextStamp = NextTextStamp();
    const auto begin = mText.begin() + static_cast<std::ptrdiff_t>(pos);
    mNewlines += static_cast<std::size_t>(
        std::count(begin, begin + static_cast<std::ptrdiff_t>(count), '\n'));
    // An advance measured with other metrics is measured again in EndOfLine.
    if (mNewlines == 0 && mFont != nullptr)
        mLineAdvance += mFont->GetLineAdvance(mText.data() + pos, count);
    else
        mAdvanceMetrics = 0;
}

void CTextSprite::TextErasing(std::size_t pos, std::size_t count)
{
    mTextStamp = NextTextStamp();
    const auto begin = mText.begin() + static_cast<std::ptrdiff_t>(pos);
    const auto erasedNewlines = static_cast<std::size_t>(
        std::count(begin, begin + static_cast<std::ptrdiff_t>(count), '\n'));
    // Tests the count from before the erasure. Erasing the newline of "ab\ncd" leaves one line,
    // but no advance was kept for two, so it is marked unmeasured instead of being reduced.
    if (mNewlines == 0 && mFont != nullptr)
        mLineAdvance -= mFont->GetLineAdvance(mText.data() + pos, count);
    else
        mAdvanceMetrics = 0;
    mNewlines -= erasedNewlines;
}

// Needs a font, and a text without newlines for the advance to mean anything; Render calls it only
// then. An empty text ends at (0, 0), whatever the start position.
CPoint<int> CTextSprite::EndOfLine()
{
    if (mText.empty())
        return CPoint<int>(0, 0);
    // Measures the whole text only when the kept advance is missing or the font's metrics have
    // changed since; otherwise the sum kept up by the edits is used.
    if (mAdvanceMetrics != mFont->GetMetricsVersion()) {
        mLineAdvance = mFont->GetLineAdvance(mText.data(), mText.size());
        mAdvanceMetrics = mFont->GetMetricsVersion();
    }
    // The sum is made in long long and clamped, so a very long line cannot overflow the int
    // coordinate.
    return CPoint<int>(ClampToInt(mFontStartPosition.x + mLineAdvance), mFontStartPosition.y);
}

void CTextSprite::SetFont(CFont* font)
{
    // Setting the font already held must stop here, or the delete below would destroy the one
    // being kept.
    if (font == mFont)
        return;
    Invalidate();
    delete mFont;
    mFont = font;
    Render();
}

void CTextSprite::SetBackdrop(CSprite* backdrop)
{
    if (backdrop == mBackdrop)
        return;
    Invalidate();
    delete mBackdrop;
    mBackdrop = backdrop;
    if (mBackdrop != nullptr)
        mBackdrop->SetSize(mRect.w, mRect.h);
    Render();
}

void CTextSprite::Render()
{
    if (IsEmpty() || mBaseImage == nullptr)
        return;
    Invalidate();
    // The picture starts cleared every time, as on the first rendering: a
    // translucent backdrop blended over the previous picture would let the
    // old text show through the new one.
    mBaseImage->ClearRect(CRect<int>(0, 0, mBaseImage->GetWidth(), mBaseImage->GetHeight()));
    if (mBackdrop != nullptr)
        if (IPixel* backdrop = GetImageOf(mBackdrop))
            backdrop->BlitTo(mBaseImage);
    // A single line without an aligner is drawn from the start position alone, and its end comes
    // from the kept advance. Any newline or aligner needs the full layout in mFontRect, which
    // returns the end itself. The choice relies on mNewlines, so each change of mText must update
    // it before rendering.
    if (mFont->GetAlign() == nullptr && mNewlines == 0) {
        mEndPosition = EndOfLine();
        mFont->DrawLineInView(mBaseImage, mText, mFontStartPosition.x, mFontStartPosition.y);
    } else {
        mEndPosition = mFont->DrawText(mBaseImage, mText, mFontRect, mFontStartPosition);
    }
    // A derived image was made from the previous picture and would go on showing the old text.
    FreeDerivedImage();
}

}  // namespace velk
