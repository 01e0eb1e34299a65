// CSystemFontLoader: the built-in font, unpacked from data inside the
// program (systemfontdata.h), so that the developer tools and text sprites
// always have a font without any file.
#ifndef VELK_GFX_FONT_SYSTEMFONTLOADER_H
#define VELK_GFX_FONT_SYSTEMFONTLOADER_H

#include <string>

#include "velk/gfx/font/fontloader.h"

namespace velk {

class CSystemFontLoader : public IFontLoader
{
public:
    CSystemFontLoader() = default;
    // Runs LoadFont(font, file) at once.
    CSystemFontLoader(CFont* font, const std::string& file);

    std::string GetName() const override;
    // Gives the font a new 1789 x 15 sheet of white glyphs on transparent
    // black (made with Gfx::NewBuffer), the glyph rectangles of the bytes 33
    // to 254 (8 x 15 cells from x 6 on), line height 15, char spacing 0 and
    // space width 8. The file name and the other bytes' rectangles stay;
    // the file is ignored. Without a graphics factory the sheet is the null
    // surface and the font draws nothing.
    void LoadFont(CFont* font, const std::string& file) override;
};

}  // namespace velk

#endif
