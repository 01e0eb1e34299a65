// Cost of drawing frames with the screen layer. First a scene of 10, 100 and
// 1000 sprites of 32 x 32 (half opaque, half translucent) over an 800 x 600
// background, with four of them moving each frame: the incremental frame
// (moves, then UpdateScreen) beside a full repaint of the same scene (the
// same moves, RedrawAll, then UpdateScreen) and beside one raw
// SDL_BlitSurface of a whole screen. Then the scenes the redraw is judged
// by: ten movers alone, with 1000 still sprites in front and behind, against
// the SDL blits of their dirty areas; the dense scenes, ten movers among
// 1000 still discs all over a loaded background, against a plain SDL
// program repainting the same dirty areas; and the full repaint of a
// background alone (made, and loaded from a file) against one SDL blit of
// it with and without alpha.
#include <SDL.h>

#include <stdlib.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "velk/gfx/factory/gfxfactory.h"
#include "velk/gfx/factory/gfxfactorysdl.h"
#include "velk/gfx/sprite/screenlayer.h"
#include "velk/gfx/sprite/sprite.h"
#include "velk/gfx/surface/pixelmemory.h"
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

// One frame: the screen layer's update, then the screen presents.
void DrawFrame(velk::CScreenLayer* layer)
{
    layer->UpdateScreen();
    Screen()->Update();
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

// The frames of a scene differ as its sprites move, so each run draws the
// same frames: a fixed number of them.
constexpr int kSceneFrames = 2000;

BENCHMARK(BM_IncrementalFrame)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(kSceneFrames)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullRepaintFrame)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(kSceneFrames / 4)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholeScreenBlit)->Unit(benchmark::kMicrosecond);

// A sprite that comes and goes among the scene's: attached, given its depth
// there (or not), drawn, detached and the screen drawn again, as signs and
// effects come and go in a game.
void BM_SpriteComesAndGoes(benchmark::State& state)
{
    Scene scene(int(state.range(0)));
    const bool givenDepth = state.range(1) != 0;
    velk::CSprite sprite(Image(32, 32, true, 5));
    int step = 0;
    for (auto _ : state) {
        sprite.SetPosition(step * 37 % (kWidth - 32), step * 23 % (kHeight - 32));
        ++step;
        sprite.SetParent(scene.Layer());
        if (givenDepth)
            sprite.SetZ(step % 2 == 0 ? 5000 : 5001);
        DrawFrame(scene.Layer());
        sprite.SetParent(nullptr);
        DrawFrame(scene.Layer());
    }
}
BENCHMARK(BM_SpriteComesAndGoes)
    ->ArgNames({"sprites", "depth"})
    ->Args({10, 0})
    ->Args({10, 1})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Iterations(kSceneFrames / 4)
    ->Unit(benchmark::kMicrosecond);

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

// Where a scene's still sprites stand: none, nearer than the movers, or
// farther (the dense scene's discs, too).
enum class Stills
{
    None,
    InFront,
    Behind,
};

// Each rectangle one step on, the step turned back at the screen's sides
// and at the top and bottom of the band 0 .. bottom.
void StepBouncing(std::vector<velk::CRect<int>>& rects, std::vector<velk::CPoint<int>>& steps,
                  int bottom)
{
    for (std::size_t i = 0; i < rects.size(); ++i) {
        velk::CRect<int>& r = rects[i];
        velk::CPoint<int>& step = steps[i];
        if (r.x + step.x < 0 || r.x + step.x + r.w > kWidth)
            step.x = -step.x;
        if (r.y + step.y < 0 || r.y + step.y + r.h > bottom)
            step.y = -step.y;
        r.x += step.x;
        r.y += step.y;
    }
}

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
    void Step() { StepBouncing(mRects, mSteps, kMoverBand); }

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

    void Frame() { DrawFrame(mLayer); }

    velk::CScreenLayer* Layer() { return mLayer; }

private:
    MoverPath mPath;
    velk::CScreenLayer* mLayer = nullptr;
    std::unique_ptr<velk::CSprite> mBackground;
    std::vector<std::unique_ptr<velk::CSprite>> mMovers;
    std::vector<std::unique_ptr<velk::CSprite>> mStills;
};

// Frames of a scene whose movers all move every frame.
template <class Scene, class Kind>
void RunMovingFrames(benchmark::State& state, Kind kind)
{
    Scene scene(kind);
    for (auto _ : state) {
        scene.Move();
        scene.Frame();
    }
}

void BM_TenMovers(benchmark::State& state, Stills stills)
{
    RunMovingFrames<MoverScene>(state, stills);
}
BENCHMARK_CAPTURE(BM_TenMovers, alone, Stills::None)
    ->Iterations(kSceneFrames)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TenMovers, stills_in_front, Stills::InFront)
    ->Iterations(kSceneFrames)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TenMovers, stills_behind, Stills::Behind)
    ->Iterations(kSceneFrames)
    ->Unit(benchmark::kMicrosecond);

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
BENCHMARK(BM_TenMoversSdlReference)
    ->Iterations(kSceneFrames)
    ->Unit(benchmark::kMicrosecond);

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

// ---------------------------------------------------------------------------
// The dense scenes: ten translucent movers of 32 x 32 wander over the whole
// 800 x 600 background, a loaded opaque picture, and 1000 still discs of
// 20 x 20 (opaque inside, transparent outside) stand all over it: in front
// of the movers (z 1 to 99, as boards and signs stand), behind them (between
// the movers and the background), or not at all. Beside each, what a plain
// SDL program spends on the same dirty areas: for each mover's old and new
// place, every item that overlaps it, from the background up, blitted
// clipped to it, then SDL_UpdateRects.

constexpr int kDenseMovers = 10;
constexpr int kDenseMoverSize = 32;
constexpr int kDiscs = 1000;
constexpr int kDiscSize = 20;

// A picture without transparent pixels, written once as a BMP file so that
// the engine loads it as it loads the game's backgrounds.
const std::string& BackgroundFile()
{
    static const std::string file = [] {
        Screen();
        char folder[] = "/tmp/velk_bench_XXXXXX";
        const std::string path = std::string(mkdtemp(folder)) + "/background.bmp";
        SDL_Surface* picture =
            SDL_CreateRGBSurface(SDL_SWSURFACE, kWidth, kHeight, 24, 0xFF, 0xFF00, 0xFF0000, 0);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                velk::PutPixelRaw(picture, x, y,
                                  SDL_MapRGB(picture->format, Uint8(x ^ y), Uint8(x / 4 + y),
                                             Uint8(40 + (x * y) % 120)));
        SDL_SaveBMP(picture, path.c_str());
        SDL_FreeSurface(picture);
        return path;
    }();
    return file;
}

velk::IPixel* DiscImage(int seed)
{
    velk::IPixel* image = velk::Gfx::NewBuffer(kDiscSize, kDiscSize);
    SDL_Surface* surface = velk::CastToPixelSDL(image)->GetSurface();
    const int centre = kDiscSize / 2;
    for (int y = 0; y < kDiscSize; ++y)
        for (int x = 0; x < kDiscSize; ++x) {
            const int dx = x - centre, dy = y - centre;
            const bool inside = dx * dx + dy * dy < centre * centre;
            velk::PutPixelRaw(surface, x, y,
                              inside ? SDL_MapRGBA(surface->format, Uint8(seed * 37),
                                                   Uint8(seed * 91), Uint8(x * 12), 255)
                                     : 0);
        }
    image->SetParam(velk::CPixelSDL::ParamRawCopy, false);
    return image;
}

// Where the discs stand and how the movers go: the same for the engine
// scenes and the SDL references.
class DenseLayout
{
public:
    explicit DenseLayout(Stills discs) : mRandom(11)
    {
        for (int i = 0; i < kDenseMovers; ++i) {
            mMovers.emplace_back(Random(0, kWidth - kDenseMoverSize),
                                 Random(0, kHeight - kDenseMoverSize), kDenseMoverSize,
                                 kDenseMoverSize);
            mSteps.emplace_back(Random(1, 4) * (i % 2 == 0 ? 1 : -1), Random(1, 4));
        }
        if (discs == Stills::None)
            return;
        for (int i = 0; i < kDiscs; ++i) {
            mDiscs.emplace_back(Random(0, kWidth - kDiscSize), Random(0, kHeight - kDiscSize),
                                kDiscSize, kDiscSize);
            mDiscDepths.push_back(discs == Stills::InFront ? 1 + i % 99 : 200 + i % 997);
        }
    }

    static int MoverDepth(int i) { return 100 + i; }
    const std::vector<velk::CRect<int>>& Movers() const { return mMovers; }
    const std::vector<velk::CRect<int>>& DiscRects() const { return mDiscs; }
    int DiscDepth(int i) const { return mDiscDepths[std::size_t(i)]; }

    void Step() { StepBouncing(mMovers, mSteps, kHeight); }

private:
    int Random(int low, int high) { return std::uniform_int_distribution<int>(low, high)(mRandom); }

    std::mt19937 mRandom;
    std::vector<velk::CRect<int>> mMovers;
    std::vector<velk::CPoint<int>> mSteps;
    std::vector<velk::CRect<int>> mDiscs;
    std::vector<int> mDiscDepths;
};

class DenseScene
{
public:
    explicit DenseScene(Stills discs) : mLayout(discs)
    {
        Screen();
        mLayer = velk::CScreenLayer::GetSingletonPtr();
        mBackground = std::make_unique<velk::CSprite>(
            velk::Gfx::LoadImage(BackgroundFile(), velk::CColor(255, 0, 255, 255)));
        mBackground->SetZ(100000);
        mBackground->SetParent(mLayer);
        for (int i = 0; i < kDenseMovers; ++i) {
            const velk::CRect<int>& r = mLayout.Movers()[std::size_t(i)];
            auto sprite = std::make_unique<velk::CSprite>(Image(r.w, r.h, true, i * 23));
            sprite->SetPosition(r.x, r.y);
            sprite->SetZ(DenseLayout::MoverDepth(i));
            sprite->SetParent(mLayer);
            mMovers.push_back(std::move(sprite));
        }
        for (int i = 0; i < int(mLayout.DiscRects().size()); ++i) {
            const velk::CRect<int>& r = mLayout.DiscRects()[std::size_t(i)];
            auto sprite = std::make_unique<velk::CSprite>(DiscImage(i % 8));
            sprite->SetPosition(r.x, r.y);
            sprite->SetZ(mLayout.DiscDepth(i));
            sprite->SetParent(mLayer);
            mDiscs.push_back(std::move(sprite));
        }
        Frame();
    }
    ~DenseScene()
    {
        mDiscs.clear();
        mMovers.clear();
        mBackground.reset();
        velk::CScreenLayer::Delete();
    }

    void Move()
    {
        mLayout.Step();
        for (std::size_t i = 0; i < mMovers.size(); ++i)
            mMovers[i]->SetPosition(mLayout.Movers()[i].x, mLayout.Movers()[i].y);
    }

    void Frame() { DrawFrame(mLayer); }

private:
    DenseLayout mLayout;
    velk::CScreenLayer* mLayer = nullptr;
    std::unique_ptr<velk::CSprite> mBackground;
    std::vector<std::unique_ptr<velk::CSprite>> mMovers;
    std::vector<std::unique_ptr<velk::CSprite>> mDiscs;
};

void BM_DenseFrame(benchmark::State& state, Stills discs)
{
    RunMovingFrames<DenseScene>(state, discs);
}
BENCHMARK_CAPTURE(BM_DenseFrame, movers_alone, Stills::None)
    ->Iterations(kSceneFrames)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DenseFrame, discs_in_front, Stills::InFront)
    ->Iterations(kSceneFrames)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DenseFrame, discs_behind, Stills::Behind)
    ->Iterations(kSceneFrames)
    ->Unit(benchmark::kMicrosecond);

// The plain SDL program: its own surfaces in the display format with alpha
// (as the engine converts images; for the background that is also the
// faster choice here: this SDL copies the dirty areas out of a surface
// without alpha more slowly than it blends them, among the other blits), a
// list of items from the back to the front, and the repaint of the dirty
// areas.
class DenseSdlReference
{
public:
    explicit DenseSdlReference(Stills discs) : mLayout(discs)
    {
        mVideo = Screen()->GetSurface();
        SDL_Surface* loaded = SDL_LoadBMP(BackgroundFile().c_str());
        mBackground = SDL_DisplayFormatAlpha(loaded);
        SDL_FreeSurface(loaded);
        mItems.push_back(Item{mBackground, velk::CRect<int>(0, 0, kWidth, kHeight), 100000});
        for (int i = 0; i < kDenseMovers; ++i) {
            const velk::CRect<int>& r = mLayout.Movers()[std::size_t(i)];
            mImages.push_back(Image(r.w, r.h, true, i * 23));
            mItems.push_back(Item{velk::CastToPixelSDL(mImages.back())->GetSurface(), r,
                                  DenseLayout::MoverDepth(i), i});
        }
        for (int i = 0; i < int(mLayout.DiscRects().size()); ++i) {
            mImages.push_back(DiscImage(i % 8));
            mItems.push_back(Item{velk::CastToPixelSDL(mImages.back())->GetSurface(),
                                  mLayout.DiscRects()[std::size_t(i)], mLayout.DiscDepth(i)});
        }
        std::stable_sort(mItems.begin(), mItems.end(),
                         [](const Item& a, const Item& b) { return a.z > b.z; });
    }
    ~DenseSdlReference()
    {
        for (velk::IPixel* image : mImages)
            velk::Gfx::FreeImage(image);
        SDL_FreeSurface(mBackground);
    }

    void Frame()
    {
        mAreas.clear();
        for (const velk::CRect<int>& r : mLayout.Movers())
            mAreas.push_back(r);
        mLayout.Step();
        for (Item& item : mItems)
            if (item.mover >= 0)
                item.rect = mLayout.Movers()[std::size_t(item.mover)];
        for (const velk::CRect<int>& r : mLayout.Movers())
            mAreas.push_back(r);
        for (const velk::CRect<int>& area : mAreas)
            for (const Item& item : mItems) {
                velk::CRect<int> part = item.rect;
                velk::CRect<int>::Intersect(part, area);
                if (part.w <= 0 || part.h <= 0)
                    continue;
                SDL_Rect from = velk::ToSDLRect(velk::CRect<int>(
                    part.x - item.rect.x, part.y - item.rect.y, part.w, part.h));
                SDL_Rect to = velk::ToSDLRect(part);
                SDL_BlitSurface(item.surface, &from, mVideo, &to);
            }
        mUpdates.clear();
        for (const velk::CRect<int>& area : mAreas)
            mUpdates.push_back(velk::ToSDLRect(area));
        SDL_UpdateRects(mVideo, int(mUpdates.size()), mUpdates.data());
    }

private:
    struct Item
    {
        SDL_Surface* surface;
        velk::CRect<int> rect;
        int z;
        int mover = -1;  // index of the mover, or -1 for a still item
    };

    DenseLayout mLayout;
    SDL_Surface* mVideo = nullptr;
    SDL_Surface* mBackground = nullptr;  // owned
    std::vector<velk::IPixel*> mImages;  // owned
    std::vector<Item> mItems;            // back to front
    std::vector<velk::CRect<int>> mAreas;
    std::vector<SDL_Rect> mUpdates;
};

void BM_DenseFrameSdlReference(benchmark::State& state, Stills discs)
{
    DenseSdlReference reference(discs);
    for (auto _ : state)
        reference.Frame();
}
BENCHMARK_CAPTURE(BM_DenseFrameSdlReference, movers_alone, Stills::None)
    ->Iterations(kSceneFrames)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DenseFrameSdlReference, discs_in_front, Stills::InFront)
    ->Iterations(kSceneFrames)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DenseFrameSdlReference, discs_behind, Stills::Behind)
    ->Iterations(kSceneFrames)
    ->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------------------
// Full repaint of the loaded opaque background alone (RedrawAll, then
// UpdateScreen), beside one SDL blit of the same picture in the display
// format without alpha, which SDL copies.

void BM_LoadedBackgroundRepaint(benchmark::State& state)
{
    Screen();
    velk::CScreenLayer* layer = velk::CScreenLayer::GetSingletonPtr();
    {
        velk::CSprite background(
            velk::Gfx::LoadImage(BackgroundFile(), velk::CColor(255, 0, 255, 255)));
        background.SetParent(layer);
        layer->UpdateScreen();
        for (auto _ : state) {
            layer->RedrawAll();
            layer->UpdateScreen();
            Screen()->Update();
        }
    }
    velk::CScreenLayer::Delete();
}
BENCHMARK(BM_LoadedBackgroundRepaint)->Unit(benchmark::kMicrosecond);

void BM_OpaqueBackgroundSdlBlit(benchmark::State& state)
{
    SDL_Surface* video = Screen()->GetSurface();
    SDL_Surface* loaded = SDL_LoadBMP(BackgroundFile().c_str());
    SDL_Surface* background = SDL_DisplayFormat(loaded);
    SDL_FreeSurface(loaded);
    for (auto _ : state)
        SDL_BlitSurface(background, nullptr, video, nullptr);
    SDL_FreeSurface(background);
}
BENCHMARK(BM_OpaqueBackgroundSdlBlit)->Unit(benchmark::kMicrosecond);

}  // namespace
