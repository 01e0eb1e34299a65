// Unpacks the built-in font's run lengths into its glyph sheet.
#include "velk/gfx/font/systemfontloader.h"

#include <cstddef>
#include <vector>

#include "velk/gfx/factory/gfxfactory.h"
#include "velk/gfx/font/font.h"
#include "velk/gfx/font/systemfontdata.h"
#include "velk/gfx/surface/pixel.h"
#include "velk/utils/string/stringhelpers.h"

namespace velk {

namespace {

// The cells must fit the sheet: the last one, byte 254, starts at 6 + 8 * 221 = 1774 and ends
// before x 1782, within the 1789 columns.
const int kSheetWidth = 1789;
const int kSheetHeight = 15;
const int kFirstByte = 33;
const int kLastByte = 254;
const int kSheetLeft = 6;
const int kCellWidth = 8;
const int kSpaceWidth = 8;

}  // namespace

// During construction the virtual call resolves to this class's LoadFont, even if a derived class
// overrides it.
CSystemFontLoader::CSystemFontLoader(CFont* font, const std::string& file)
{
    LoadFont(font, file);
}

std::string CSystemFontLoader::GetName() const
{
    return "system";
}

void CSystemFontLoader::LoadFont(CFont* font, const std::string& file)
{
    (void)file;
    // Leaving before the sheet is made means no buffer is left without an owner.
    if (!font)
        return;
    const std::vector<int> runs = PrintableToNumbers(kSystemFontPacked);
    IPixel* sheet = Gfx::NewBuffer(kSheetWidth, kSheetHeight);

    // The first run covers its number of pixels, every later one its number
    // plus one; the colour flips at the start of each run.
    const CColor transparent(0, 0, 0, 0);
    const CColor white(255, 255, 255, 255);
    bool isWhite = false;
    std::size_t index = 0;
    // Runs carry on across row ends, so this count is not reset per row.
    long long remaining = runs.empty() ? 0 : runs[0];
    for (int y = 0; y < kSheetHeight; ++y) {
        for (int x = 0; x < kSheetWidth; ++x) {
            // The pixel that ends a run already belongs to the next, hence the plus one: runs 3, 2
            // give three transparent pixels, then three white.
            if (--remaining < 0) {
                ++index;
                isWhite = !isWhite;
                // Keeps the index inside the list once the runs are used up.
                if (index < runs.size())
                    remaining = runs[index];
            }
            sheet->PutPixel(x, y, isWhite ? white : transparent);
        }
    }

    for (int c = kFirstByte; c <= kLastByte; ++c)
        font->SetCharRect(static_cast<unsigned char>(c),
                          CRect<int>(kSheetLeft + kCellWidth * (c - kFirstByte), 0, kCellWidth,
                                     kSheetHeight));
    font->SetImage(sheet);
    font->SetLineHeight(kSheetHeight);
    font->SetCharSpacing(0);
    // Byte 32 lies below the first cell, so its width is set here.
    font->SetSpaceWidth(kSpaceWidth);
}

}  // namespace velk
