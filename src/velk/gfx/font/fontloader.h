// IFontLoader: fills a CFont (font.h) with its image, glyph rectangles and
// metrics. Loaders are made on the stack and used once; failures are logged
// and leave the font partly or wholly as it was.
#ifndef VELK_GFX_FONT_FONTLOADER_H
#define VELK_GFX_FONT_FONTLOADER_H

#include <string>

namespace velk {

class CFont;

class IFontLoader
{
public:
    virtual ~IFontLoader() = default;

    // The loader's key: "ogf" or "system".
    virtual std::string GetName() const = 0;
    // Fills font (not owned; a null font does nothing) from file.
    virtual void LoadFont(CFont* font, const std::string& file) = 0;
};

}  // namespace velk

#endif
