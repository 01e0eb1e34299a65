#include "velk/gfx/font/font.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gfx_test_helpers.h"
#include "support/screen_fixture.h"
#include "velk/gfx/font/fontalign.h"

namespace {

using velk::CFont;
using velk::CPoint;
using velk::CRect;
using velk::IFontAlign;
using velk::IPixel;
using velk::testing::PixelPtr;
using Picture = std::vector<std::string>;

// A font of solid white blocks, so that every drawn glyph is a filled
// rectangle: 'a' 3 x 5, 'b' 4 x 5, 'c' 2 x 3 (drawn lower, on the line's
// bottom); line height 8, char spacing 1, space width 2. Advances: a 4,
// b 5, c 3, ' ' 2, '\t' 8; 'z' has no glyph.
class FontTest : public velk::testing::ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        IPixel* sheet = velk::Gfx::NewBuffer(16, 8);
        const CRect<int> glyphs[] = {{0, 0, 3, 5}, {4, 0, 4, 5}, {9, 0, 2, 3}};
        for (const CRect<int>& glyph : glyphs)
            velk::testing::FillRect(sheet, glyph, velk::CColor(255, 255, 255, 255));
        font.SetImage(sheet);
        font.SetCharRect('a', glyphs[0]);
        font.SetCharRect('b', glyphs[1]);
        font.SetCharRect('c', glyphs[2]);
        font.SetLineHeight(8);
        font.SetCharSpacing(1);
        font.SetSpaceWidth(2);
    }
    // The font's sheet goes back while the graphics factory is still there.
    void TearDown() override
    {
        font.SetImage(nullptr);
        ScreenTest::TearDown();
    }

    // A fresh transparent target.
    PixelPtr Target(int w, int h) { return PixelPtr(velk::Gfx::NewBuffer(w, h)); }

    // The target as rows of '#' (any alpha) and '.' (transparent).
    static Picture Draw(IPixel* target)
    {
        Picture rows;
        for (int y = 0; y < target->GetHeight(); ++y) {
            std::string row;
            for (int x = 0; x < target->GetWidth(); ++x)
                row += target->GetPixel(x, y).a != 0 ? '#' : '.';
            rows.push_back(row);
        }
        return rows;
    }

    // The leftmost inked column of row y, -1 when the row is empty.
    static int FirstInk(IPixel* target, int y)
    {
        for (int x = 0; x < target->GetWidth(); ++x)
            if (target->GetPixel(x, y).a != 0)
                return x;
        return -1;
    }

    CFont font;
};

TEST_F(FontTest, DrawStringAtPlacesGlyphsOnTheLineBottom)
{
    struct Case
    {
        std::string text;
        CPoint<int> end;
        std::vector<CRect<int>> blocks;  // the glyphs expected, drawn from (1, 1)
    };
    const Case cases[] = {
        {"", {0, 0}, {}},
        {"ac", {8, 1}, {{1, 4, 3, 5}, {5, 6, 2, 3}}},
        {"a\nb", {6, 9}, {{1, 4, 3, 5}, {1, 12, 4, 5}}},
        {"b a\tc", {23, 1}, {{1, 4, 4, 5}, {8, 4, 3, 5}, {20, 6, 2, 3}}},
        {"zzc", {4, 1}, {{1, 6, 2, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("text \"" + c.text + "\"");
        PixelPtr target = Target(24, 18);
        EXPECT_EQ(font.DrawStringAt(target.get(), c.text, 1, 1), c.end);
        PixelPtr expected = Target(24, 18);
        for (const CRect<int>& block : c.blocks)
            velk::testing::FillRect(expected.get(), block, velk::CColor(255, 255, 255, 255));
        EXPECT_EQ(Draw(target.get()), Draw(expected.get()));
    }
}

TEST_F(FontTest, GlyphsPastTheTargetsEdgesAreCut)
{
    PixelPtr target = Target(6, 6);
    EXPECT_EQ(font.DrawStringAt(target.get(), "bbbb", 3, -2), CPoint<int>(23, -2));
    // Only the first b shows, its top at row 1 and its right column cut.
    EXPECT_EQ(Draw(target.get()), Picture({"......", "...###", "...###", "...###", "...###",
                                           "...###"}));
}

TEST_F(FontTest, MeasuresOneLineAndAdvancesPerGlyph)
{
    EXPECT_EQ(font.GetWidth("a b"), 4 + 2 + 5);
    EXPECT_EQ(font.GetWidth("a\tb\nc"), 4 + 5 + 3);  // tabs and newlines count nothing
    EXPECT_EQ(font.GetWidth("zz"), 0);
    EXPECT_EQ(font.DrawChar(nullptr, 'b', 0, 0), 5);  // also without a target
    EXPECT_EQ(font.DrawChar(nullptr, 'z', 0, 0), 0);

    CFont empty;  // no image: measures, draws nothing
    empty.SetCharRect('a', CRect<int>(0, 0, 7, 5));
    empty.SetCharSpacing(1);
    PixelPtr target = Target(10, 10);
    EXPECT_EQ(empty.DrawChar(target.get(), 'a', 0, 0), 8);
    EXPECT_EQ(Draw(target.get()), Picture(10, ".........."));
}

TEST_F(FontTest, FitLineTakesWholeWordsWithTheirEnd)
{
    struct Case
    {
        std::string text;
        int width;
        int start;
        int fitted;
        int lineWidth;
        bool ended;
    };
    // "aa" is 8 wide, "bb" 10, a space 2.
    const Case cases[] = {
        {"aa bb", 10, 0, 3, 10, false},  // the first word and its space
        {"aa bb", 10, 3, 2, 10, true},
        {"aa bb", 30, 0, 5, 20, true},
        {"aa bb ", 30, 0, 6, 22, true},  // a space after the last word counts
        {"bbb", 14, 0, 0, 0, false},     // not even the first word fits
        {"aa\nbb", 30, 0, 3, 8, true},   // the paragraph ends at the newline
        {"aa\nbb", 30, 3, 2, 10, true},
        {"\n\n", 30, 1, 1, 0, true},
        {"aa", 30, 2, 0, 0, true},       // nothing left
    };
    IFontAlign* align = IFontAlign::Create(IFontAlign::kLeft);
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\" from " + std::to_string(c.start) + " in " +
                     std::to_string(c.width));
        EXPECT_EQ(align->FitLine(&font, c.text, CRect<int>(0, 0, c.width, 8), c.start), c.fitted);
        EXPECT_EQ(align->GetLineWidth(), c.lineWidth);
        EXPECT_EQ(align->IsLineEnded(), c.ended);
    }
    delete align;
}

TEST_F(FontTest, AlignersPlaceEachLine)
{
    struct Case
    {
        int type;
        std::string text;
        std::vector<int> firstInk;  // per line, at the glyphs' top row
        CPoint<int> end;
    };
    // Area {2, 1, 22, 24}: three lines of 8. "ab" is 9 wide; "aa aa aa"
    // wraps after the second word (8 + 2 + 8 = 18 of 22).
    const Case cases[] = {
        {IFontAlign::kLeft, "ab", {2, -1, -1}, {2, 9}},
        {IFontAlign::kCenter, "ab", {8, -1, -1}, {2, 9}},  // 13 free pixels: 6 before
        {IFontAlign::kCenter, "aa", {8, -1, -1}, {2, 9}},  // 14 free pixels: 6 before
        {IFontAlign::kRight, "ab", {15, -1, -1}, {2, 9}},
        {IFontAlign::kJustify, "ab", {2, -1, -1}, {2, 9}},
        {IFontAlign::kRight, "aa aa aa", {4, 16, -1}, {2, 17}},  // "aa aa " and "aa"
        {IFontAlign::kLeft, "\n\n", {-1, -1, -1}, {2, 17}},
        {IFontAlign::kJustify, "\n\n", {-1, -1, -1}, {2, 17}},
        {IFontAlign::kLeft, "bbbbb b", {-1, -1, -1}, {2, 25}},  // too wide: nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " \"" + c.text + "\"");
        font.SetAlign(c.type);
        ASSERT_NE(font.GetAlign(), nullptr);
        EXPECT_EQ(font.GetAlign()->GetType(), c.type);
        PixelPtr target = Target(30, 25);
        EXPECT_EQ(font.DrawText(target.get(), c.text, CRect<int>(2, 1, 22, 24), {0, 0}), c.end);
        for (int line = 0; line < 3; ++line)
            EXPECT_EQ(FirstInk(target.get(), 1 + 8 * line + 3), c.firstInk[line]) << "line " << line;
    }
}

TEST_F(FontTest, JustifySpreadsWrappedLinesAndLeavesTheLastLeft)
{
    font.SetAlign(IFontAlign::kJustify);
    PixelPtr target = Target(24, 16);
    // First line "aa aa" (18 wide) spread to 22: its one gap grows by 4.
    font.DrawTextAt(target.get(), "aa aa aa", CRect<int>(1, 0, 22, 16));
    const Picture picture = Draw(target.get());
    EXPECT_EQ(picture[3], ".###.###.......###.###..");
    EXPECT_EQ(picture[11], ".###.###................");

    // A wrapped line of one word stays left.
    PixelPtr single = Target(24, 16);
    font.DrawTextAt(single.get(), "bbb bbb", CRect<int>(1, 0, 16, 16));
    EXPECT_EQ(FirstInk(single.get(), 3), 1);
    EXPECT_EQ(FirstInk(single.get(), 11), 1);
}

TEST_F(FontTest, LayoutEndsWhenNothingFitsAndLinesHaveNoHeight)
{
    font.SetLineHeight(0);
    for (int type = IFontAlign::kLeft; type <= IFontAlign::kJustify; ++type) {
        font.SetAlign(type);
        PixelPtr target = Target(8, 8);
        EXPECT_EQ(font.DrawTextAt(target.get(), "bbbb", CRect<int>(0, 0, 8, 8)).y, 0);
    }
    // With a height the empty lines run on until the area is used up, also
    // over an area far taller than any surface.
    font.SetLineHeight(5);
    for (int type = IFontAlign::kLeft; type <= IFontAlign::kJustify; ++type) {
        font.SetAlign(type);
        PixelPtr target = Target(8, 8);
        EXPECT_EQ(font.DrawTextAt(target.get(), "bbbb", CRect<int>(0, 3, 8, 12)).y, 18);
        EXPECT_EQ(font.DrawTextAt(target.get(), "bbbb", CRect<int>(0, 0, 8, 2000000001)).y,
                  2000000005);
    }
}

TEST_F(FontTest, TabsAreDrawnAsFourSpacesByTheAligners)
{
    font.SetAlign(IFontAlign::kLeft);
    PixelPtr target = Target(20, 8);
    font.DrawTextAt(target.get(), "\ta", CRect<int>(0, 0, 20, 8));
    EXPECT_EQ(FirstInk(target.get(), 3), 8);
}

TEST_F(FontTest, SetAlignOutsideTheKindsRemovesTheAligner)
{
    font.SetAlign(IFontAlign::kRight);
    font.SetAlign(7);
    EXPECT_EQ(font.GetAlign(), nullptr);
    EXPECT_EQ(IFontAlign::Create(-1), nullptr);
    PixelPtr target = Target(10, 10);
    EXPECT_EQ(font.DrawText(target.get(), "a", CRect<int>(0, 0, 10, 10), {5, 2}), CPoint<int>(9, 2));
    EXPECT_EQ(FirstInk(target.get(), 5), 5);
}

TEST_F(FontTest, CloneIsDeep)
{
    font.SetAlign(IFontAlign::kCenter);
    font.SetFileName("blocks.ogf");
    std::unique_ptr<CFont> copy(font.Clone());
    font.SetAlign(IFontAlign::kLeft);
    font.SetCharRect('a', CRect<int>());

    ASSERT_NE(copy->GetAlign(), nullptr);
    EXPECT_NE(copy->GetAlign(), font.GetAlign());
    EXPECT_EQ(copy->GetAlign()->GetType(), IFontAlign::kCenter);
    EXPECT_EQ(copy->GetCharRect('a'), CRect<int>(0, 0, 3, 5));
    EXPECT_EQ(copy->GetLineHeight(), 8);
    EXPECT_EQ(copy->GetCharSpacing(), 1);
    EXPECT_EQ(copy->GetSpaceWidth(), 2);
    EXPECT_EQ(copy->GetFileName(), "blocks.ogf");
    ASSERT_NE(copy->GetImage(), nullptr);
    EXPECT_NE(copy->GetImage(), font.GetImage());
    PixelPtr target = Target(4, 8);
    copy->DrawString(target.get(), "a");
    EXPECT_EQ(FirstInk(target.get(), 3), 0);
}

}  // namespace
