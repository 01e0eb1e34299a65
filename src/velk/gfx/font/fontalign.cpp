// Word wrap and the four alignments of the font aligners.
#include "velk/gfx/font/fontalign.h"

#include <algorithm>
#include <cassert>
#include <limits>

#include "velk/gfx/font/font.h"
#include "velk/utils/string/stringhelpers.h"

namespace velk {

// Wraps text into lines that fit a rectangle and draws them through the font. LayOutLines runs the
// loop: FitLine picks the bytes of the next line and leaves its width and paragraph state in
// members, which DrawLine then reads, so no other FitLine call may come between the two. Left,
// centre and right differ only in LineStart, while justify places each word itself and keeps its
// pen position between lines.
IFontAlign* IFontAlign::Create(int type)
{
    switch (type) {
    case kLeft:
        return new CFontAlignLeft;
    case kCenter:
        return new CFontAlignCenter;
    case kRight:
        return new CFontAlignRight;
    case kJustify:
        return new CFontAlignJustify;
    default:
        return nullptr;
    }
}

int IFontAlign::FitLine(CFont* font, const std::string& text, const CRect<int>& area, int start)
{
    assert(font);
    mLineWidth = 0;
    mLineEnded = false;
    const std::string::size_type begin = static_cast<std::string::size_type>(std::max(start, 0));
    if (begin >= text.size()) {
        mLineEnded = true;
        return 0;
    }
    const std::string::size_type paragraphEnd = std::min(text.find('\n', begin), text.size());
    int width = 0;
    std::string::size_type pos = begin;
    // The body runs at least once, so an empty paragraph still consumes its '\n' and the layout
    // moves on.
    do {
        const std::string::size_type wordEnd = std::min(text.find_first_of(" \n", pos), text.size());
        const int wordWidth = font->GetWidth(text.substr(pos, wordEnd - pos));
        // The width so far includes the blank before this word. With letters 10 wide, blanks 5 and
        // an area of 50, "aa bb cc" reaches 50 after "bb "; "cc" would make 70, so 6 bytes fit.
        if (width + wordWidth > area.w) {
            mLineWidth = width;
            return static_cast<int>(pos - begin);
        }
        width += wordWidth;
        // The blank after a word is added without a check against the area, so it never pushes its
        // own word to the next line.
        if (wordEnd < text.size() && text[wordEnd] == ' ')
            width += font->GetSpaceWidth();
        pos = wordEnd + 1;
    } while (pos < paragraphEnd);
    mLineEnded = true;
    mLineWidth = width;
    // After the last word pos is one past the end of the text, hence the limit.
    return static_cast<int>(std::min(pos, text.size()) - begin);
}

CPoint<int> IFontAlign::LayOutLines(CFont* font, IPixel* target, const std::string& text,
                                    const CRect<int>& area)
{
    assert(font);
    // FitLine and GetWidth know nothing of tab stops, so tabs are expanded before any measuring;
    // the second call finds none left.
    if (text.find('\t') != std::string::npos)
        return LayOutLines(font, target, StringReplace("\t", "    ", text), area);

    const int lineHeight = font->GetLineHeight();
    int y = area.y;
    int used = 0;
    std::string::size_type pos = 0;
    while (!text.empty() && used < area.h) {
        const int fitted = FitLine(font, text, area, static_cast<int>(pos));
        if (fitted == 0) {
            // Nothing more fits: the lines left stay empty until the height is
            // used up, so skip them in one step (lines of no height never
            // use it up).
            if (lineHeight > 0) {
                // Rounds up to whole lines: with a height of 50, 20 used and lines of 12, (30 +
                // 11) / 12 gives 3 lines, so y moves by 36.
                const long long lines = (static_cast<long long>(area.h) - used + lineHeight - 1) /
                                        lineHeight;
                y = ClampToInt(y + lines * lineHeight);
            }
            break;
        }
        if (fitted > 0)
            DrawLine(font, target, text.substr(pos, fitted), area, y);
        y += lineHeight;
        used += lineHeight;
        pos += fitted;
        if (pos >= text.size())
            break;
    }
    return CPoint<int>(area.x, y);
}

CPoint<int> CFontAlignLine::Draw(CFont* font, IPixel* target, const std::string& text,
                                 const CRect<int>& area)
{
    return LayOutLines(font, target, text, area);
}

void CFontAlignLine::DrawLine(CFont* font, IPixel* target, const std::string& line,
                              const CRect<int>& area, int y)
{
    // The line may still end in its '\n'; that only moves the y inside DrawStringAt, as the
    // returned point is dropped.
    font->DrawStringAt(target, line, LineStart(area), y);
}

int CFontAlignLeft::LineStart(const CRect<int>& area) const
{
    return area.x;
}

int CFontAlignCenter::LineStart(const CRect<int>& area) const
{
    // An area 100 wide and a line of 41 give an offset of (100 - 41 - 1) / 2 = 29.
    return area.x + (area.w - mLineWidth - 1) / 2;
}

int CFontAlignRight::LineStart(const CRect<int>& area) const
{
    return area.x + area.w - mLineWidth;
}

CPoint<int> CFontAlignJustify::Draw(CFont* font, IPixel* target, const std::string& text,
                                    const CRect<int>& area)
{
    // Reset for each text, so nothing carries over from an earlier Draw; if no line is spread, the
    // returned x is area.x.
    mX = static_cast<float>(area.x);
    mExtraGap = 0.0f;
    const CPoint<int> end = LayOutLines(font, target, text, area);
    return CPoint<int>(static_cast<int>(mX + 0.5f), end.y);
}

void CFontAlignJustify::DrawLine(CFont* font, IPixel* target, const std::string& fitted,
                                 const CRect<int>& area, int y)
{
    // The last line of a paragraph is not stretched and leaves mX alone.
    if (mLineEnded) {
        font->DrawStringAt(target, fitted, area.x, y);
        return;
    }
    const int spaceWidth = font->GetSpaceWidth();
    std::string line = fitted;
    int lineWidth = mLineWidth;
    // The blank at the wrap would count as a gap and keep the last word off the right edge. back()
    // needs a line that is not empty, which LayOutLines ensures.
    if (line.back() == ' ') {
        line.pop_back();
        lineWidth -= spaceWidth;
    }
    const int gaps = CountSpaces(line);
    // In an area of 100, "aa bb cc" with letters 10 and blanks 5 wide takes 70, so each of its 2
    // gaps gets 15 more and the words start at 0, 40 and 80.
    if (gaps > 0)
        mExtraGap = static_cast<float>(area.w - lineWidth) / static_cast<float>(gaps);
    mX = static_cast<float>(area.x);
    while (!line.empty()) {
        const std::string::size_type blank = line.find(' ');
        const std::string word = line.substr(0, blank);
        // Only the drawn position is rounded; mX keeps its fraction, so rounding errors do not add
        // up along the line.
        font->DrawStringAt(target, word, static_cast<int>(mX + 0.5f), y);
        mX += static_cast<float>(font->GetWidth(word));
        // Erasing npos bytes empties the line after its last word and ends the loop. Two blanks in
        // a row give an empty word, which draws nothing but still advances by a gap.
        line.erase(0, blank == std::string::npos ? blank : blank + 1);
        mX += static_cast<float>(spaceWidth) + mExtraGap;
    }
}

int CFontAlignJustify::CountSpaces(const std::string& line)
{
    // Stepping past begin() is not allowed on an empty line.
    if (line.empty())
        return 0;
    return static_cast<int>(std::count(line.begin() + 1, line.end(), ' '));
}

}  // namespace velk
