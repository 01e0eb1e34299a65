// Feeds arbitrary bytes to the image loader as the content of an image file:
// each input is loaded twice through the graphics factory into a sprite on
// the screen layer, once under a ".tga" name (the only type SDL_image picks
// by name) and once under another, and each sprite is drawn on the dummy
// video driver as it is moved, rotated, faded and scaled. A loaded image
// must stay within the size limits of the header check; a hang counts as a
// finding (run with -timeout=10). The log goes to /dev/null.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz_graphics.h"
#include "fuzz_support.h"
#include "velk/gfx/image/imageheader.h"
#include "velk/gfx/sprite/screenlayer.h"
#include "velk/gfx/sprite/sprite.h"
#include "velk/gfx/sprite/spritefactory.h"
#include "velk/gfx/surface/pixelnull.h"
#include "velk/gfx/surface/pixelscreensdl.h"
#include "velk/gfx/texturecache/sdltexturemanager.h"

namespace {

// Headless video, the SDL graphics factory and a screen surface; made once
// per process.
bool SetUpOnce()
{
    SDL_Surface* video = velk::fuzz::StartHeadlessGraphics(160, 120);
    if (video == nullptr)
        return false;
    static velk::CPixelScreenSDL screen;
    screen.SetScreen(video);
    velk::Gfx::Screen = &screen;
    return true;
}

void Draw()
{
    velk::CScreenLayer::GetSingletonPtr()->UpdateScreen();
    velk::Gfx::Screen->Update();
}

void LoadAndDraw(const std::uint8_t* data, std::size_t size, const std::string& name)
{
    std::FILE* file = std::fopen(name.c_str(), "wb");
    if (file == nullptr)
        std::abort();
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    velk::CSprite* sprite = velk::CSpriteFactory::GetSingletonPtr()->LoadSprite(name);
    const velk::CRect<int> rect = sprite->GetRect();
    if (rect.w > velk::CImageHeader::kMaximumSide || rect.h > velk::CImageHeader::kMaximumSide)
        std::abort();
    Draw();
    sprite->SetPosition(-3, 40);
    Draw();
    sprite->SetRotation(33.0f);
    Draw();
    sprite->SetPosition(150, -5);
    sprite->SetAlpha(100);
    Draw();
    sprite->SetSize(7, 5);
    Draw();
    delete sprite;
    Draw();
    if (velk::CSDLTextureManager::GetSingletonPtr()->IsCached(name))
        std::abort();  // the last holder gives the image back
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    velk::fuzz::WorkInScratchFolder("image", argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool ready = SetUpOnce();
    if (!ready)
        std::abort();
    LoadAndDraw(data, size, "image.tga");
    LoadAndDraw(data, size, "image.img");
    return 0;
}
