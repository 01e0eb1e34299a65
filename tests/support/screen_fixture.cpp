#include "support/screen_fixture.h"

#include <cstdlib>

#include "velk/gfx/factory/gfxfactory.h"
#include "velk/gfx/factory/gfxfactorysdl.h"
#include "velk/gfx/sprite/screenlayer.h"
#include "velk/gfx/surface/pixelnull.h"

namespace velk::testing {

SDL_Surface* EnsureVideoMode()
{
    static const bool quitAtExit = std::atexit(SDL_Quit) == 0;
    (void)quitAtExit;
    // A test may shut video down or set a mode of its own: the fixture's
    // mode is set again whenever the current one is not it.
    SDL_Surface* video = SDL_GetVideoSurface();
    if (video == nullptr || video->w != kScreenWidth || video->h != kScreenHeight) {
        video = nullptr;
        if (SDL_WasInit(SDL_INIT_VIDEO) != 0 || SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
            video = SDL_SetVideoMode(kScreenWidth, kScreenHeight, 32, SDL_SWSURFACE);
        if (video != nullptr) {
            gScreenBufferFlags = SDL_SWSURFACE;
            gScreenBitsPerPixel = video->format->BitsPerPixel;
        }
    }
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
