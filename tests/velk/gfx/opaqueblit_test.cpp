// The blit that copies the opaque rows of an image with per-pixel alpha
// must leave exactly the bytes SDL's own blit leaves (the spare byte of the
// screen's pixels too), whatever the image holds, wherever it lands and
// however it is clipped; pairs of surfaces it does not copy between go to
// SDL whole.
#include "velk/gfx/surface/opaqueblit.h"

#include <cstring>
#include <functional>
#include <random>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "gfx_test_helpers.h"
#include "support/screen_fixture.h"
#include "velk/gfx/surface/pixelmemory.h"

namespace {

using velk::CColor;
using velk::testing::PixelPtr;
using velk::testing::SurfaceOf;

constexpr int kImageWidth = 40;
constexpr int kImageHeight = 30;

SDL_Rect Rect(int x, int y, int w, int h)
{
    SDL_Rect rect;
    rect.x = Sint16(x);
    rect.y = Sint16(y);
    rect.w = Uint16(w);
    rect.h = Uint16(h);
    return rect;
}

// Two surfaces like the screen (no alpha), holding the same noise in every
// byte, the spare one included.
struct Targets
{
    Targets()
    {
        const SDL_PixelFormat* screen = SDL_GetVideoSurface()->format;
        const auto screenLike = [screen] {
            return SDL_CreateRGBSurface(SDL_SWSURFACE, 120, 90, 32, screen->Rmask, screen->Gmask,
                                        screen->Bmask, 0);
        };
        copied = screenLike();
        blitted = screenLike();
        std::mt19937 rng(3);
        for (int y = 0; y < copied->h; ++y)
            for (int x = 0; x < copied->w; ++x) {
                const auto noise = std::uint32_t(rng());
                velk::PutPixelRaw(copied, x, y, noise);
                velk::PutPixelRaw(blitted, x, y, noise);
            }
    }
    ~Targets()
    {
        SDL_FreeSurface(copied);
        SDL_FreeSurface(blitted);
    }

    // "" when both hold the same bytes, else the first pixel that differs.
    std::string Difference() const
    {
        for (int y = 0; y < copied->h; ++y)
            for (int x = 0; x < copied->w; ++x) {
                const std::uint32_t a = velk::GetPixelRaw(copied, x, y);
                const std::uint32_t b = velk::GetPixelRaw(blitted, x, y);
                if (a != b) {
                    std::ostringstream text;
                    text << "pixel " << x << "," << y << ": " << std::hex << a << " instead of "
                         << b;
                    return text.str();
                }
            }
        return "";
    }

    SDL_Surface* copied = nullptr;   // through BlitCopyingOpaqueRows
    SDL_Surface* blitted = nullptr;  // through SDL_UpperBlit
};

class OpaqueBlitTest : public velk::testing::ScreenTest
{
protected:
    // An image in the display format with alpha, as images are loaded.
    static PixelPtr Image(const std::function<CColor(int, int)>& colorAt)
    {
        return velk::testing::MakeImage(kImageWidth, kImageHeight, colorAt);
    }

    static CColor Opaque(int x, int y)
    {
        return CColor(std::uint8_t(x * 6), std::uint8_t(y * 8), std::uint8_t(x ^ y), 255);
    }
};

TEST_F(OpaqueBlitTest, LeavesWhatSdlLeavesWhateverTheImageHolds)
{
    const CColor kMagenta(255, 0, 255, 255);
    const struct
    {
        const char* name;
        std::function<CColor(int, int)> colorAt;
    } images[] = {
        {"opaque", Opaque},
        {"one translucent pixel",
         [](int x, int y) { return x == 17 && y == 11 ? CColor(90, 10, 200, 128) : Opaque(x, y); }},
        {"transparent corners",
         [](int x, int y) {
             const bool corner =
                 (x < 3 || x >= kImageWidth - 3) && (y < 3 || y >= kImageHeight - 3);
             return corner ? CColor(0, 0, 0, 0) : Opaque(x, y);
         }},
        {"translucent bands",
         [](int x, int y) {
             return y % 7 < 2 ? CColor(40, 80, 120, std::uint8_t(y * 8)) : Opaque(x, y);
         }},
        {"transparent", [](int, int) { return CColor(0, 0, 0, 0); }},
        // SDL draws the key colour of an image that blends per pixel.
        {"opaque magenta", [&](int x, int y) { return x % 5 == 0 ? kMagenta : Opaque(x, y); }},
    };
    const struct
    {
        const char* name;
        SDL_Rect source;
        SDL_Rect dest;
        SDL_Rect clip;  // of the target; w 0: none set
    } placements[] = {
        {"inside", Rect(0, 0, kImageWidth, kImageHeight), Rect(10, 20, 0, 0), Rect(0, 0, 0, 0)},
        {"a part", Rect(5, 4, 20, 13), Rect(50, 50, 0, 0), Rect(0, 0, 0, 0)},
        {"beyond the image", Rect(-6, -3, 60, 50), Rect(30, 10, 0, 0), Rect(0, 0, 0, 0)},
        {"off the top left", Rect(0, 0, kImageWidth, kImageHeight), Rect(-12, -7, 0, 0),
         Rect(0, 0, 0, 0)},
        {"off the bottom right", Rect(0, 0, kImageWidth, kImageHeight), Rect(100, 75, 0, 0),
         Rect(0, 0, 0, 0)},
        {"clipped by the target", Rect(0, 0, kImageWidth, kImageHeight), Rect(20, 20, 0, 0),
         Rect(25, 30, 22, 9)},
        {"outside", Rect(0, 0, kImageWidth, kImageHeight), Rect(200, 20, 0, 0), Rect(0, 0, 0, 0)},
    };
    for (const auto& image : images) {
        SCOPED_TRACE(image.name);
        PixelPtr picture = Image(image.colorAt);
        SDL_Surface* source = SurfaceOf(picture.get());
        SDL_SetColorKey(source, SDL_SRCCOLORKEY, SDL_MapRGB(source->format, 255, 0, 255));
        for (const auto& placement : placements) {
            SCOPED_TRACE(placement.name);
            Targets targets;
            ASSERT_TRUE(velk::CopiesOpaqueRows(source, targets.copied));
            for (SDL_Surface* target : {targets.copied, targets.blitted})
                if (placement.clip.w != 0) {
                    SDL_Rect clip = placement.clip;
                    SDL_SetClipRect(target, &clip);
                }
            EXPECT_EQ(velk::BlitCopyingOpaqueRows(source, placement.source, targets.copied,
                                                  placement.dest),
                      0);
            SDL_Rect from = placement.source, to = placement.dest;
            SDL_UpperBlit(source, &from, targets.blitted, &to);
            EXPECT_EQ(targets.Difference(), "");
        }
    }
}

TEST_F(OpaqueBlitTest, OtherSurfacesGoToSdlWhole)
{
    PixelPtr picture = Image(Opaque);
    SDL_Surface* source = SurfaceOf(picture.get());
    const SDL_PixelFormat* screen = SDL_GetVideoSurface()->format;
    SDL_Surface* withAlpha = SDL_CreateRGBSurface(SDL_SWSURFACE, 60, 40, 32, source->format->Rmask,
                                                  source->format->Gmask, source->format->Bmask,
                                                  source->format->Amask);
    SDL_Surface* otherOrder = SDL_CreateRGBSurface(SDL_SWSURFACE, 60, 40, 32, screen->Bmask,
                                                   screen->Gmask, screen->Rmask, 0);
    SDL_Surface* screenLike = SDL_CreateRGBSurface(SDL_SWSURFACE, 60, 40, 32, screen->Rmask,
                                                   screen->Gmask, screen->Bmask, 0);
    // A target that keeps alpha, or orders its channels otherwise, mixes.
    EXPECT_FALSE(velk::CopiesOpaqueRows(source, withAlpha));
    EXPECT_FALSE(velk::CopiesOpaqueRows(source, otherOrder));
    EXPECT_FALSE(velk::CopiesOpaqueRows(source, source));
    EXPECT_TRUE(velk::CopiesOpaqueRows(source, screenLike));
    // A surface alpha below full fades the whole image.
    SDL_SetAlpha(source, SDL_SRCALPHA, 128);
    EXPECT_FALSE(velk::CopiesOpaqueRows(source, screenLike));
    SDL_SetAlpha(source, SDL_SRCALPHA, 255);
    // Without blending the image is copied by SDL, alpha byte and all.
    SDL_SetAlpha(source, 0, 255);
    EXPECT_FALSE(velk::CopiesOpaqueRows(source, screenLike));
    SDL_SetAlpha(source, SDL_SRCALPHA, 255);
    // Images without alpha (keyed ones) are SDL's.
    PixelPtr keyed(velk::Gfx::NewBuffer(8, 8, CColor(255, 0, 255, 255)));
    EXPECT_FALSE(velk::CopiesOpaqueRows(SurfaceOf(keyed.get()), screenLike));
    for (SDL_Surface* surface : {withAlpha, otherOrder, screenLike})
        SDL_FreeSurface(surface);
}

}  // namespace
