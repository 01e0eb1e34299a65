// The font aligners: word wrap and alignment of a text inside a rectangle.
// A font (font.h) with an aligner hands its DrawText to the aligner's Draw.
// All kinds share FitLine, the word wrap; they differ in where each line
// starts (left, centre, right) or in how the free width of a wrapped line is
// spread over its gaps (justify).
#ifndef VELK_GFX_FONT_FONTALIGN_H
#define VELK_GFX_FONT_FONTALIGN_H

#include <string>

#include "velk/utils/rect/rect.h"

namespace velk {

class CFont;
class IPixel;

class IFontAlign
{
public:
    enum { kLeft = 0, kCenter = 1, kRight = 2, kJustify = 3 };

    // A new aligner of the given kind, owned by the caller; null for any
    // other value.
    static IFontAlign* Create(int type);

    virtual ~IFontAlign() = default;

    // Lays text out line by line from the top of area while area.h has
    // room, tabs drawn as four blanks. A word wider than the area stops the
    // layout (nothing more is drawn). Returns (area.x, y below the last
    // line); the justify kind returns the x where its last wrapped line
    // ended.
    virtual CPoint<int> Draw(CFont* font, IPixel* target, const std::string& text,
                             const CRect<int>& area) = 0;
    virtual int GetType() const = 0;

    // How many bytes from start fit on one line of area.w: whole words, each
    // counted with the ' ' or '\n' that ends it. 0 when not even the first
    // word fits. Sets the line width (the fitted words with a space width
    // after each one followed by ' ') and whether the line ended its
    // paragraph (at a '\n' or the end of the text).
    virtual int FitLine(CFont* font, const std::string& text, const CRect<int>& area,
                        int start);

    // Results of the last FitLine.
    int GetLineWidth() const { return mLineWidth; }
    bool IsLineEnded() const { return mLineEnded; }

protected:
    // The layout loop of every kind: tabs become four blanks, then each
    // line FitLine gives goes to DrawLine, one line height below the one
    // before, while the area's height has room. A line of no bytes draws
    // nothing; when the line height is 0 or less it also ends the layout,
    // since the next line would be the same. Returns (area.x, y below the
    // last line).
    CPoint<int> LayOutLines(CFont* font, IPixel* target, const std::string& text,
                            const CRect<int>& area);
    // Draws the fitted bytes of one line at height y; the results of its
    // FitLine are still in place.
    virtual void DrawLine(CFont* font, IPixel* target, const std::string& line,
                          const CRect<int>& area, int y) = 0;

    int mLineWidth = 0;
    bool mLineEnded = false;
};

// Left, centre and right alignment: one line after the other, each starting
// at the x its kind gives for the line's width.
class CFontAlignLine : public IFontAlign
{
public:
    CPoint<int> Draw(CFont* font, IPixel* target, const std::string& text,
                     const CRect<int>& area) override;

protected:
    void DrawLine(CFont* font, IPixel* target, const std::string& line, const CRect<int>& area,
                  int y) override;

    // The x at which a line of the last fitted width starts.
    virtual int LineStart(const CRect<int>& area) const = 0;
};

class CFontAlignLeft : public CFontAlignLine
{
public:
    int GetType() const override { return kLeft; }

protected:
    int LineStart(const CRect<int>& area) const override;
};

// Starts at area.x + (area.w - line width - 1) / 2, truncated toward zero.
class CFontAlignCenter : public CFontAlignLine
{
public:
    int GetType() const override { return kCenter; }

protected:
    int LineStart(const CRect<int>& area) const override;
};

class CFontAlignRight : public CFontAlignLine
{
public:
    int GetType() const override { return kRight; }

protected:
    int LineStart(const CRect<int>& area) const override;
};

// Wrapped lines fill the area's width, their free width spread evenly over
// their gaps; the last line of each paragraph, and a wrapped line of one
// word, stay left aligned.
class CFontAlignJustify : public IFontAlign
{
public:
    int GetType() const override { return kJustify; }
    CPoint<int> Draw(CFont* font, IPixel* target, const std::string& text,
                     const CRect<int>& area) override;

    // The number of ' ' in line after its first byte.
    static int CountSpaces(const std::string& line);

protected:
    void DrawLine(CFont* font, IPixel* target, const std::string& line, const CRect<int>& area,
                  int y) override;

private:
    // Where the last spread line ended, and the gap added to each of its
    // blanks (kept for a following line that has no gap of its own).
    float mX = 0.0f;
    float mExtraGap = 0.0f;
};

}  // namespace velk

#endif
