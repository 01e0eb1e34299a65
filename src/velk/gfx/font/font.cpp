// Drawing and measuring with a bitmap font.
#include "velk/gfx/font/font.h"

#include "velk/gfx/factory/gfxfactory.h"
#include "velk/gfx/font/fontalign.h"
#include "velk/gfx/surface/pixel.h"

namespace velk {

namespace {

// Metrics versions are handed out in order to every font for the run, so
// no two ever meet.
std::uint64_t NextMetricsVersion()
{
    // The count starts at 0 and is raised before it is returned, so the first font gets 1 and no
    // font carries version 0.
    static std::uint64_t last = 0;
    return ++last;
}

}  // namespace

CFont::CFont() : mMetricsVersion(NextMetricsVersion()) {}

CFont::~CFont()
{
    // The font owns its image: this hands it to Gfx::FreeImage, and does nothing when there is
    // none.
    SetImage(nullptr);
    delete mAlign;
}

// The copy gets its own surface from Gfx::NewBuffer and its own aligner, made anew from the type
// alone, because each font frees both in its destructor. Its metrics version comes from the
// constructor, so it differs from this font's although the metrics are equal.
CFont* CFont::Clone() const
{
    CFont* copy = new CFont;
    if (mImage)
        copy->mImage = Gfx::NewBuffer(mImage);
    copy->mCharRects = mCharRects;
    if (mAlign)
        copy->mAlign = IFontAlign::Create(mAlign->GetType());
    copy->mLineHeight = mLineHeight;
    copy->mCharSpacing = mCharSpacing;
    copy->mSpaceWidth = mSpaceWidth;
    copy->mFileName = mFileName;
    return copy;
}

// With an aligner, start is ignored and the aligner places the text in area; without one, area is
// ignored.
CPoint<int> CFont::DrawText(IPixel* target, const std::string& text, const CRect<int>& area,
                            CPoint<int> start)
{
    if (mAlign)
        return mAlign->Draw(this, target, text, area);
    return DrawStringAt(target, text, start.x, start.y);
}

CPoint<int> CFont::DrawTextAt(IPixel* target, const std::string& text, const CRect<int>& area)
{
    return DrawText(target, text, area, CPoint<int>(area.x, area.y));
}

// Returns the pen position after the last byte, but (0, 0) for an empty text, whatever the start.
// With x = 10, line height 20 and glyphs advancing 9, "ab\nc" draws at 10 and 19, then at 10 one
// line lower, and returns (19, y + 20).
CPoint<int> CFont::DrawStringAt(IPixel* target, const std::string& text, int x, int y)
{
    if (text.empty())
        return CPoint<int>(0, 0);
    // Positions are summed wide: a start from a file may lie near the end
    // of the int range.
    long long offset = 0;
    for (char byte : text) {
        if (byte == '\n') {
            y = ClampToInt(static_cast<long long>(y) + mLineHeight);
            offset = 0;
        } else {
            offset += DrawByte(target, static_cast<unsigned char>(byte), x + offset, y);
        }
    }
    return CPoint<int>(ClampToInt(x + offset), y);
}

CPoint<int> CFont::DrawString(IPixel* target, const std::string& text)
{
    return DrawStringAt(target, text, 0, 0);
}

void CFont::SetAlign(int type)
{
    // Pointers obtained earlier from GetAlign dangle after this.
    delete mAlign;
    mAlign = IFontAlign::Create(type);
    MetricsChanged();
}

IFontAlign* CFont::GetAlign()
{
    return mAlign;
}

int CFont::DrawChar(IPixel* target, unsigned char c, int x, int y)
{
    const CRect<int>& glyph = mCharRects[c];
    if (!IsGlyph(glyph))
        return 0;
    // Glyphs stand on the bottom of the line: with line height 20, one 12 high drawn at y = 100
    // lands at 108. The advance is returned even when nothing can be drawn.
    if (mImage && !mImage->Empty() && target)
        mImage->Blit(target, glyph,
                     CRect<int>(x, ClampToInt(static_cast<long long>(y) + mLineHeight - glyph.h),
                                glyph.w, glyph.h));
    return GlyphAdvance(c);
}

int CFont::GlyphAdvance(unsigned char c) const
{
    const CRect<int>& glyph = mCharRects[c];
    return IsGlyph(glyph) ? glyph.w + mCharSpacing : 0;
}

long long CFont::ByteAdvance(unsigned char byte) const
{
    // Tabs and spaces take no character spacing, and their glyph rectangles are not consulted.
    if (byte == '\t')
        return 4LL * mSpaceWidth;
    if (byte == ' ')
        return mSpaceWidth;
    return GlyphAdvance(byte);
}

long long CFont::DrawByte(IPixel* target, unsigned char byte, long long x, int y)
{
    if (byte == '\t' || byte == ' ')
        return ByteAdvance(byte);
    return DrawChar(target, byte, ClampToInt(x), y);
}

long long CFont::GetLineAdvance(const char* text, std::size_t count) const
{
    long long advance = 0;
    for (std::size_t i = 0; i < count; ++i)
        advance += ByteAdvance(static_cast<unsigned char>(text[i]));
    return advance;
}

// Negative spacing can make a glyph's advance negative, which moves the pen back to the left.
bool CFont::PenOnlyMovesOn() const
{
    if (mSpaceWidth < 0)
        return false;
    for (int c = 0; c < 256; ++c)
        if (GlyphAdvance(static_cast<unsigned char>(c)) < 0)
            return false;
    return true;
}

void CFont::DrawLineInView(IPixel* target, const std::string& line, int x, int y)
{
    const bool stopsAtTheEdge = target != nullptr && PenOnlyMovesOn();
    const long long edge = stopsAtTheEdge ? target->GetWidth() : 0;
    long long offset = 0;
    for (char byte : line) {
        // Once the pen has reached the right edge, nothing later can show, provided no advance is
        // negative; otherwise a later byte could come back into view, so the whole line is walked.
        if (stopsAtTheEdge && x + offset >= edge)
            return;
        offset += DrawByte(target, static_cast<unsigned char>(byte), x + offset, y);
    }
}

// The last glyph's spacing counts too: two glyphs 8 wide with spacing 1 measure 18.
int CFont::GetWidth(const std::string& text)
{
    int width = 0;
    for (char byte : text) {
        if (byte == ' ') {
            width += mSpaceWidth;
            continue;
        }
        const CRect<int>& glyph = mCharRects[static_cast<unsigned char>(byte)];
        if (IsGlyph(glyph))
            width += glyph.w + mCharSpacing;
    }
    return width;
}

CRect<int> CFont::GetCharRect(unsigned char c) const
{
    return mCharRects[c];
}

void CFont::SetCharRect(unsigned char c, const CRect<int>& rect)
{
    mCharRects[c] = rect;
    MetricsChanged();
}

void CFont::SetImage(IPixel* image)
{
    // Setting the same image again must not free it, or the font would keep a dangling pointer.
    if (image == mImage)
        return;
    if (mImage)
        Gfx::FreeImage(mImage);
    mImage = image;
}

IPixel* CFont::GetImage() const
{
    return mImage;
}

void CFont::SetLineHeight(int height)
{
    mLineHeight = height;
    MetricsChanged();
}

int CFont::GetLineHeight() const
{
    return mLineHeight;
}

void CFont::SetCharSpacing(int spacing)
{
    mCharSpacing = spacing;
    MetricsChanged();
}

int CFont::GetCharSpacing() const
{
    return mCharSpacing;
}

void CFont::SetSpaceWidth(int width)
{
    mSpaceWidth = width;
    MetricsChanged();
}

int CFont::GetSpaceWidth() const
{
    return mSpaceWidth;
}

void CFont::SetFileName(const std::string& file)
{
    mFileName = file;
}

std::string CFont::GetFileName() const
{
    return mFileName;
}

// Gives the font a fresh version, so anything computed under the former number can be recognised
// as stale.
void CFont::MetricsChanged()
{
    mMetricsVersion = NextMetricsVersion();
}

bool CFont::IsGlyph(const CRect<int>& rect)
{
    // One non-zero side is enough: a rectangle of width 0 and height 5 still advances by the
    // character spacing.
    return rect.w != 0 || rect.h != 0;
}

}  // namespace velk
