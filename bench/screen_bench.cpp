// Cost of drawing a frame with the screen layer: a scene of 10, 100 and 1000
// sprites of 32 x 32 (half opaque, half translucent) over an 800 x 600
// background, with four of them moving each frame. The incremental frame
// (moves, then UpdateScreen) is set beside a full repaint of the same scene
// (the same moves, RedrawAll, then UpdateScreen) and beside the floor: one
// raw SDL_BlitSurface of a whole screen.
#include <SDL.h>

#include <memory>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "velk/gfx/factory/gfxfactory.h"
#include "velk/gfx/factory/gfxfactorysdl.h"
#include "velk/gfx/sprite/screenlayer.h"
#include "velk/gfx/sprite/sprite.h"
#include "velk/gfx/surface/pixelnull.h"
#include "velk/gfx/surface/pixelscreensdl.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kMovingPerFrame = 4;

// The video mode, factory and screen surface, set up once for the run.
velk::CPixelScreenSDL* Screen()
{
    static velk::CPixelScreenSDL* screen = [] {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        SDL_Init(SDL_INIT_VIDEO);
        SDL_Surface* video = SDL_SetVideoMode(kWidth, kHeight, 32, SDL_SWSURFACE);
        velk::gScreenBufferFlags = SDL_SWSURFACE;
        velk::Gfx::SetFactory(new velk::CGfxFactorySDL);
        auto* surface = new velk::CPixelScreenSDL;
        surface->SetScreen(video);
        velk::Gfx::Screen = surface;
        return surface;
    }();
    return screen;
}

velk::IPixel* Image(int w, int h, bool translucent, int seed)
{
    velk::IPixel* image = velk::Gfx::NewBuffer(w, h);
    SDL_Surface* surface = velk::CastToPixelSDL(image)->GetSurface();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Uint8 alpha = translucent ? Uint8(60 + (x * y + seed) % 190) : 255;
            velk::PutPixelRaw(surface, x, y,
                              SDL_MapRGBA(surface->format, Uint8(x * 7 + seed), Uint8(y * 5),
                                          Uint8(seed), alpha));
        }
    image->SetParam(velk::CPixelSDL::ParamRawCopy, false);
    return image;
}

class Scene
{
public:
    explicit Scene(int count) : mRandom(count)
    {
        Screen();
        mLayer = velk::CScreenLayer::GetSingletonPtr();
        mBackground = std::make_unique<velk::CSprite>(Image(kWidth, kHeight, false, 1));
        mBackground->SetZ(100000);
        mBackground->SetParent(mLayer);
        for (int i = 0; i < count; ++i) {
            auto sprite = std::make_unique<velk::CSprite>(Image(32, 32, i % 2 == 1, i));
            sprite->SetPosition(Random(0, kWidth - 32), Random(0, kHeight - 32));
            sprite->SetZ(Random(0, 9999));
            sprite->SetParent(mLayer);
            mSprites.push_back(std::move(sprite));
        }
        mLayer->UpdateScreen();
    }
    ~Scene()
    {
        mSprites.clear();
        mBackground.reset();
        velk::CScreenLayer::Delete();
    }

    void MoveSome()
    {
        for (int i = 0; i < kMovingPerFrame; ++i) {
            velk::CSprite& sprite = *mSprites[Random(0, int(mSprites.size()) - 1)];
            sprite.SetPosition(Wrap(sprite.GetX() + Random(-6, 6), kWidth - 32),
                               Wrap(sprite.GetY() + Random(-6, 6), kHeight - 32));
        }
    }

    velk::CScreenLayer* Layer() { return mLayer; }

private:
    int Random(int low, int high) { return std::uniform_int_distribution<int>(low, high)(mRandom); }
    static int Wrap(int value, int limit) { return value < 0 ? limit : value > limit ? 0 : value; }

    std::mt19937 mRandom;
    velk::CScreenLayer* mLayer = nullptr;
    std::unique_ptr<velk::CSprite> mBackground;
    std::vector<std::unique_ptr<velk::CSprite>> mSprites;
};

void BM_IncrementalFrame(benchmark::State& state)
{
    Scene scene(int(state.range(0)));
    for (auto _ : state) {
        scene.MoveSome();
        scene.Layer()->UpdateScreen();
        Screen()->Update();
    }
}

void BM_FullRepaintFrame(benchmark::State& state)
{
    Scene scene(int(state.range(0)));
    for (auto _ : state) {
        scene.MoveSome();
        scene.Layer()->RedrawAll();
        scene.Layer()->UpdateScreen();
        Screen()->Update();
    }
}

void BM_WholeScreenBlit(benchmark::State& state)
{
    SDL_Surface* video = Screen()->GetSurface();
    SDL_Surface* copy = SDL_DisplayFormat(video);
    for (auto _ : state)
        SDL_BlitSurface(copy, nullptr, video, nullptr);
    SDL_FreeSurface(copy);
}

BENCHMARK(BM_IncrementalFrame)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullRepaintFrame)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholeScreenBlit)->Unit(benchmark::kMicrosecond);

}  // namespace
