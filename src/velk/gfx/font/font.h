// CFont: a bitmap font. One image (the glyph sheet) holds every glyph; a
// table of 256 source rectangles, indexed by the unsigned value of a byte,
// says where each one sits. Draws and measures single-line strings; laying
// text out in a rectangle (word wrap, alignment) is left to an optional
// aligner (fontalign.h). Filled by the font loaders (fontloader.h).
//
// Text is bytes: no character encoding is applied.
#ifndef VELK_GFX_FONT_FONT_H
#define VELK_GFX_FONT_FONT_H

#include <array>
#include <cstdint>
#include <string>

#include "velk/utils/rect/rect.h"

namespace velk {

class IFontAlign;
class IPixel;

class CFont
{
public:
    // No image, 256 empty glyph rectangles, no aligner, metrics 0, no name.
    CFont();
    // Frees the image through Gfx::FreeImage and deletes the aligner.
    virtual ~CFont();

    CFont(const CFont&) = delete;
    CFont& operator=(const CFont&) = delete;

    // A deep copy owned by the caller: the image through Gfx::NewBuffer (a
    // loaded sheet is shared through the texture cache), the glyph table,
    // metrics and file name copied, a new aligner of the same kind.
    virtual CFont* Clone() const;

    // With an aligner, the aligner lays the text out inside area (start is
    // not used); without one, DrawStringAt(start). Returns where the drawing
    // ended.
    virtual CPoint<int> DrawText(IPixel* target, const std::string& text,
                                 const CRect<int>& area, CPoint<int> start);
    // DrawText starting at the area's top left corner.
    virtual CPoint<int> DrawTextAt(IPixel* target, const std::string& text,
                                   const CRect<int>& area);
    // Draws the bytes from (x, y): '\t' advances four space widths, ' ' one,
    // '\n' starts a new line one line height lower at x again. Returns the
    // end (x + offset, y); an empty text draws nothing and gives (0, 0).
    virtual CPoint<int> DrawStringAt(IPixel* target, const std::string& text, int x, int y);
    // DrawStringAt(0, 0).
    virtual CPoint<int> DrawString(IPixel* target, const std::string& text);

    // Replaces the aligner with IFontAlign::Create(type): 0 left, 1 centre,
    // 2 right, 3 justify; any other value leaves the font without one.
    virtual void SetAlign(int type);
    // The aligner, owned by the font, or null.
    virtual IFontAlign* GetAlign();

    // Draws the glyph of c with its bottom on the line's bottom (y + line
    // height); a null target or a font without an image draws nothing.
    // Returns the advance: glyph width + char spacing, 0 without a glyph.
    virtual int DrawChar(IPixel* target, unsigned char c, int x, int y);
    // Width of a single line: space width per ' ', width + spacing per byte
    // with a glyph, nothing for the others (tabs and newlines included).
    virtual int GetWidth(const std::string& text);

    // How far DrawStringAt moves the pen over the count bytes at text, none
    // of them '\n': four space widths per '\t', one per ' ', the advance of
    // every other byte (0 without a glyph). Summed wide, as DrawStringAt
    // sums it.
    long long GetLineAdvance(const char* text, std::size_t count) const;
    // Draws what DrawStringAt (target, line, x, y) draws of a line that holds
    // no '\n', but stops at the right edge of target's view when no byte can
    // move the pen back (the space width and every glyph's advance 0 or
    // more): nothing after a glyph that starts there can land in the view.
    // So the cost follows the part of the line that shows.
    void DrawLineInView(IPixel* target, const std::string& line, int x, int y);

    // Changes whenever something that sizes or places text changes (glyph
    // rectangles, char spacing, space width, line height, the aligner); no
    // two fonts, nor two states of one font, share a value. A width
    // measured with the font holds while the value stays the same.
    std::uint64_t GetMetricsVersion() const { return mMetricsVersion; }

    // {0, 0, 0, 0} means: no glyph.
    CRect<int> GetCharRect(unsigned char c) const;
    void SetCharRect(unsigned char c, const CRect<int>& rect);

    // Takes ownership of image (null allowed) and frees the old one through
    // Gfx::FreeImage.
    void SetImage(IPixel* image);
    // The glyph sheet, owned by the font; null until loaded.
    IPixel* GetImage() const;

    void SetLineHeight(int height);
    int GetLineHeight() const;
    void SetCharSpacing(int spacing);
    int GetCharSpacing() const;
    void SetSpaceWidth(int width);
    int GetSpaceWidth() const;
    void SetFileName(const std::string& file);
    std::string GetFileName() const;

private:
    static bool IsGlyph(const CRect<int>& rect);
    // The advance of a byte other than '\t', ' ' and '\n'.
    int GlyphAdvance(unsigned char c) const;
    // How far a byte other than '\n' moves the pen: four space widths for
    // '\t', one for ' ', the glyph's advance for the others.
    long long ByteAdvance(unsigned char byte) const;
    // Draws a byte other than '\n' with the pen at (x, y) ('\t' and ' '
    // draw nothing) and returns how far it moves the pen.
    long long DrawByte(IPixel* target, unsigned char byte, long long x, int y);
    bool PenOnlyMovesOn() const;
    void MetricsChanged();

    IPixel* mImage = nullptr;
    std::array<CRect<int>, 256> mCharRects;
    IFontAlign* mAlign = nullptr;
    int mLineHeight = 0;
    int mCharSpacing = 0;
    int mSpaceWidth = 0;
    std::string mFileName;
    std::uint64_t mMetricsVersion = 0;
};

}  // namespace velk

#endif
