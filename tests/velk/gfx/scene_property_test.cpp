// The incremental redraw of the screen layer against a from-scratch
// painter's render: random scenes of overlapping opaque and translucent
// sprites are changed step by step (moves, depth, alpha, size, hiding,
// adding and removing), and after every frame the screen must hold exactly
// the pixels that painting every visible sprite from back to front gives.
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
using velk::testing::SurfaceOf;

// Channels stay at or below 250, so no pixel of the scene, blended or not,
// is ever the background buffers' colour key (magenta).
std::uint8_t Channel(int value)
{
    return std::uint8_t(value % 251);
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
        background.reset();
        ScreenTest::TearDown();
    }

    int Random(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }

    std::unique_ptr<CSprite> NewSprite()
    {
        const int w = Random(4, 140);
        const int h = Random(4, 140);
        const int seed = Random(0, 250);
        const bool translucent = Random(0, 1) == 1;
        velk::testing::PixelPtr image = MakeImage(w, h, [&](int x, int y) {
            const std::uint8_t alpha =
                translucent ? std::uint8_t((x * 7 + y * 13 + seed) % 256) : 255;
            return CColor(Channel(seed + x * 3), Channel(seed * 2 + y * 5), Channel(x + y), alpha);
        });
        auto sprite = std::make_unique<CSprite>(image.release());
        sprite->SetRect(CRect<int>(Random(-w, kScreenWidth), Random(-h, kScreenHeight), w, h));
        sprite->SetZ(Random(0, 12));
        return sprite;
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
            slots.push_back(Slot{NewSprite()});
            Attach(slots.back());
            return "add";
        }
        Slot& slot = slots[Random(0, int(slots.size()) - 1)];
        CSprite& sprite = *slot.sprite;
        switch (Random(0, 9)) {
        case 0:
        case 1:
        case 2: {
            const CRect<int> r = sprite.GetRect();
            if (Random(0, 2) == 0)
                sprite.SetPosition(Random(-r.w - 5, kScreenWidth + 5),
                                   Random(-r.h - 5, kScreenHeight + 5));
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
        default:
            layer->RedrawAll();
            return "redraw all";
        }
    }

    // Paints every visible child from the back to the front onto black.
    SDL_Surface* PaintFromScratch()
    {
        SDL_Surface* video = SDL_GetVideoSurface();
        SDL_Surface* painted = SDL_CreateRGBSurface(
            SDL_SWSURFACE, kScreenWidth, kScreenHeight, 32, video->format->Rmask,
            video->format->Gmask, video->format->Bmask, video->format->Amask);
        const std::list<CSprite*>& children = layer->GetChildren();
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            const CRect<int> view = (*child)->GetImage()->GetClipRect();
            const CRect<int> rect = (*child)->GetRect();
            SDL_Rect from = velk::ToSDLRect(CRect<int>(view.x, view.y, std::min(view.w, rect.w),
                                                       std::min(view.h, rect.h)));
            SDL_Rect to = velk::ToSDLRect(CRect<int>(rect.x, rect.y, 0, 0));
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
        for (int y = 0; y < kScreenHeight && difference.empty(); ++y) {
            const auto* got = static_cast<const std::uint32_t*>(video->pixels) + y * video->pitch / 4;
            const auto* want =
                static_cast<const std::uint32_t*>(painted->pixels) + y * painted->pitch / 4;
            if (std::memcmp(got, want, kScreenWidth * 4) == 0)
                continue;
            for (int x = 0; x < kScreenWidth; ++x)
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
    velk::CScreenLayer* layer = nullptr;
    std::unique_ptr<CSprite> background;
    std::vector<Slot> slots;
};

TEST_F(ScenePropertyTest, IncrementalRedrawEqualsPaintingFromScratch)
{
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        rng.seed(seed);
        layer = velk::CScreenLayer::GetSingletonPtr();
        background.reset(new CSprite(MakeImage(kScreenWidth, kScreenHeight, [](int x, int y) {
                                         return CColor(Channel(x), Channel(y), Channel(x ^ y), 255);
                                     }).release()));
        background->SetZ(1000);
        background->SetParent(layer);
        for (int i = 0; i < 12; ++i) {
            slots.push_back(Slot{NewSprite()});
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
        background.reset();
        velk::CScreenLayer::Delete();
        SDL_FillRect(SDL_GetVideoSurface(), nullptr, 0);
    }
}

}  // namespace
