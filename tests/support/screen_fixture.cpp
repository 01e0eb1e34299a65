#include "support/screen_fixture.h"

#include <cstdlib>

#include "velk/gfx/factory/gfxfactory.h"
#include "velk/gfx/factory/gfxfactorysdl.h"
#include "velk/gfx/sprite/screenlayer.h"
#include "velk/gfx/surface/pixelnull.h"

namespace velk::testing {

SDL_Surface* EnsureVideoMode()
{
    static SDL_Surface* video = [] {
        if (SDL_Init(SDL_INIT_VIDEO) != 0)
            return static_cast<SDL_Surface*>(nullptr);
        std::atexit(SDL_Quit);
        SDL_Surface* surface =
            SDL_SetVideoMode(kScreenWidth, kScreenHeight, 32, SDL_SWSURFACE);
        if (surface != nullptr) {
            gScreenBufferFlags = SDL_SWSURFACE;
            gScreenBitsPerPixel = surface->format->BitsPerPixel;
        }
        return surface;
    }();
    EXPECT_NE(video, nullptr) << SDL_GetError();
    return video;
}

void ScreenTest::SetUp()
{
    SDL_Surface* video = EnsureVideoMode();
    ASSERT_NE(video, nullptr);
    SDL_FillRect(video, nullptr, 0);
    Gfx::SetFactory(new CGfxFactorySDL);
    screen = new CPixelScreenSDL;
    screen->SetScreen(video);
    Gfx::Screen = screen;
}

void ScreenTest::TearDown()
{
    CScreenLayer::Delete();
    Gfx::Screen = CPixelNull::GetNull();
    delete screen;
    screen = nullptr;
    Gfx::DeleteFactory();
}

}  // namespace velk::testing
