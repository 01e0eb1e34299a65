/*
 * Checks the two ways a CFont gets its glyphs: from an .ogf text file that names a sheet image,
 * and from the built-in system font. The .ogf tests write a sheet and a one-line description into
 * a temporary folder, load them, and compare glyph rectangles, metrics, pixels and recorded log
 * lines. For input that cannot be loaded they also check that the font keeps its earlier glyphs.
 * The system font tests compare the generated sheet with fixed numbers and with the text art in
 * the source tree. Most of the tests need the screen fixture, because images are made through the
 * graphics factory; one test at the end runs without it on purpose.
 */
#include "velk/gfx/font/fontloader.h"

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gfx_test_helpers.h"
#include "image/image_files.h"
#include "support/log_recorder.h"
#include "support/screen_fixture.h"
#include "support/temp_dir.h"
#include "velk/gfx/font/font.h"
#include "velk/gfx/font/ogffontloader.h"
#include "velk/gfx/font/systemfontloader.h"

namespace {

using velk::CColor;
using velk::CFont;
using velk::CRect;
using velk::IPixel;
using velk::testing::PixelPtr;
using velk::testing::Rgba;
using velk::testing::ToRgba;

const CColor kWhite(255, 255, 255, 255);

// Sheets of 2 x 2 cells of 10 x 5 pixels (20 x 10), white, with one
// half-transparent pixel at (1, 0).
class OgfLoaderTest : public velk::testing::ScreenTest
{
protected:
    // The base fixture comes first, since writing the sheet already needs an image. The odd glyph
    // rectangle and the line height of 3 are marks that ExpectUnchanged looks for after a failed
    // load.
    void SetUp() override
    {
        ScreenTest::SetUp();
        sheet = WriteSheet("sheet.tga", 20, 10);
        font.SetCharRect('a', CRect<int>(1, 1, 1, 1));
        font.SetLineHeight(3);
    }
    // The font's sheet goes back while the graphics factory is still there.
    void TearDown() override
    {
        font.SetImage(nullptr);
        ScreenTest::TearDown();
    }

    // The single pixel of alpha 128 lets the tint test tell whether alpha survives. Returns the
    // full path, ready to go into an .ogf line.
    std::string WriteSheet(const std::string& name, int w, int h)
    {
        PixelPtr image = velk::testing::MakeImage(w, h, [](int x, int y) {
            return x == 1 && y == 0 ? CColor(255, 255, 255, 128) : kWhite;
        });
        const std::string path = dir.File(name);
        EXPECT_TRUE(image->SaveToFile(path));
        return path;
    }

    // Writes an .ogf file of the given first line; "@" stands for the sheet.
    std::string WriteOgf(std::string line)
    {
        // Only the first "@" is replaced, with the value sheet has at this moment, so a test may
        // assign another sheet before it loads. A line without "@" is written as it is, which lets
        // a case name its own image or none.
        const std::string::size_type at = line.find('@');
        if (at != std::string::npos)
            line.replace(at, 1, sheet);
        const std::string path = dir.File("font.ogf");
        EXPECT_TRUE(velk::testing::WriteFile(path, line + "\nsecond line is ignored\n"));
        return path;
    }

    // Loads into the fixture's font and returns the .ogf path, which the log messages and the
    // font's file name are compared with.
    std::string Load(const std::string& line)
    {
        const std::string path = WriteOgf(line);
        velk::COgfFontLoader().LoadFont(&font, path);
        return path;
    }

    // The font still holds what it had before a failed load.
    void ExpectUnchanged(const std::string& path)
    {
        // The file name is the exception: it is that of the new file even when the load fails. The
        // image, the glyphs and the line height must be as SetUp left them.
        EXPECT_EQ(font.GetFileName(), path);
        EXPECT_EQ(font.GetImage(), nullptr);
        EXPECT_EQ(font.GetCharRect('a'), CRect<int>(1, 1, 1, 1));
        EXPECT_EQ(font.GetCharRect('b'), CRect<int>());
        EXPECT_EQ(font.GetLineHeight(), 3);
    }

    velk::testing::TempDir dir;
    std::string sheet;
    CFont font;
};

TEST_F(OgfLoaderTest, ReadsGlyphsInCellOrder)
{
    struct Case
    {
        std::string line;
        char second;  // the character in cell 1
        int spaceWidth;
    };
    // The fields are columns, rows, cell width, cell height, character count, tint, characters,
    // widths and sheet. Cells are filled from left to right, then downwards, so the third
    // character is at (0, 5). Each width is a two-digit number of 64ths of the cell, rounded down:
    // 63 gives 63 * 10 / 64 = 9.8, so 9. A space among the characters also sets the space width;
    // without one it stays 0.
    const Case cases[] = {
        {"OGF;2;2;10;5;3;888;a b;326348;@", ' ', 9},
        {"OGF;2;2;10;5;3;888;a;b;326348;@", ';', 0},  // the ";" is joined back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        CFont loaded;
        velk::testing::LogRecorder log;
        const std::string path = WriteOgf(c.line);
        velk::COgfFontLoader().LoadFont(&loaded, path);

        EXPECT_EQ(loaded.GetCharRect('a'), CRect<int>(0, 0, 5, 5));        // 32/64 of 10
        EXPECT_EQ(loaded.GetCharRect(c.second), CRect<int>(10, 0, 9, 5));  // 63/64 of 10
        EXPECT_EQ(loaded.GetCharRect('b'), CRect<int>(0, 5, 7, 5));        // 48/64 of 10
        EXPECT_EQ(loaded.GetCharRect('c'), CRect<int>());
        EXPECT_EQ(loaded.GetLineHeight(), 5);
        EXPECT_EQ(loaded.GetCharSpacing(), 0);
        EXPECT_EQ(loaded.GetSpaceWidth(), c.spaceWidth);
        EXPECT_EQ(loaded.GetFileName(), path);
        ASSERT_NE(loaded.GetImage(), nullptr);
        EXPECT_EQ(loaded.GetImage()->GetFilename(), sheet);  // shared, untinted
        EXPECT_TRUE(log.lines.empty());
    }
}

// Each pair of the width field is read as an int as far as it is a number;
// the font loads whatever the pairs hold.
TEST_F(OgfLoaderTest, WidthPairsReadAsFarAsTheyAreNumbers)
{
    // One column of two rows puts 'a' at the top and 'b' below it. The 20-pixel cell makes the
    // rounding visible: "+9" is 9 * 20 / 64 = 2.8, so 2, and ".." holds no number, so 0.
    const struct
    {
        const char* widths;
        int a, b;  // glyph widths in a 20-pixel cell
    } cases[] = {
        {"3248", 10, 15},  // 32/64 and 48/64 of 20
        {"6x48", 1, 15},   // "6x" is 6: 1.875 pixels
        {"x632", 0, 10},   // "x6" does not parse: 0
        {"-8 7", 0, 2},    // a negative pair counts as 0; " 7" is 7
        {"+9..", 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.widths);
        CFont loaded;
        velk::testing::LogRecorder log;
        velk::COgfFontLoader().LoadFont(&loaded,
                                        WriteOgf(std::string("OGF;1;2;20;5;2;888;ab;") +
                                                 c.widths + ";@"));
        EXPECT_EQ(loaded.GetCharRect('a'), CRect<int>(0, 0, c.a, 5));
        EXPECT_EQ(loaded.GetCharRect('b'), CRect<int>(0, 5, c.b, 5));
        EXPECT_NE(loaded.GetImage(), nullptr);
        EXPECT_TRUE(log.lines.empty());
    }
}

// A sheet without an alpha channel marks its background with the colour
// key magenta: those pixels are transparent in the font's image and
// nothing of them is drawn.
TEST_F(OgfLoaderTest, MagentaIsTransparentOnASheetWithoutAlpha)
{
    const CColor magenta(255, 0, 255, 255);
    // All four cells start as background; only the left four columns of the first one become a
    // glyph.
    std::vector<CColor> pixels(20 * 10, magenta);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 4; ++x)
            pixels[std::size_t(y * 20 + x)] = kWhite;  // the glyph 'a'
    const std::string keyed = dir.File("keyed.tga");
    ASSERT_TRUE(velk::testing::WriteFile(keyed, velk::testing::TgaFile(20, 10, pixels)));

    // The widths "6464" make each glyph as wide as its cell, so the magenta columns beside the 'a'
    // belong to what is drawn. Tint "808" removes green and turns the white glyph into exactly the
    // key colour, yet it must stay opaque: the key applies to the pixels of the file, not to the
    // tinted result.
    for (const char* tint : {"888", "808"}) {  // shared image, tinted copy
        SCOPED_TRACE(tint);
        CFont loaded;
        velk::COgfFontLoader().LoadFont(
            &loaded, WriteOgf(std::string("OGF;2;2;10;5;2;") + tint + ";ab;6464;" + keyed));
        IPixel* image = loaded.GetImage();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->GetPixel(1, 1).a, 255);
        EXPECT_EQ(image->GetPixel(6, 1).a, 0);
        // This pixel lies in the last cell, which no character uses; the key holds for the whole
        // sheet.
        EXPECT_EQ(image->GetPixel(15, 7).a, 0);

        PixelPtr target(velk::Gfx::NewBuffer(30, 10));
        target->SetParam(velk::CPixelSDL::ParamRawCopy, false);  // blend, as the screen does
        // Against opaque blue, a background pixel that was drawn by mistake would show.
        velk::testing::FillRect(target.get(), CRect<int>(0, 0, 30, 10), CColor(0, 0, 200, 255));
        loaded.DrawString(target.get(), "a");
        EXPECT_EQ(ToRgba(target->GetPixel(2, 2)), tint[1] == '8' ? Rgba(255, 255, 255, 255)
                                                                  : Rgba(255, 0, 255, 255));
        EXPECT_EQ(ToRgba(target->GetPixel(7, 2)), Rgba(0, 0, 200, 255));  // background
    }
}

TEST_F(OgfLoaderTest, ScalesASheetOfTheWrongSize)
{
    // Two by two cells of 10 x 5 call for 20 x 10 pixels, and this sheet is twice that each way.
    // The image is brought to the size the cells need, so the glyph rectangles follow from the
    // .ogf numbers alone: 'b' is 48 * 10 / 64 = 7 wide.
    sheet = WriteSheet("big.tga", 40, 20);
    Load("OGF;2;2;10;5;2;888;ab;3248;@");
    ASSERT_NE(font.GetImage(), nullptr);
    EXPECT_EQ(font.GetImage()->GetWidth(), 20);
    EXPECT_EQ(font.GetImage()->GetHeight(), 10);
    EXPECT_EQ(font.GetCharRect('b'), CRect<int>(10, 0, 7, 5));
}

TEST_F(OgfLoaderTest, TintsACopyKeepingAlpha)
{
    // Each tint digit counts eighths: "408" is red 0.5, green 0 and blue 1. White red becomes 255
    // * 0.5 = 127.5, cut to 127, while the alpha of 128 stays.
    velk::testing::LogRecorder log;
    Load("OGF;2;2;10;5;2;408;ab;3248;@");
    EXPECT_EQ(log.Count("Red: 0.5Green: 0Blue: 1"), 1);
    IPixel* image = font.GetImage();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(ToRgba(image->GetPixel(0, 0)), Rgba(127, 0, 255, 255));
    EXPECT_EQ(ToRgba(image->GetPixel(1, 0)), Rgba(127, 0, 255, 128));

    // The image of the file, shared through the texture cache, is untouched.
    PixelPtr shared(velk::Gfx::LoadImage(sheet, CColor(255, 0, 255, 255)));
    // A tint applied to the cached image itself would show here, and in every other user of the
    // same file.
    EXPECT_EQ(ToRgba(shared->GetPixel(0, 0)), Rgba(255, 255, 255, 255));
    EXPECT_EQ(ToRgba(shared->GetPixel(1, 0)), Rgba(255, 255, 255, 128));
}

TEST_F(OgfLoaderTest, BadFilesAreLoggedAndChangeNothing)
{
    struct Case
    {
        std::string line;  // "" writes no file at all
        std::string message;  // the log line, "@@" for the .ogf path
        int level;
    };
    // An empty first line is reported like a file that cannot be opened. In the width case three
    // characters need six digits, but "3263" has four. A missing sheet is logged at level 2, and a
    // bad tint or an empty cell size at level 3.
    const Case cases[] = {
        {"", "Could not open ogf file: @@ for loading", 1},
        {"\n", "Could not open ogf file: @@ for loading", 1},
        {"ogf;2;2;10;5;2;888;ab;3248;@", "@@ is probably not a ogf file", 1},
        {"OGF;2;2;10", "@@ is probably not a ogf file", 1},
        {"OGF;0;2;10;5;2;888;ab;3248;@", "@@ is probably not a ogf file", 1},
        {"OGF;2;2;10;5;3;888;ab;;326348;@",
         "@@Error, the char count (3) and numbers of charachters (9) don't match", 1},
        {"OGF;2;2;10;5;3;888;abc;3263;@",
         "@@ Error, the number of character width's ( 4) doesn't match the number of "
         "characters (3) times two",
         1},
        {"OGF;2;2;10;5;2;888;ab;3248;" + std::string("/no/such/sheet.tga"),
         "Could not load image/no/such/sheet.tga", 2},
        {"OGF;2;2;10;5;2;8x8;ab;3248;@",
         "[ERROR] COgfFontLoader: @@: the tint \"8x8\" is not three digits", 3},
        {"OGF;2;2;0;5;2;888;ab;3248;@",
         "[ERROR] COgfFontLoader: @@: no sheet of 2 x 2 cells of 0 x 5 pixels", 3},
    };
    // All cases load into the same font, so a change made by one of them would also show in the
    // cases after it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        velk::testing::LogRecorder log;
        // WriteOgf creates its file even for an empty line, so the case without a file needs a
        // name that nothing writes.
        const std::string path = c.line.empty() ? dir.File("missing.ogf") : WriteOgf(c.line);
        velk::COgfFontLoader().LoadFont(&font, path);
        std::string message = c.message;
        const std::string::size_type at = message.find("@@");
        if (at != std::string::npos)
            message.replace(at, 2, path);
        EXPECT_EQ(log.Count(message), 1) << log.Texts().size() << " lines";
        EXPECT_EQ(log.LevelOf(message), c.level);
        ExpectUnchanged(path);
    }
}

// A file cut short: its line before the sheet's name, or the sheet inside
// its header.
TEST_F(OgfLoaderTest, TruncatedFilesAreLoggedAndChangeNothing)
{
    // The lines end after the widths, inside them, and before them. Each has too few fields, and
    // that is reported before any count is compared.
    for (const std::string line : {"OGF;2;2;10;5;2;888;ab;3248", "OGF;2;2;10;5;2;888;ab;32",
                                   "OGF;2;2;10;5;3;888;ab"}) {
        SCOPED_TRACE(line);
        velk::testing::LogRecorder log;
        const std::string path = Load(line);
        EXPECT_EQ(log.Count(path + " is probably not a ogf file"), 1);
        ExpectUnchanged(path);
    }
    const std::string whole = velk::testing::ReadFile(sheet);
    // A TGA header is 18 bytes long, so both lengths end before any pixel data; 0 is an empty
    // file. Both are reported like a sheet that does not exist.
    for (std::size_t length : {0, 10}) {
        SCOPED_TRACE(length);
        const std::string cut = dir.File("cut" + std::to_string(length) + ".tga");
        ASSERT_TRUE(velk::testing::WriteFile(cut, whole.substr(0, length)));
        velk::testing::LogRecorder log;
        const std::string path = Load("OGF;2;2;10;5;2;888;ab;3248;" + cut);
        EXPECT_EQ(log.Count("Could not load image" + cut), 1);
        EXPECT_EQ(log.LevelOf("Could not load image" + cut), 2);
        ExpectUnchanged(path);
    }
}

// The file is a good one, so the null font is the only thing the loader has to cope with; the test
// passes if the call returns.
TEST_F(OgfLoaderTest, ANullFontIsIgnored)
{
    velk::COgfFontLoader loader;
    EXPECT_EQ(loader.GetName(), "ogf");
    loader.LoadFont(nullptr, WriteOgf("OGF;2;2;10;5;2;888;ab;3248;@"));
}

// Adds nothing of its own but gives the tests below a graphics factory. Their fonts are local to
// the test body and so are gone, with their sheets, before TearDown runs.
class SystemFontTest : public velk::testing::ScreenTest
{
};

// The glyphs as drawn in the font's text art: byte -> 15 rows of 8.
std::vector<std::vector<std::string>> ReadArt()
{
    std::vector<std::vector<std::string>> glyphs(256);
    std::vector<std::string> fallback;
    const std::string self = __FILE__;  // .../tests/velk/gfx/fontloader_test.cpp
    // The source root is cut out of this file's own path. If the path does not have that form, the
    // art is not opened and every glyph stays empty, which SheetShowsTheDrawnGlyphs checks for.
    const std::string root = self.substr(0, self.rfind("/tests/velk/gfx/"));
    std::ifstream art(root + "/src/velk/gfx/font/systemfont.txt");
    std::string line;
    while (std::getline(art, line)) {
        std::vector<std::string>* rows = nullptr;
        // A header line, "glyph" with the byte's number or "fallback", is followed by its 15 rows;
        // lines outside such a block are skipped. Art that ends early leaves fewer rows, which the
        // test's size check finds.
        if (line.rfind("glyph ", 0) == 0)
            rows = &glyphs[std::stoi(line.substr(6))];
        else if (line == "fallback")
            rows = &fallback;
        else
            continue;
        for (int y = 0; y < 15 && std::getline(art, line); ++y)
            rows->push_back(line);
    }
    // Only bytes from 127 on may borrow the fallback art. A missing glyph from 33 to 126 stays
    // empty and fails the comparison.
    for (int c = 127; c <= 254; ++c)
        if (glyphs[c].empty())
            glyphs[c] = fallback;
    return glyphs;
}

TEST_F(SystemFontTest, FillsTheGlyphsOfBytes33To254)
{
    // The file name and the rectangle of the space are set beforehand to show that this loader,
    // unlike the .ogf one, leaves the name alone and touches no glyph below 33.
    CFont font;
    font.SetFileName("keep.ogf");
    font.SetCharRect(' ', CRect<int>(1, 2, 3, 4));
    velk::CSystemFontLoader loader(&font, "ignored.ogf");
    EXPECT_EQ(loader.GetName(), "system");

    EXPECT_EQ(font.GetCharRect(33), CRect<int>(6, 0, 8, 15));
    // Cells are 8 apart, starting at 6: byte 254 is at 6 + 8 * (254 - 33) = 1774.
    EXPECT_EQ(font.GetCharRect(254), CRect<int>(1774, 0, 8, 15));
    EXPECT_EQ(font.GetCharRect(' '), CRect<int>(1, 2, 3, 4));
    for (int c : {0, 10, 31, 255})
        EXPECT_EQ(font.GetCharRect(static_cast<unsigned char>(c)), CRect<int>()) << c;
    EXPECT_EQ(font.GetLineHeight(), 15);
    EXPECT_EQ(font.GetCharSpacing(), 0);
    EXPECT_EQ(font.GetSpaceWidth(), 8);
    EXPECT_EQ(font.GetFileName(), "keep.ogf");

    IPixel* sheet = font.GetImage();
    ASSERT_NE(sheet, nullptr);
    ASSERT_EQ(sheet->GetWidth(), 1789);
    ASSERT_EQ(sheet->GetHeight(), 15);
    int white = 0;
    int other = 0;
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 1789; ++x) {
            const Rgba pixel = ToRgba(sheet->GetPixel(x, y));
            // A comparison counts as 1 when true. Every pixel must be opaque white or wholly zero,
            // so a transparent pixel with a colour left in it counts as other.
            white += pixel == Rgba(255, 255, 255, 255);
            other += pixel != Rgba(255, 255, 255, 255) && pixel != Rgba(0, 0, 0, 0);
        }
    // The total pins the built-in bitmap: adding or losing a single pixel in any glyph changes it.
    EXPECT_EQ(white, 4505);
    EXPECT_EQ(other, 0);
}

TEST_F(SystemFontTest, SheetShowsTheDrawnGlyphs)
{
    const auto art = ReadArt();
    CFont font;
    velk::CSystemFontLoader(&font, "");
    IPixel* sheet = font.GetImage();
    ASSERT_NE(sheet, nullptr);
    ASSERT_FALSE(art[33].empty()) << "the text art was not found";
    for (int c = 33; c <= 254; ++c) {
        ASSERT_EQ(art[c].size(), 15u) << "no art for byte " << c;
        // The cell comes from the font rather than from a formula, so the rectangles and the
        // picture are checked against each other.
        const CRect<int> cell = font.GetCharRect(static_cast<unsigned char>(c));
        std::vector<std::string> drawn;
        for (int y = 0; y < 15; ++y) {
            std::string row;
            for (int x = 0; x < 8; ++x)
                row += sheet->GetPixel(cell.x + x, y).a != 0 ? '#' : '.';
            drawn.push_back(row);
        }
        EXPECT_EQ(drawn, art[c]) << "byte " << c;
    }
}

// A plain TEST, so no screen fixture has made a graphics factory. The image is then a null image
// rather than a null pointer, while rectangles and metrics are still filled in and text can be
// measured.
TEST(SystemFontWithoutFactory, LeavesANullFontAloneAndDrawsNothing)
{
    velk::CSystemFontLoader().LoadFont(nullptr, "");
    CFont font;
    velk::CSystemFontLoader(&font, "");
    // 'A' is byte 65, the 32nd cell after byte 33.
    EXPECT_EQ(font.GetCharRect('A'), CRect<int>(6 + 8 * 32, 0, 8, 15));
    ASSERT_NE(font.GetImage(), nullptr);
    EXPECT_TRUE(font.GetImage()->IsNull());
    // Without a target the end point still moves on by one glyph: width 8 plus spacing 0.
    EXPECT_EQ(font.DrawString(nullptr, "A"), velk::CPoint<int>(8, 0));
}

}  // namespace
