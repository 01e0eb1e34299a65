// Feeds arbitrary bytes to the ".ogf" font loader as the content of a font
// file. A real glyph sheet, "sheet.tga" (16 x 16), lies in the working
// folder, so lines that name it reach scaling, the glyph table and the tint.
// The font must end up either untouched or with a sheet and line height.
#include <SDL.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz_graphics.h"
#include "fuzz_support.h"
#include "velk/gfx/factory/gfxfactory.h"
#include "velk/gfx/font/font.h"
#include "velk/gfx/font/ogffontloader.h"
#include "velk/gfx/surface/pixel.h"

namespace {

// Headless video, the SDL graphics factory and a working folder holding the
// sheet; made once per process.
bool SetUpOnce()
{
    if (velk::fuzz::StartHeadlessGraphics(64, 64) == nullptr)
        return false;

    char folder[] = "/tmp/fuzz_ogf_XXXXXX";
    if (mkdtemp(folder) == nullptr || chdir(folder) != 0)
        return false;
    velk::IPixel* sheet = velk::Gfx::NewBuffer(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            sheet->PutPixel(x, y, velk::CColor(255, 255, 255, (x + y) % 2 ? 255 : 0));
    const bool saved = sheet->SaveToFile("sheet.tga");
    velk::Gfx::FreeImage(sheet);
    return saved;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // The scratch folder is made at the first input.
    velk::fuzz::KeepArgumentsAbsolute(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool ready = SetUpOnce();
    if (!ready)
        std::abort();

    std::FILE* file = std::fopen("font.ogf", "wb");
    if (file == nullptr)
        std::abort();
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    velk::CFont font;
    velk::COgfFontLoader().LoadFont(&font, "font.ogf");
    if (font.GetFileName() != "font.ogf")
        std::abort();
    if (font.GetImage() != nullptr && (font.GetImage()->Empty() || font.GetLineHeight() <= 0))
        std::abort();
    return 0;
}
