// Cost of drawing frames with the screen layer. First a scene of 10, 100 and
// 1000 sprites of 32 x 32 (half opaque, half translucent) over an 800 x 600
// background, with four of them moving each frame: the incremental frame
// (moves, then UpdateScreen) beside a full repaint of the same scene (the
// same moves, RedrawAll, then UpdateScreen) and beside one raw
// SDL_BlitSurface of a whole screen. Then the scenes the redraw is judged
// by: ten movers alone, with 1000 still sprites in front and behind, against
// the SDL blits of their dirty areas; and the full repaint of the background
// alone against one SDL blit of it.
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

// ---------------------------------------------------------------------------
// Ten movers: ten translucent sprites of 30 to 80 pixels wander over the
// upper half of the 800 x 600 background, each moving every frame. The same
// frame is measured alone, with 1000 small still sprites nearer than the
// movers (in front) and with 1000 farther than them (behind, still in front
// of the background). The stills fill the lower half, so none of them
// overlaps a mover: a frame should touch only the movers. The reference is
// what the movers' dirty areas need from SDL itself: the background blitted
// into each mover's old and new place, and each mover blitted at its new
// place.

constexpr int kMovers = 10;
constexpr int kStills = 1000;
constexpr int kMoverBand = 300;  // movers stay above this line, stills below

enum class Stills
{
    None,
    InFront,
    Behind,
};

// The movers' path: sizes, start places and steps, the same for the engine
// scenes and the SDL reference.
class MoverPath
{
public:
    MoverPath() : mRandom(7)
    {
        for (int i = 0; i < kMovers; ++i) {
            const int w = Random(30, 80);
            const int h = Random(30, 80);
            mRects.emplace_back(Random(0, kWidth - w), Random(0, kMoverBand - h), w, h);
            mSteps.emplace_back(Random(1, 4) * (i % 2 == 0 ? 1 : -1), Random(1, 3));
        }
    }

    const velk::CRect<int>& Rect(int i) const { return mRects[std::size_t(i)]; }

    // Every mover one step on, bouncing off the edges of its band.
    void Step()
    {
        for (std::size_t i = 0; i < mRects.size(); ++i) {
            velk::CRect<int>& r = mRects[i];
            velk::CPoint<int>& step = mSteps[i];
            if (r.x + step.x < 0 || r.x + step.x + r.w > kWidth)
                step.x = -step.x;
            if (r.y + step.y < 0 || r.y + step.y + r.h > kMoverBand)
                step.y = -step.y;
            r.x += step.x;
            r.y += step.y;
        }
    }

private:
    int Random(int low, int high) { return std::uniform_int_distribution<int>(low, high)(mRandom); }

    std::mt19937 mRandom;
    std::vector<velk::CRect<int>> mRects;
    std::vector<velk::CPoint<int>> mSteps;
};

class MoverScene
{
public:
    explicit MoverScene(Stills stills, bool backgroundOnly = false)
    {
        Screen();
        mLayer = velk::CScreenLayer::GetSingletonPtr();
        mBackground = std::make_unique<velk::CSprite>(Image(kWidth, kHeight, false, 1));
        mBackground->SetZ(100000);
        mBackground->SetParent(mLayer);
        if (!backgroundOnly)
            for (int i = 0; i < kMovers; ++i) {
                const velk::CRect<int>& r = mPath.Rect(i);
                auto sprite = std::make_unique<velk::CSprite>(Image(r.w, r.h, true, i * 17));
                sprite->SetPosition(r.x, r.y);
                sprite->SetZ(1000 + i * 10);
                sprite->SetParent(mLayer);
                mMovers.push_back(std::move(sprite));
            }
        if (stills != Stills::None) {
            const int firstZ = stills == Stills::InFront ? 0 : 2000;
            constexpr int columns = 50;
            for (int i = 0; i < kStills; ++i) {
                auto sprite = std::make_unique<velk::CSprite>(Image(12, 10, i % 2 == 1, i));
                sprite->SetPosition((i % columns) * 16, kMoverBand + 20 + (i / columns) * 14);
                sprite->SetZ(firstZ + i % 997);
                sprite->SetParent(mLayer);
                mStills.push_back(std::move(sprite));
            }
        }
        Frame();
    }
    ~MoverScene()
    {
        mStills.clear();
        mMovers.clear();
        mBackground.reset();
        velk::CScreenLayer::Delete();
    }

    void Move()
    {
        mPath.Step();
        for (int i = 0; i < int(mMovers.size()); ++i)
            mMovers[std::size_t(i)]->SetPosition(mPath.Rect(i).x, mPath.Rect(i).y);
    }

    void Frame()
    {
        mLayer->UpdateScreen();
        Screen()->Update();
    }

    velk::CScreenLayer* Layer() { return mLayer; }

private:
    MoverPath mPath;
    velk::CScreenLayer* mLayer = nullptr;
    std::unique_ptr<velk::CSprite> mBackground;
    std::vector<std::unique_ptr<velk::CSprite>> mMovers;
    std::vector<std::unique_ptr<velk::CSprite>> mStills;
};

void BM_TenMovers(benchmark::State& state, Stills stills)
{
    MoverScene scene(stills);
    for (auto _ : state) {
        scene.Move();
        scene.Frame();
    }
}
BENCHMARK_CAPTURE(BM_TenMovers, alone, Stills::None)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TenMovers, stills_in_front, Stills::InFront)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TenMovers, stills_behind, Stills::Behind)->Unit(benchmark::kMicrosecond);

// The SDL blits the ten movers' dirty areas need, straight onto the screen.
void BM_TenMoversSdlReference(benchmark::State& state)
{
    SDL_Surface* video = Screen()->GetSurface();
    velk::IPixel* background = Image(kWidth, kHeight, false, 1);
    std::vector<velk::IPixel*> movers;
    MoverPath path;
    for (int i = 0; i < kMovers; ++i)
        movers.push_back(Image(path.Rect(i).w, path.Rect(i).h, true, i * 17));
    std::vector<velk::CRect<int>> old(kMovers);
    for (auto _ : state) {
        for (int i = 0; i < kMovers; ++i)
            old[std::size_t(i)] = path.Rect(i);
        path.Step();
        for (int i = 0; i < kMovers; ++i)
            for (const velk::CRect<int>& area : {old[std::size_t(i)], path.Rect(i)}) {
                SDL_Rect from = velk::ToSDLRect(area);
                SDL_Rect to = from;
                SDL_BlitSurface(velk::CastToPixelSDL(background)->GetSurface(), &from, video,
                                &to);
            }
        for (int i = 0; i < kMovers; ++i) {
            SDL_Rect to = velk::ToSDLRect(path.Rect(i));
            SDL_BlitSurface(velk::CastToPixelSDL(movers[std::size_t(i)])->GetSurface(), nullptr,
                            video, &to);
        }
    }
    for (velk::IPixel* mover : movers)
        velk::Gfx::FreeImage(mover);
    velk::Gfx::FreeImage(background);
}
BENCHMARK(BM_TenMoversSdlReference)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------------------
// Full repaint of the background alone (RedrawAll, then UpdateScreen),
// beside one SDL blit of the same surface over the whole screen.

void BM_BackgroundRepaint(benchmark::State& state)
{
    MoverScene scene(Stills::None, true);
    for (auto _ : state) {
        scene.Layer()->RedrawAll();
        scene.Frame();
    }
}
BENCHMARK(BM_BackgroundRepaint)->Unit(benchmark::kMicrosecond);

void BM_BackgroundSdlBlit(benchmark::State& state)
{
    SDL_Surface* video = Screen()->GetSurface();
    velk::IPixel* background = Image(kWidth, kHeight, false, 1);
    for (auto _ : state)
        SDL_BlitSurface(velk::CastToPixelSDL(background)->GetSurface(), nullptr, video, nullptr);
    velk::Gfx::FreeImage(background);
}
BENCHMARK(BM_BackgroundSdlBlit)->Unit(benchmark::kMicrosecond);

}  // namespace
