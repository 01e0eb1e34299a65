// The incremental redraw of the screen layer against a from-scratch
// painter's render: random scenes of overlapping opaque, translucent and
// colour-keyed sprites, with magenta (the key colour) in the background and
// on opaque sprites, over a keyed, an opaque or a translucent background,
// with many still sprites in front of and behind the changing ones (spread
// over the screen, or packed densely where the changes happen), are changed
// step by step (moves, depth, alpha, size, rotation, scroll rects, hiding,
// adding and removing, losing the screen's picture, a new screen size), and
// after every frame the screen must hold exactly the pixels that painting
// every visible sprite from back to front gives.
#include <SDL.h>

#include <cstring>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sprite_test_helpers.h"
#include "support/screen_fixture.h"
#include "velk/gfx/sprite/screenlayer.h"

namespace {

using velk::CColor;
using velk::CRect;
using velk::CSprite;
using velk::testing::kScreenHeight;
using velk::testing::kScreenWidth;
using velk::testing::MakeImage;
using velk::testing::MakeKeyedImage;
using velk::testing::SurfaceOf;

const CColor kMagenta(255, 0, 255, 255);

std::uint8_t Channel(int value)
{
    return std::uint8_t(value % 256);
}

// Blocks of magenta in an otherwise patterned picture.
bool MagentaAt(int x, int y, int seed)
{
    return (x / 6 + y / 5 + seed) % 4 == 0;
}

class ScenePropertyTest : public velk::testing::ScreenTest
{
protected:
    struct Slot
    {
        std::unique_ptr<CSprite> sprite;
        bool attached = false;
        bool hidden = false;
    };

    void TearDown() override
    {
        slots.clear();
        stills.clear();
        background.reset();
        ScreenTest::TearDown();
    }

    int Random(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }

    enum class Look
    {
        Translucent,
        Opaque,  // with magenta blocks, which show
        Keyed,   // with magenta blocks, which are holes
    };

    enum class Background
    {
        Keyed,
        Opaque,
        Translucent,
    };

    struct Case
    {
        unsigned seed;
        Background background;
        int stills;
        bool dense;  // the stills and changes packed into a small field
    };

    std::unique_ptr<CSprite> NewSprite(int minSize, int maxSize)
    {
        const int w = Random(minSize, maxSize);
        const int h = Random(minSize, maxSize);
        const int seed = Random(0, 250);
        const auto look = Look(Random(0, 2));
        const auto colorAt = [&](int x, int y) {
            if (look != Look::Translucent && MagentaAt(x, y, seed))
                return kMagenta;
            const std::uint8_t alpha =
                look == Look::Translucent ? std::uint8_t((x * 7 + y * 13 + seed) % 256) : 255;
            return CColor(Channel(seed + x * 3), Channel(seed * 2 + y * 5), Channel(x + y), alpha);
        };
        velk::testing::PixelPtr image =
            look == Look::Keyed ? MakeKeyedImage(w, h, colorAt) : MakeImage(w, h, colorAt);
        auto sprite = std::make_unique<CSprite>(image.release());
        const int x = Random(field.x - w, field.x + field.w);
        const int y = Random(field.y - h, field.y + field.h);
        sprite->SetRect(CRect<int>(x, y, w, h));
        return sprite;
    }

    std::unique_ptr<CSprite> NewChangingSprite()
    {
        auto sprite = NewSprite(4, 140);
        sprite->SetZ(Random(0, 12));
        return sprite;
    }

    // A full-screen background (keyed, opaque or translucent, with magenta
    // in the first two) and still sprites in front of and behind the
    // changing ones.
    void BuildStillScene(const Case& test)
    {
        field = test.dense ? CRect<int>(150, 120, 240, 180)
                           : CRect<int>(0, 0, kScreenWidth, kScreenHeight);
        const auto colorAt = [&](int x, int y) {
            if (test.background == Background::Translucent)
                return CColor(Channel(x), Channel(y), Channel(x ^ y),
                              std::uint8_t(90 + (x + y) % 166));
            return MagentaAt(x, y, 0) ? kMagenta
                                      : CColor(Channel(x), Channel(y), Channel(x ^ y), 255);
        };
        velk::testing::PixelPtr image =
            test.background == Background::Keyed
                ? MakeKeyedImage(kScreenWidth, kScreenHeight, colorAt)
                : MakeImage(kScreenWidth, kScreenHeight, colorAt);
        background.reset(new CSprite(image.release()));
        background->SetZ(1000);
        background->SetParent(layer);
        for (int i = 0; i < test.stills; ++i) {
            stills.push_back(test.dense ? NewSprite(6, 24) : NewSprite(2, 40));
            stills.back()->SetZ(i % 2 == 0 ? Random(-20, -1) : Random(13, 999));
            stills.back()->SetParent(layer);
        }
    }

    // A new video mode, as after a window resize: the other of two sizes,
    // holding none of the old picture, taken as the screen task takes it.
    void ChangeScreenSize()
    {
        const bool large = SDL_GetVideoSurface()->w == kScreenWidth;
        SetScreenSize(large ? 640 : kScreenWidth, large ? 480 : kScreenHeight);
        SDL_Surface* video = SDL_GetVideoSurface();
        SDL_FillRect(video, nullptr, SDL_MapRGB(video->format, 30, Channel(Random(0, 255)), 60));
        layer->RedrawAll();
    }
    void SetScreenSize(int w, int h)
    {
        SDL_Surface* video = SDL_SetVideoMode(w, h, 32, SDL_SWSURFACE);
        ASSERT_NE(video, nullptr);
        screen->SetScreen(video);
    }

    void Attach(Slot& slot)
    {
        slot.sprite->SetParent(layer);
        slot.attached = true;
        slot.hidden = false;
    }

    // One random change; returns its description.
    std::string Change()
    {
        if (slots.empty() || Random(0, 9) == 0) {
            slots.push_back(Slot{NewChangingSprite()});
            Attach(slots.back());
            return "add";
        }
        Slot& slot = slots[Random(0, int(slots.size()) - 1)];
        CSprite& sprite = *slot.sprite;
        switch (Random(0, 13)) {
        case 0:
        case 1:
        case 2: {
            const CRect<int> r = sprite.GetRect();
            if (Random(0, 2) == 0)
                sprite.SetPosition(Random(field.x - r.w - 5, field.x + field.w + 5),
                                   Random(field.y - r.h - 5, field.y + field.h + 5));
            else
                sprite.SetPosition(r.x + Random(-8, 8), r.y + Random(-8, 8));
            return "move";
        }
        case 3:
            sprite.SetZ(Random(0, 12));
            return "depth";
        case 4: {
            const int alphas[] = {0, 60, 128, 200, 255};
            sprite.SetAlpha(std::uint8_t(alphas[Random(0, 4)]));
            return "alpha";
        }
        case 5:
            sprite.SetSize(Random(4, 150), Random(4, 150));
            return "size";
        case 6:
            if (!slot.attached)
                return "nothing";
            slot.hidden = !slot.hidden;
            sprite.SetVisible(!slot.hidden);
            return slot.hidden ? "hide" : "show";
        case 7:
            if (slot.attached) {
                sprite.SetParent(nullptr);
                slot.attached = false;
                return "detach";
            }
            Attach(slot);
            return "attach";
        case 8: {
            const auto index = &slot - slots.data();
            slots.erase(slots.begin() + index);
            return "delete";
        }
        case 9: {
            // Somewhere around the sprite: inside it, cutting it or beyond it.
            const CRect<int> r = sprite.GetRect();
            const int x = r.x + Random(-20, r.w);
            const int y = r.y + Random(-20, r.h);
            sprite.SetScrollRect(CRect<int>(x, y, Random(1, r.w + 40), Random(1, r.h + 40)));
            return "scroll";
        }
        case 10: {
            // As after a new video mode: the picture is gone, the screen
            // must be painted again from the sprites and their save-unders.
            SDL_Surface* video = SDL_GetVideoSurface();
            const Uint32 colour = SDL_MapRGB(video->format, Channel(Random(0, 255)), 0, 77);
            SDL_FillRect(video, nullptr, colour);
            layer->RedrawAll();
            return "screen lost";
        }
        case 11: {
            // Turned on by a step, as a spinning sprite is every frame, or
            // to an angle, back to none among them.
            const float angles[] = {0.0f, 45.0f, 90.0f, -33.0f, 170.0f};
            const int pick = Random(0, 5);
            sprite.SetRotation(pick == 5 ? sprite.GetRotation() + 10.0f : angles[pick]);
            return "rotate";
        }
        case 12:
            layer->RedrawAll();
            return "redraw all";
        default:
            if (Random(0, 2) != 0)
                return "nothing";
            ChangeScreenSize();
            return "new screen size";
        }
    }

    // Paints every visible child from the back to the front onto black.
    SDL_Surface* PaintFromScratch()
    {
        SDL_Surface* video = SDL_GetVideoSurface();
        SDL_Surface* painted = SDL_CreateRGBSurface(
            SDL_SWSURFACE, video->w, video->h, 32, video->format->Rmask,
            video->format->Gmask, video->format->Bmask, video->format->Amask);
        const std::list<CSprite*>& children = layer->GetChildren();
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            const CRect<int> view = (*child)->GetImage()->GetClipRect();
            const CRect<int> rect = (*child)->GetRect();
            // A scroll rect (never one of zero size here) clips the sprite.
            CRect<int> shown = rect;
            const CRect<int> scroll = (*child)->GetScrollRect();
            if (scroll.w != 0 && scroll.h != 0)
                CRect<int>::Intersect(shown, scroll);
            if (shown.w <= 0 || shown.h <= 0)
                continue;
            const int dx = shown.x - rect.x;
            const int dy = shown.y - rect.y;
            SDL_Rect from = velk::ToSDLRect(CRect<int>(view.x + dx, view.y + dy,
                                                       std::min(view.w - dx, shown.w),
                                                       std::min(view.h - dy, shown.h)));
            SDL_Rect to = velk::ToSDLRect(CRect<int>(shown.x, shown.y, 0, 0));
            SDL_BlitSurface(SurfaceOf((*child)->GetImage()), &from, painted, &to);
        }
        return painted;
    }

    // "" when the screen equals the painter's render, else where it differs.
    std::string CompareWithPainter()
    {
        SDL_Surface* painted = PaintFromScratch();
        SDL_Surface* video = SDL_GetVideoSurface();
        std::string difference;
        for (int y = 0; y < video->h && difference.empty(); ++y) {
            const auto* got = static_cast<const std::uint32_t*>(video->pixels) + y * video->pitch / 4;
            const auto* want =
                static_cast<const std::uint32_t*>(painted->pixels) + y * painted->pitch / 4;
            if (std::memcmp(got, want, std::size_t(video->w) * 4) == 0)
                continue;
            for (int x = 0; x < video->w; ++x)
                if (got[x] != want[x]) {
                    std::ostringstream text;
                    text << "pixel " << x << "," << y << " is " << std::hex << got[x]
                         << " instead of " << want[x];
                    difference = text.str();
                    break;
                }
        }
        SDL_FreeSurface(painted);
        return difference;
    }

    bool ChildrenSortedByDepth() const
    {
        int last = std::numeric_limits<int>::min();
        for (const CSprite* child : layer->GetChildren()) {
            if (child->GetZ() < last)
                return false;
            last = child->GetZ();
        }
        return true;
    }

    std::mt19937 rng;
    CRect<int> field;  // where sprites are placed and moved to
    velk::CScreenLayer* layer = nullptr;
    std::unique_ptr<CSprite> background;
    std::vector<std::unique_ptr<CSprite>> stills;
    std::vector<Slot> slots;
};

TEST_F(ScenePropertyTest, IncrementalRedrawEqualsPaintingFromScratch)
{
    // Layers of a few children look at them all; the case of 18 stills
    // comes and goes across that number.
    const Case cases[] = {
        {1, Background::Opaque, 120, false},      {2, Background::Keyed, 120, false},
        {3, Background::Opaque, 120, false},      {4, Background::Keyed, 120, false},
        {5, Background::Translucent, 120, false}, {6, Background::Opaque, 500, true},
        {7, Background::Keyed, 500, true},        {8, Background::Translucent, 500, true},
        {9, Background::Opaque, 18, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << "seed " << test.seed);
        rng.seed(test.seed);
        layer = velk::CScreenLayer::GetSingletonPtr();
        BuildStillScene(test);
        for (int i = 0; i < 12; ++i) {
            slots.push_back(Slot{NewChangingSprite()});
            Attach(slots.back());
        }

        std::string history;
        for (int step = 0; step < 300; ++step) {
            const int changes = Random(1, 3);
            for (int i = 0; i < changes; ++i)
                history += Change() + " ";
            layer->UpdateScreen();
            screen->Update();
            ASSERT_TRUE(ChildrenSortedByDepth()) << "step " << step;
            const std::string difference = CompareWithPainter();
            ASSERT_EQ(difference, "") << "step " << step << " after: " << history;
            history.clear();
        }
        slots.clear();
        stills.clear();
        background.reset();
        velk::CScreenLayer::Delete();
        SetScreenSize(kScreenWidth, kScreenHeight);
        SDL_FillRect(SDL_GetVideoSurface(), nullptr, 0);
    }
}

}  // namespace
