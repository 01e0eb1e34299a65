// COgfFontLoader: reads the engine's ".ogf" bitmap fonts. Only the first
// line of the file counts; its fields are separated by ";" (empty pieces
// dropped):
//
//     OGF;columns;rows;cell w;cell h;N;tint RGB;N characters;2N width digits;image
//
// The characters fill the sheet's cells row by row; each glyph is its cell,
// as wide as its two width digits say in 64ths of the cell width (each pair
// is read as an int as far as it is a number: "4x" is 4, "x4" is 0, and a
// negative pair counts as 0). A ";"
// among the characters splits their field and is joined back, so it can
// only stand between two other characters. The tint digits (0 to 8) scale
// red, green and blue by digit / 8.
#ifndef VELK_GFX_FONT_OGFFONTLOADER_H
#define VELK_GFX_FONT_OGFFONTLOADER_H

#include <string>

#include "velk/gfx/font/fontloader.h"

namespace velk {

// The fields of an .ogf line.
struct COgfDescription
{
    int columns = 0;
    int rows = 0;
    int cellWidth = 0;
    int cellHeight = 0;
    int charCount = 0;
    int tint[3] = {8, 8, 8};
    std::string characters;  // charCount bytes, in cell order
    std::string widths;      // 2 * charCount characters, read in pairs as ints
    std::string imageFile;
};

class COgfFontLoader : public IFontLoader
{
public:
    std::string GetName() const override;

    // Sets the font's file name to file, then fills the font from it: the
    // sheet (loaded with the colour key magenta, scaled to columns x rows
    // cells when its size differs, tinted as a copy of the shared image),
    // the glyphs of the listed characters, line height = cell height, char
    // spacing 0, space width = the width of ' ' (0 without one). Every
    // failure is a log line and an early stop: the font keeps what it had.
    void LoadFont(CFont* font, const std::string& file) override;

    // Reads an .ogf line into out; logs why and returns false when it is
    // not a usable one. file is only quoted in the messages.
    static bool ParseLine(const std::string& line, const std::string& file,
                          COgfDescription& out);
};

}  // namespace velk

#endif
