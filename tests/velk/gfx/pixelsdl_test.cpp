/*
 * Checks the SDL-backed image class against exact raw pixels: access through a view, blending, the
 * several kinds of blit, cloning, scaling, rotating, saving, and the null object that stands in
 * for an image. Most tests build a small image from a coordinate pattern, set a view on it, run
 * one operation and compare surface memory or unpacked colours, so a shift by one column shows up
 * as a wrong value. Coordinates given to the image are relative to its view, while RawAt reads
 * from the surface's own corner, and many expected offsets come from that difference. The tests
 * built on the fixture share its screen as a destination, so one that moves the screen's view puts
 * it back.
 */
#include "velk/gfx/surface/pixelsdl.h"

#include <SDL.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gfx_test_helpers.h"
#include "support/child_run.h"
#include "support/screen_fixture.h"
#include "support/temp_dir.h"
#include "velk/gfx/surface/pixelmemory.h"
#include "velk/gfx/surface/pixelnull.h"
#include "velk/gfx/surface/rawcopy.h"

namespace {

using velk::CColor;
using velk::CPixelSDL;
using velk::CRect;
using velk::IPixel;
using velk::testing::MakeImage;
using velk::testing::PixelPtr;
using velk::testing::RawAt;
using velk::testing::Rgba;
using velk::testing::SurfaceOf;
using velk::testing::ToRgba;

class PixelTest : public velk::testing::ScreenTest
{
protected:
    // Every pixel of the top left 16 x 16 of the image set to value.
    static void FillRectRaw(IPixel* pixel, std::uint32_t value)
    {
        // The bounds are cut to the surface because this writes straight to memory: an 8 x 8 image
        // is filled whole and nothing is written past its end.
        SDL_Surface* surface = SurfaceOf(pixel);
        for (int y = 0; y < std::min(16, surface->h); ++y)
            for (int x = 0; x < std::min(16, surface->w); ++x)
                velk::PutPixelRaw(surface, x, y, value);
    }
};

// A colour per pixel that differs for every coordinate below 64 x 64.
CColor Pattern(int x, int y)
{
    // Four times 63 is 252, so red and green still fit a byte at the last coordinate and do not
    // repeat; from 64 on they would wrap. Alpha stays full, so drawing these pixels does not mix
    // them with what lies below.
    return CColor(std::uint8_t(x * 4), std::uint8_t(y * 4), std::uint8_t(x + y), 255);
}

CColor PatternWithAlpha(int x, int y)
{
    // Alpha depends on the position too, so a copy that loses or shifts alpha is noticed. On a 40
    // x 30 image it runs from 40 to 108, which keeps the pixels translucent throughout.
    return CColor(std::uint8_t(x * 4), std::uint8_t(y * 4), 90, std::uint8_t(40 + x + y));
}

TEST_F(PixelTest, PutThenGetRoundTripsOnTheDisplayFormats)
{
    // The two buffers differ in format: the one made with a key colour has no alpha channel, the
    // one made without has one and takes raw copies. The screen is the third format tried.
    PixelPtr keyed(velk::Gfx::NewBuffer(8, 8, CColor(255, 0, 255, 255)));
    PixelPtr alpha(velk::Gfx::NewBuffer(8, 8));
    IPixel* surfaces[] = {screen, keyed.get(), alpha.get()};
    // Magenta is in the list because it is the keyed buffer's own key: writing and reading single
    // pixels must treat it like other colours. Full alpha keeps blending out of the comparison.
    const CColor colors[] = {CColor(0, 0, 0, 255), CColor(255, 255, 255, 255),
                             CColor(1, 128, 254, 255), CColor(255, 0, 255, 255)};
    for (IPixel* surface : surfaces)
        for (const CColor& color : colors) {
            surface->PutPixel(3, 4, color);
            EXPECT_EQ(ToRgba(surface->GetPixel(3, 4)), ToRgba(color));
        }
}

TEST_F(PixelTest, AccessIsRelativeToTheViewAndStaysInside)
{
    PixelPtr image(velk::Gfx::NewBuffer(40, 40));
    // The view starts at 10,10 and is 20 wide, so view column 0 is image column 10, and the first
    // column past the view is image column 30, which still exists in the image.
    image->SetClipRect(CRect<int>(10, 10, 20, 20));
    const CColor red(255, 0, 0, 255);

    image->PutPixel(0, 0, red);
    EXPECT_EQ(RawAt(image.get(), 10, 10), 0xFFFF0000u);
    // Both writes miss the view by one column but would hit real pixels, 30 and 9. Checking
    // against the surface size alone would let them through.
    image->PutPixel(image->GetWidth(), 0, red);
    image->PutPixel(-1, 0, red);
    EXPECT_EQ(RawAt(image.get(), 30, 10), 0u);
    EXPECT_EQ(RawAt(image.get(), 9, 10), 0u);
    // Reading outside the view yields opaque black instead of failing, so callers cannot tell it
    // from a real black pixel.
    EXPECT_EQ(ToRgba(image->GetPixel(-1, 0)), Rgba(0, 0, 0, 255));

    // A view reaching past the image never writes outside it.
    image->SetClipRect(CRect<int>(30, 30, 20, 20));
    // View position 15 is inside the 20 wide view, but 30 + 15 = 45 is past the 40 pixel image.
    // The view may be larger than what is left of the surface, so access has to be checked against
    // both.
    image->PutPixel(15, 15, red);
    EXPECT_EQ(ToRgba(image->GetPixel(15, 15)), Rgba(0, 0, 0, 255));

    // The null object answers with opaque magenta, unlike the black of an outside read on a real
    // image.
    EXPECT_EQ(ToRgba(velk::CPixelNull::GetNull()->GetPixel(0, 0)), Rgba(255, 0, 255, 255));
}

TEST_F(PixelTest, PutPixelBlendsEachChannelOfEveryDepth)
{
    struct Case
    {
        const char* name;
        int depth;
        Uint32 r, g, b, a;
        std::uint32_t expected;  // white at alpha 128 over opaque black
    };
    // Half of 255 is 255 * 128 / 256 = 127.5, cut to 127 or 0x7F. In the 565 format the same mix
    // leaves 15 of 31 and 31 of 63. With an alpha mask the alpha byte stays 0xFF, and without one
    // the spare byte stays 0.
    const Case cases[] = {
        {"32-bit with alpha", 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000, 0xFF7F7F7F},
        {"32-bit without alpha", 32, 0xFF0000, 0xFF00, 0xFF, 0, 0x7F7F7F},
        {"24-bit", 24, 0xFF0000, 0xFF00, 0xFF, 0, 0x7F7F7F},
        {"16-bit 565", 16, 0xF800, 0x07E0, 0x001F, 0, (15u << 11) | (31u << 5) | 15u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, 4, 4, c.depth, c.r, c.g, c.b, c.a);
        ASSERT_NE(surface, nullptr);
        CPixelSDL pixel(surface);
        // The opaque black goes in first so that the translucent write has a known pixel below it;
        // a new surface with an alpha mask would otherwise start with alpha 0.
        pixel.PutPixel(1, 1, CColor(0, 0, 0, 255));
        pixel.PutPixel(1, 1, CColor(255, 255, 255, 128));
        EXPECT_EQ(velk::GetPixelRaw(surface, 1, 1), c.expected);
        // Full alpha must store the mapped colour exactly. A blend that scaled by 255 / 256 here
        // would leave 254 instead of white.
        pixel.PutPixel(2, 2, CColor(255, 255, 255, 255));
        EXPECT_EQ(velk::GetPixelRaw(surface, 2, 2), SDL_MapRGB(surface->format, 255, 255, 255));
    }
}

TEST_F(PixelTest, PalettedBlendWritesTheNearestColour)
{
    SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, 4, 4, 8, 0, 0, 0, 0);
    ASSERT_NE(surface, nullptr);
    // Entry 2 is the grey that half white over black comes to, so the blend is expected to look
    // the mixed colour up in the palette. Mixing the indices 0 and 1 themselves could not give 2.
    SDL_Color palette[3] = {{0, 0, 0, 0}, {255, 255, 255, 0}, {127, 127, 127, 0}};
    SDL_SetColors(surface, palette, 0, 3);
    CPixelSDL pixel(surface);
    pixel.PutPixel(0, 0, CColor(0, 0, 0, 255));
    pixel.PutPixel(0, 0, CColor(255, 255, 255, 128));
    EXPECT_EQ(velk::GetPixelRaw(surface, 0, 0), 2u);
}

TEST_F(PixelTest, ClearRectZeroesOnlyInsideTheView)
{
    PixelPtr image = MakeImage(10, 10, Pattern);
    image->SetClipRect(CRect<int>(2, 2, 5, 5));
    // The rectangle is relative to the view: it starts at image column 1 and row 5 and reaches
    // past the view on both sides. Cut to the view, it clears columns 2 to 6 of row 5.
    image->ClearRect(CRect<int>(-1, 3, 10, 1));
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(RawAt(image.get(), x, 5) == 0, x >= 2 && x < 7) << x;
    // Row 4 lies directly above the cleared one and inside the view, so a rectangle one row too
    // high or too tall would be caught here.
    EXPECT_NE(RawAt(image.get(), 3, 4), 0u);

    SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, 4, 4, 16, 0xF800, 0x07E0, 0x1F, 0);
    CPixelSDL deep16(surface);
    deep16.PutPixel(0, 0, CColor(255, 255, 255, 255));
    // Clearing is expected to leave a 16-bit surface as it was, so callers cannot count on
    // ClearRect at that depth.
    deep16.ClearRect(CRect<int>(0, 0, 4, 4));
    EXPECT_NE(velk::GetPixelRaw(surface, 0, 0), 0u);
}

TEST_F(PixelTest, RawCopyDestinationTakesAlphaVerbatimOthersBlend)
{
    PixelPtr source = MakeImage(4, 4, [](int, int) { return CColor(255, 0, 0, 128); });
    // Made without a key colour, this buffer is in raw-copy mode from the start; the keyed one
    // below blends. The same source therefore gives two different results.
    PixelPtr raw(velk::Gfx::NewBuffer(4, 4));
    PixelPtr blended(velk::Gfx::NewBuffer(4, 4, CColor(255, 0, 255, 255)));

    ASSERT_TRUE(source->Blit(raw.get(), CRect<int>(0, 0, 4, 4), CRect<int>(0, 0, 4, 4)));
    EXPECT_EQ(ToRgba(raw->GetPixel(1, 1)), Rgba(255, 0, 0, 128));

    ASSERT_TRUE(source->Blit(blended.get(), CRect<int>(0, 0, 4, 4), CRect<int>(0, 0, 4, 4)));
    const CColor mixed = blended->GetPixel(1, 1);
    // Red at alpha 128 over the black buffer is about half of 255. The range leaves room for the
    // rounding of SDL's blend, which need not match that of PutPixel.
    EXPECT_GE(mixed.r, 126);
    EXPECT_LE(mixed.r, 129);

    // The setting reads its value as text too, and other ids do nothing.
    blended->SetParam(CPixelSDL::ParamRawCopy, std::string("1"));
    blended->SetParam(7, true);
    EXPECT_TRUE(CastToPixelSDL(blended.get())->IsRawCopy());
    // An integer 0 switches the mode off again, so the setting accepts a bool, a number or text.
    raw->SetParam(CPixelSDL::ParamRawCopy, 0);
    EXPECT_FALSE(CastToPixelSDL(raw.get())->IsRawCopy());
}

TEST_F(PixelTest, BlitReportsFailures)
{
    // Failure means that one side has no pixels: a null destination, an image object without a
    // surface, or a null source. A blit that is merely clipped away still succeeds, as the raw
    // blit cases further down show.
    PixelPtr image = MakeImage(4, 4, Pattern);
    CPixelSDL empty;
    const CRect<int> all(0, 0, 4, 4);
    EXPECT_FALSE(image->Blit(velk::CPixelNull::GetNull(), all, all));
    EXPECT_FALSE(image->BlitTo(velk::CPixelNull::GetNull()));
    EXPECT_FALSE(empty.Blit(screen, all, all));
    EXPECT_FALSE(velk::CPixelNull::GetNull()->Blit(screen, all, all));
}

TEST_F(PixelTest, BlitToPlacesTheViewAtTheDestinationViewCutToIt)
{
    PixelPtr source = MakeImage(40, 40, Pattern);
    source->SetClipRect(CRect<int>(5, 5, 20, 20));
    PixelPtr dest(velk::Gfx::NewBuffer(40, 40));
    dest->SetClipRect(CRect<int>(2, 3, 10, 10));

    ASSERT_TRUE(source->BlitTo(dest.get()));
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            // The 20 x 20 source view is cut to the 10 x 10 destination view, columns 2 to 11 and
            // rows 3 to 12. Source corner 5,5 lands on 2,3, hence the offsets x + 3 and y + 2.
            const bool inside = x >= 2 && x < 12 && y >= 3 && y < 13;
            const std::uint32_t expected = inside ? RawAt(source.get(), x + 3, y + 2) : 0;
            ASSERT_EQ(RawAt(dest.get(), x, y), expected) << x << "," << y;
        }
}

TEST_F(PixelTest, RawBlitWithNegativeStartKeepsPixelsAligned)
{
    PixelPtr source = MakeImage(10, 1, Pattern);
    struct Case
    {
        const char* name;
        CRect<int> from, to;
        int firstDestX;   // first destination column written
        int firstSourceX; // the source column that lands there
        int width;
    };
    // Cutting one rectangle must move the other by the same amount. With the destination at -3,
    // three source columns are lost, so column 0 shows source column 3 and 7 remain; with the
    // source at -2, the first pixel lands in column 2 and 8 remain.
    const Case cases[] = {
        {"destination left of the image", {0, 0, 10, 1}, {-3, 0, 10, 1}, 0, 3, 7},
        {"source left of the image", {-2, 0, 10, 1}, {0, 0, 10, 1}, 2, 0, 8},
        {"smaller destination", {0, 0, 10, 1}, {4, 0, 3, 1}, 4, 0, 3},
        {"rows above the image", {0, -1, 10, 2}, {0, 0, 10, 2}, 0, 0, 10},
        {"source right of the image", {15, 0, 10, 1}, {0, 0, 10, 1}, 0, 0, 0},
        {"destination right of the image", {0, 0, 10, 1}, {14, 0, 10, 1}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PixelPtr dest(velk::Gfx::NewBuffer(12, 2));
        // Success is expected in the last two cases as well, where the rectangles miss the image
        // or the buffer and nothing is written.
        ASSERT_TRUE(source->Blit(dest.get(), c.from, c.to));
        // A source rectangle starting one row above the image pushes the image's only row down to
        // destination row 1.
        const int row = c.from.y < 0 ? -c.from.y : 0;
        for (int x = 0; x < 12; ++x) {
            const bool written = x >= c.firstDestX && x < c.firstDestX + c.width;
            const std::uint32_t expected =
                written ? RawAt(source.get(), x - c.firstDestX + c.firstSourceX, 0) : 0;
            EXPECT_EQ(RawAt(dest.get(), x, row), expected) << x;
        }
    }
}

TEST_F(PixelTest, BlitStartingBeforeTheDestinationViewIsCutToTheView)
{
    PixelPtr source = MakeImage(10, 10, Pattern);
    // The two destinations have different formats, so raw values cannot be compared with the
    // source. Unpacking with each surface's own format and fixing alpha at 255 compares the
    // colours alone.
    const auto colourAt = [](IPixel* pixel, int x, int y) {
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(RawAt(pixel, x, y), SurfaceOf(pixel)->format, &r, &g, &b);
        return Rgba(r, g, b, 255);
    };
    PixelPtr raw(velk::Gfx::NewBuffer(40, 40));
    PixelPtr keyed(velk::Gfx::NewBuffer(40, 40, CColor(255, 0, 255, 255)));
    for (IPixel* dest : {raw.get(), keyed.get()}) {
        SCOPED_TRACE(dest == raw.get() ? "raw copy" : "through SDL");
        dest->SetClipRect(CRect<int>(20, 20, 10, 10));
        // Five columns and five rows of the source lie before the view.
        ASSERT_TRUE(source->Blit(dest, CRect<int>(0, 0, 10, 10), CRect<int>(-5, -5, 10, 10)));
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                // The blit starts at image position 20 - 5 = 15 and covers 15 to 24, of which 20
                // to 24 lie in the view. Position 20 shows source pixel 5, hence x - 15. Pixels 15
                // to 19 exist in the image but are outside the view, so they must stay 0.
                if (x >= 20 && x < 25 && y >= 20 && y < 25)
                    ASSERT_EQ(colourAt(dest, x, y), colourAt(source.get(), x - 15, y - 15))
                        << x << "," << y;
                else
                    ASSERT_EQ(RawAt(dest, x, y), 0u) << x << "," << y;
            }
    }
}

TEST_F(PixelTest, RawBlitNeedsFourBytesPerPixel)
{
    SDL_Surface* deep16 = SDL_CreateRGBSurface(SDL_SWSURFACE, 4, 4, 16, 0xF800, 0x07E0, 0x1F, 0);
    SDL_Surface* deep32 = SDL_CreateRGBSurface(SDL_SWSURFACE, 4, 4, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    const SDL_Rect all{0, 0, 4, 4};
    // The depth is checked on either side, since a row copied as four-byte pixels would run past a
    // 16-bit row. A surface may be both source and destination.
    EXPECT_FALSE(velk::BlitRaw32(deep16, all, deep32, all));
    EXPECT_FALSE(velk::BlitRaw32(deep32, all, deep16, all));
    EXPECT_TRUE(velk::BlitRaw32(deep32, all, deep32, all));
    SDL_FreeSurface(deep16);
    SDL_FreeSurface(deep32);
}

// A verbatim blit lands every source pixel unchanged, colour-key pixels and
// translucent ones included, whatever the destination's raw-copy mode; on
// surfaces other than 32-bit ones SDL copies with the key switched off.
TEST_F(PixelTest, VerbatimBlitLandsKeyedAndTranslucentPixelsUnchanged)
{
    const CColor magenta(255, 0, 255, 255);
    // The key colour falls on every third diagonal, so a blit that still honours the key leaves
    // holes throughout the copied area.
    const auto keyedPattern = [&](int x, int y) {
        return (x + y) % 3 == 0 ? magenta : Pattern(x, y);
    };
    // Alpha is 0 along the first row and column and varies elsewhere, for example 1 * 2 * 37 = 74
    // at 1,2. Blending would drop the first kind of pixel and mix the second.
    const auto translucent = [](int x, int y) {
        return CColor(std::uint8_t(x * 9), 80, 255, std::uint8_t((x * y * 37) % 256));
    };
    // Colours are mapped to 565 before they are stored, so magenta becomes 0xF81F, the value the
    // key has at this depth too. The key colour is given to the constructor, which makes the
    // source keyed and leaves the destination plain.
    const auto deep16 = [&](bool keyed) {
        SDL_Surface* surface =
            SDL_CreateRGBSurface(SDL_SWSURFACE, 8, 8, 16, 0xF800, 0x07E0, 0x1F, 0);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                const CColor c = keyedPattern(x, y);
                velk::PutPixelRaw(surface, x, y, SDL_MapRGB(surface->format, c.r, c.g, c.b));
            }
        return PixelPtr(keyed ? new CPixelSDL(surface, magenta, "") : new CPixelSDL(surface));
    };
    struct Case
    {
        const char* name;
        PixelPtr source;
        PixelPtr dest;
    };
    Case cases[] = {
        {"keyed to keyed", velk::testing::MakeKeyedImage(8, 8, keyedPattern),
         PixelPtr(velk::Gfx::NewBuffer(20, 20, magenta))},
        {"translucent to an image that blends", MakeImage(8, 8, translucent),
         MakeImage(20, 20, Pattern)},
        {"16-bit keyed to 16-bit", deep16(true), deep16(false)},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_Surface* source = SurfaceOf(c.source.get());
        // Switching the key off for SDL's copy changes the source surface for a moment. The flags
        // are kept here and compared after the blit, so that later draws of the source still skip
        // its key pixels.
        const Uint32 flags = source->flags;
        ASSERT_TRUE(velk::BlitVerbatim(c.source.get(), c.dest.get(), CRect<int>(1, 2, 6, 6),
                                      CRect<int>(0, 1, 6, 6)));
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x)
                ASSERT_EQ(RawAt(c.dest.get(), x, y + 1), RawAt(c.source.get(), x + 1, y + 2))
                    << x << "," << y;
        EXPECT_EQ(source->flags, flags);
    }
    EXPECT_FALSE(velk::BlitVerbatim(cases[0].source.get(), velk::CPixelNull::GetNull(),
                                    CRect<int>(0, 0, 4, 4), CRect<int>(0, 0, 4, 4)));
    EXPECT_FALSE(velk::BlitVerbatim(velk::CPixelNull::GetNull(), screen, CRect<int>(0, 0, 4, 4),
                                    CRect<int>(0, 0, 4, 4)));
}

// A solid image (every pixel drawn in full) that replaces what it is blitted
// onto gives the same pixels whatever lay under it; that is what lets a
// full repaint draw a solid background without uncovering its place first.
TEST_F(PixelTest, SolidImagesReplaceWhatIsUnderThem)
{
    const CColor magenta(255, 0, 255, 255);
    const auto opaque = [](int x, int y) { return Pattern(x, y); };
    // Alpha 254 is the nearest value to opaque that still lets the background through, and one
    // such pixel is enough to make the image not solid.
    const auto oneSeeThrough = [](int x, int y) {
        return x == 3 && y == 2 ? CColor(9, 9, 9, 254) : Pattern(x, y);
    };
    PixelPtr raw(velk::Gfx::NewBuffer(8, 8));
    PixelPtr blending = MakeImage(8, 8, Pattern);
    struct Case
    {
        const char* name;
        PixelPtr image;
        CRect<int> view;  // the whole image when w is 0
        IPixel* dest;
        bool solid;
        bool replaces;
    };
    // Solidity is judged over the view: columns 4 to 7 miss the see-through pixel at 3,2, so that
    // view is solid, while a view from 2 that is 8 wide runs two columns past the image and is
    // not. Whether a blit replaces depends on the destination: SDL's blend leaves a destination's
    // alpha alone, so what was there before still shows in the result.
    Case cases[] = {
        {"full alpha onto the screen", MakeImage(8, 8, opaque), {}, screen, true, true},
        {"one pixel of alpha 254", MakeImage(8, 8, oneSeeThrough), {}, screen, false, true},
        {"a view past the see-through pixel", MakeImage(8, 8, oneSeeThrough), {4, 0, 4, 8}, screen,
         true, true},
        {"a view beyond the image", MakeImage(8, 8, opaque), {2, 2, 8, 8}, screen, false, true},
        {"keyed without key pixels", velk::testing::MakeKeyedImage(8, 8, opaque), {}, screen, true,
         true},
        {"keyed with a key pixel",
         velk::testing::MakeKeyedImage(
             8, 8, [&](int x, int y) { return x == 7 && y == 7 ? magenta : Pattern(x, y); }),
         {}, screen, false, true},
        {"onto an image with alpha that blends", MakeImage(8, 8, opaque), {}, blending.get(), true,
         false},
        {"onto a raw-copy buffer", MakeImage(8, 8, opaque), {}, raw.get(), true, true},
        {"the null object", PixelPtr(velk::CPixelNull::GetNull()), {}, screen, false, false},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.view.w != 0)
            c.image->SetClipRect(c.view);
        EXPECT_EQ(velk::IsSolid(c.image.get()), c.solid);
        EXPECT_EQ(velk::BlitReplaces(c.image.get(), c.dest), c.replaces);
        // The promise holds only when both answers are true; in the other cases the pixels below
        // may legitimately show through.
        if (!c.solid || !c.replaces)
            continue;
        // Drawn over two different pictures, the image leaves the same pixels.
        std::vector<std::uint32_t> results[2];
        // The same image is drawn over black and then over white. A pixel that was skipped or
        // mixed would differ between the two lists, and raw values are compared so that the top
        // byte counts as well.
        for (int under = 0; under < 2; ++under) {
            FillRectRaw(c.dest, under == 0 ? 0x000000 : 0xFFFFFF);
            const CRect<int> all(0, 0, c.image->GetWidth(), c.image->GetHeight());
            ASSERT_TRUE(c.image->Blit(c.dest, all, all));
            for (int y = 0; y < all.h; ++y)
                for (int x = 0; x < all.w; ++x)
                    results[under].push_back(RawAt(c.dest, x, y));
        }
        EXPECT_EQ(results[0], results[1]);
    }
}

TEST_F(PixelTest, CloneOfAClippedViewCopiesItInPlace)
{
    PixelPtr source = MakeImage(40, 30, PatternWithAlpha);
    const CRect<int> view(10, 5, 20, 10);
    source->SetClipRect(view);

    // The clone keeps the full surface size and the view, not just a cut-out, so view coordinates
    // stay valid on it. It is in raw-copy mode and carries no file name.
    PixelPtr clone(source->Clone());
    ASSERT_FALSE(clone->Empty());
    EXPECT_EQ(clone->GetFullWidth(), 40);
    EXPECT_EQ(clone->GetFullHeight(), 30);
    EXPECT_EQ(clone->GetClipRect(), view);
    EXPECT_TRUE(CastToPixelSDL(clone.get())->IsRawCopy());
    EXPECT_EQ(clone->GetFilename(), "");
    for (int y = 0; y < view.h; ++y)
        for (int x = 0; x < view.w; ++x)
            ASSERT_EQ(ToRgba(clone->GetPixel(x, y)), ToRgba(source->GetPixel(x, y)));
}

TEST_F(PixelTest, CloneOfASurfaceWithoutAlphaStaysOpaqueButKeyedPixelsClear)
{
    PixelPtr keyed(velk::Gfx::NewBuffer(4, 1, CColor(255, 0, 255, 255)));
    keyed->PutPixel(0, 0, CColor(10, 20, 30, 255));
    keyed->PutPixel(1, 0, CColor(255, 0, 255, 255));
    // The clone has alpha where the source had none: ordinary pixels get 255, and pixels of the
    // key colour become raw 0, so they are transparent without needing a key.
    PixelPtr clone(keyed->Clone());
    EXPECT_EQ(ToRgba(clone->GetPixel(0, 0)), Rgba(10, 20, 30, 255));
    EXPECT_EQ(RawAt(clone.get(), 1, 0), 0u);
}

TEST_F(PixelTest, CloneWithAlphaScalesAndTruncates)
{
    PixelPtr source = MakeImage(3, 1, [](int x, int) {
        const std::uint8_t alphas[] = {255, 200, 0};
        return CColor(10, 20, 30, alphas[x]);
    });
    // Clearing sets the last pixel to raw 0, colour included, and fading must keep it there.
    source->ClearRect(CRect<int>(2, 0, 1, 1));
    PixelPtr faded(source->CloneWithAlpha(128));
    // Alpha is scaled by 128 / 255: 255 gives exactly 128, and 200 gives 25600 / 255 = 100.4, cut
    // to 100. Dividing by 256 would make the first one 127. The colours are not touched.
    EXPECT_EQ(ToRgba(faded->GetPixel(0, 0)), Rgba(10, 20, 30, 128));
    EXPECT_EQ(ToRgba(faded->GetPixel(1, 0)), Rgba(10, 20, 30, 100));
    EXPECT_EQ(RawAt(faded.get(), 2, 0), 0u);
}

TEST_F(PixelTest, ResizeScalesOnlyTheCurrentView)
{
    PixelPtr source = MakeImage(40, 30, PatternWithAlpha);
    source->SetClipRect(CRect<int>(0, 0, 10, 5));
    PixelPtr first(source->Resize(20, 10));
    ASSERT_FALSE(first->Empty());
    EXPECT_EQ(first->GetFullWidth(), 20);
    EXPECT_EQ(first->GetFullHeight(), 10);

    // A moved view of the same size is copied again, alpha included.
    source->SetClipRect(CRect<int>(10, 5, 10, 5));
    PixelPtr second(source->Resize(20, 10));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 10; ++x) {
            // Doubling the size puts source pixel x,y unmixed at 2x,2y, so it can be compared
            // exactly. The first result is read after the second was made, so the two must not
            // share pixels.
            ASSERT_EQ(ToRgba(first->GetPixel(2 * x, 2 * y)),
                      ToRgba(PatternWithAlpha(x, y)));
            ASSERT_EQ(ToRgba(second->GetPixel(2 * x, 2 * y)),
                      ToRgba(PatternWithAlpha(x + 10, y + 5)));
        }
}

TEST_F(PixelTest, ResizeAndRotateOfNothingGiveEmptySurfaces)
{
    PixelPtr source = MakeImage(8, 8, Pattern);
    CPixelSDL empty;
    // A view of width 0 on a real image, a negative target size, an object without a surface and a
    // surface of 0 x 0 are separate ways of having nothing to scale or rotate.
    source->SetClipRect(CRect<int>(0, 0, 0, 8));
    PixelPtr emptyView(source->Resize(4, 4));
    source->SetClipRect(CRect<int>(0, 0, 8, 8));
    PixelPtr negative(source->Resize(-4, 4));
    PixelPtr noSurface(empty.Resize(4, 4));
    PixelPtr noSurfaceRotated(empty.Rotate(30));
    PixelPtr zeroSized(velk::Gfx::NewBuffer(0, 0));
    ASSERT_FALSE(zeroSized->IsNull());
    PixelPtr zeroSizedResized(zeroSized->Resize(4, 4));
    PixelPtr zeroSizedRotated(zeroSized->Rotate(30));
    for (IPixel* result : {emptyView.get(), negative.get(), noSurface.get(),
                           noSurfaceRotated.get(), zeroSizedResized.get(),
                           zeroSizedRotated.get()}) {
        // The results are real but empty images, not the null object, so callers must test Empty()
        // and not rely on IsNull().
        EXPECT_FALSE(result->IsNull());
        EXPECT_TRUE(result->Empty());
    }
}

// A view or a size no picture needs (a sprite's rectangle from a damaged
// file) would be copied at gigabytes: the result is empty instead.
TEST_F(PixelTest, ResizeAndRotateBeyondTheLimitsGiveEmptySurfaces)
{
    PixelPtr source = MakeImage(8, 8, Pattern);
    // SetClipRect accepts a view far larger than the 8 x 8 image. At four bytes per pixel, 8000 x
    // 60000 would take 1.92 GB, so the limit must be applied before the view is copied.
    source->SetClipRect(CRect<int>(0, 0, 8000, 60000));
    PixelPtr hugeViewResized(source->Resize(10, 10));
    PixelPtr hugeViewRotated(source->Rotate(30));
    source->SetClipRect(CRect<int>(0, 0, 8, 8));
    PixelPtr hugeResize(source->Resize(8193, 10));
    for (IPixel* result : {hugeViewResized.get(), hugeViewRotated.get(), hugeResize.get()}) {
        EXPECT_FALSE(result->IsNull());
        EXPECT_TRUE(result->Empty());
    }
    // The limit itself is allowed: a side of 8192 works and 8193 above does not.
    PixelPtr largest(source->Resize(8192, 16));
    EXPECT_EQ(largest->GetFullWidth(), 8192);
}

TEST_F(PixelTest, RotateTurnsTheView)
{
    PixelPtr source = MakeImage(40, 30, Pattern);
    PixelPtr quarter(source->Rotate(90));
    // A quarter turn swaps the sides of the 40 x 30 image, so it becomes taller than wide. At 45
    // degrees both sides grow to about (40 + 30) * 0.71 = 49, more than the longer side was.
    EXPECT_LT(quarter->GetFullWidth(), quarter->GetFullHeight());
    PixelPtr eighth(source->Rotate(45));
    EXPECT_GT(eighth->GetFullWidth(), 40);
    EXPECT_GT(eighth->GetFullHeight(), 40);
}

TEST_F(PixelTest, RotatedCornersOfAKeyedAlphaImageAreTransparent)
{
    PixelPtr source = MakeImage(20, 20, [](int, int) { return CColor(0, 200, 0, 255); });
    SDL_Surface* surface = SurfaceOf(source.get());
    const Uint32 magenta = SDL_MapRGB(surface->format, 255, 0, 255);
    SDL_SetColorKey(surface, SDL_SRCCOLORKEY, magenta);
    // The turned square needs a surface about 28 wide, whose corners no source pixel covers.
    PixelPtr turned(source->Rotate(45));
    ASSERT_GT(turned->GetFullWidth(), 20);
    const CColor corner = turned->GetPixel(0, 0);
    EXPECT_EQ(corner.a, 0);
    // The corner must not hold the key colour either: SDL ignores the key of an image that blends
    // per pixel, so a magenta filling could show up as magenta.
    EXPECT_FALSE(corner.r == 255 && corner.g == 0 && corner.b == 255);
    // The source keeps its key.
    EXPECT_TRUE(surface->flags & SDL_SRCCOLORKEY);
    EXPECT_EQ(surface->format->colorkey, magenta);
}

// Rotated and scaled copies of keyed buffers (as text sprites' backdrops
// and plain buffer sprites are) and of images with alpha, keyed or not: each
// copy's clip rectangle is its surface, and it can be drawn to one surface
// and another, changed and read pixel by pixel without going past its
// memory.
TEST_F(PixelTest, RotatedAndScaledCopiesStayWithinTheirPixels)
{
    const CColor green(0, 200, 0, 255);
    const auto greenAt = [&](int, int) { return green; };
    PixelPtr keyedBuffer(velk::Gfx::NewBuffer(16, 16, CColor(255, 0, 255, 255)));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            keyedBuffer->PutPixel(x, y, green);
    PixelPtr alphaImage = MakeImage(16, 16, greenAt);
    PixelPtr keyedAlphaImage = MakeImage(16, 16, greenAt);
    SDL_Surface* keyedAlpha = SurfaceOf(keyedAlphaImage.get());
    SDL_SetColorKey(keyedAlpha, SDL_SRCCOLORKEY, SDL_MapRGB(keyedAlpha->format, 255, 0, 255));
    const struct
    {
        const char* what;
        IPixel* source;
    } sources[] = {{"keyed buffer", keyedBuffer.get()},
                   {"image with alpha", alphaImage.get()},
                   {"keyed image with alpha", keyedAlphaImage.get()}};
    for (const auto& source : sources) {
        const struct
        {
            const char* what;
            PixelPtr copy;
        } copies[] = {{"rotated by 45", PixelPtr(source.source->Rotate(45))},
                      {"rotated by 0", PixelPtr(source.source->Rotate(0))},
                      {"rotated by 10", PixelPtr(source.source->Rotate(10))},
                      {"scaled up", PixelPtr(source.source->Resize(32, 24))},
                      {"scaled down", PixelPtr(source.source->Resize(8, 8))}};
        for (const auto& copy : copies) {
            SCOPED_TRACE(testing::Message() << source.what << ", " << copy.what);
            SDL_Surface* surface = SurfaceOf(copy.copy.get());
            ASSERT_NE(surface, nullptr);
            const SDL_Rect clip = surface->clip_rect;
            // SDL cuts blits to the clip rectangle, so one larger than the surface would let a
            // blit onto the copy write beyond its pixels.
            ASSERT_EQ(CRect<int>(clip.x, clip.y, clip.w, clip.h),
                      CRect<int>(0, 0, surface->w, surface->h));
            const int w = copy.copy->GetWidth(), h = copy.copy->GetHeight();
            PixelPtr other(velk::Gfx::NewBuffer(w, h, CColor(255, 0, 255, 255)));
            // SDL prepares a blit for a pair of surfaces and redoes that when the destination or
            // the alpha setting changes. Two rounds of switching between the screen and the other
            // buffer go through this repeatedly; alpha is back at 255 before the second round
            // draws.
            for (int round = 0; round < 2; ++round) {
                EXPECT_TRUE(copy.copy->Blit(screen, CRect<int>(0, 0, w, h),
                                            CRect<int>(100, 100, w, h)));
                // The engine reads and writes pixels directly: SDL must not
                // have packed them away.
                ASSERT_NE(surface->pixels, nullptr);
                EXPECT_TRUE(copy.copy->BlitTo(other.get()));
                SDL_SetAlpha(surface, SDL_SRCALPHA, 200);
                SDL_SetAlpha(surface, SDL_SRCALPHA, 255);
            }
            PixelPtr faded(copy.copy->CloneWithAlpha(128));
            // The centre is covered by the source at each of these angles and sizes, so it must be
            // plain green in the copy and, offset by 100, on the screen.
            EXPECT_EQ(ToRgba(copy.copy->GetPixel(w / 2, h / 2)), ToRgba(green));
            EXPECT_EQ(ToRgba(screen->GetPixel(100 + w / 2, 100 + h / 2)), ToRgba(green));
        }
    }
}

TEST_F(PixelTest, SaveToFilePicksTheFormatByTheExactEnding)
{
    velk::testing::TempDir dir;
    PixelPtr image = MakeImage(4, 2, PatternWithAlpha);
    struct Case
    {
        std::string name;
        bool tga;
    };
    // The last three letters decide, in lower case and without regard to a dot, so a file called
    // just "tga" counts. "ab" is shorter than the ending and must not be read before its start;
    // whatever does not match is saved as a bitmap.
    const Case cases[] = {{"a.tga", true}, {"tga", true}, {"a.TGA", false}, {"ab", false},
                          {"a.bmp", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.File(c.name);
        ASSERT_TRUE(image->SaveToFile(path)) << SDL_GetError();
        const std::string bytes = velk::testing::ReadFile(path);
        // A TGA header is 18 bytes long, and its third byte is the image type, where 2 means
        // uncompressed true colour. A bitmap starts with the letters BM.
        ASSERT_GE(bytes.size(), 18u);
        if (c.tga)
            EXPECT_EQ(bytes[2], 2);
        else
            EXPECT_EQ(bytes.substr(0, 2), "BM");
    }
    EXPECT_FALSE(image->SaveToFile(dir.File("missing/folder/a.bmp")));
}

// Each save runs in a child process: the open of a pipe that waited for a
// reader shows as "hung", a write past the file-size limit that ended the
// process as "signal 25".
TEST_F(PixelTest, SaveToFileWritesOnlyARegularFileAndReportsAWriteThatFails)
{
    velk::testing::TempDir dir;
    PixelPtr image = MakeImage(64, 64, PatternWithAlpha);
    ASSERT_EQ(mkfifo(dir.File("pipe").c_str(), 0600), 0);
    ASSERT_EQ(mkdir(dir.File("folder").c_str(), 0700), 0);
    // The link has to be judged by what it leads to: /dev/null would accept the data and the save
    // would seem to succeed.
    ASSERT_EQ(symlink("/dev/null", dir.File("null").c_str()), 0);
    struct Case
    {
        const char* stand;  // what stands at the path; "" for nothing
        long long fileSizeLimit;
    };
    // The image has 64 * 64 = 4096 pixels, far more data than the 1000 bytes allowed in the last
    // case, so the file opens normally and the write then fails partway.
    const Case cases[] = {{"pipe", -1}, {"folder", -1}, {"null", -1}, {"", 1000}};
    for (const char* ending : {"tga", "bmp"}) {
        for (const Case& c : cases) {
            const std::string path = c.stand[0] != '\0' ? dir.File(c.stand) + "." + ending
                                                         : dir.File(std::string("big.") + ending);
            SCOPED_TRACE(path);
            if (c.stand[0] != '\0') {
                // The obstacle is renamed so that its name ends in the format under test, and
                // renamed back below so that the next format finds it again.
                ASSERT_EQ(rename(dir.File(c.stand).c_str(), path.c_str()), 0);
            }
            // The child's result comes back as text, so a plain "false" also shows that the save
            // returned by itself.
            EXPECT_EQ(velk::testing::RunInChild([&] { return image->SaveToFile(path); },
                                                {c.fileSizeLimit, 5000}),
                      "false");
            if (c.stand[0] != '\0') {
                ASSERT_EQ(rename(path.c_str(), dir.File(c.stand).c_str()), 0);
            }
        }
    }
}

TEST(ToSDLRect, NarrowsAndGuardsSizes)
{
    struct Case
    {
        CRect<int> in;
        int x, y, w, h;
    };
    // SDL's rectangle has 16-bit fields, signed for the position and unsigned for the size.
    // Unguarded, a width of -5 would become 65531, 70000 would become 4464, and x = 40000 would
    // turn negative; so sizes stop at 0 and 65535 and positions at the ends of their range.
    const Case cases[] = {
        {{1, -2, 3, 4}, 1, -2, 3, 4},
        {{0, 0, -5, -1}, 0, 0, 0, 0},
        {{40000, -40000, 70000, 1}, 32767, -32768, 65535, 1},
    };
    for (const Case& c : cases) {
        const SDL_Rect r = velk::ToSDLRect(c.in);
        EXPECT_EQ(r.x, c.x);
        EXPECT_EQ(r.y, c.y);
        EXPECT_EQ(r.w, c.w);
        EXPECT_EQ(r.h, c.h);
    }
}

TEST(PixelNull, IsOneInertObject)
{
    velk::CPixelNull* null = velk::CPixelNull::GetNull();
    EXPECT_EQ(null, velk::CPixelNull::GetNull());
    EXPECT_TRUE(null->IsNull());
    EXPECT_TRUE(null->Empty());
    EXPECT_EQ(null->GetType(), 0);
    // Operations that otherwise make a new image return the same shared object here, so a caller
    // cannot assume that a clone is distinct from its source.
    EXPECT_EQ(null->Clone(), null);
    EXPECT_EQ(null->Resize(2, 2), null);
    EXPECT_FALSE(null->SaveToFile("x.bmp"));
    EXPECT_EQ(velk::CastToPixelSDL(null), nullptr);
}

// Rectangles from files may hold any ints: the view's origin is added and
// the far edges cut in 64 bits, and what lies beyond int is clamped to it.
TEST_F(PixelTest, ClipRectHoldsForAnyInts)
{
    const struct
    {
        // The first case starts at 10 + 5 = 15 and would end at 45, but the view ends at 30, so 15
        // columns remain. A rectangle wholly past the view gets a negative size, not 0. That size
        // comes from the unclamped start: 30 - (INT_MAX + 10) is INT_MIN + 21. The near edges are
        // not cut, as the fourth case shows.
        CRect<int> view, rect, clipped;
    } cases[] = {
        {{10, 10, 20, 20}, {5, 5, 30, 3}, {15, 15, 15, 3}},
        {{0, 0, 800, 600}, {INT_MAX - 5, 2, 20, 20}, {INT_MAX - 5, 2, 805 - INT_MAX, 20}},
        {{10, 10, 20, 20},
         {INT_MAX, INT_MAX, 5, 5},
         {INT_MAX, INT_MAX, INT_MIN + 21, INT_MIN + 21}},
        {{-10, 0, 20, 20}, {INT_MIN, 0, 5, 5}, {INT_MIN, 0, 5, 5}},
        {{0, 0, 10, 10}, {1, 1, INT_MAX, INT_MAX}, {1, 1, 9, 9}},
        {{INT_MAX - 1, 0, INT_MAX, 10}, {INT_MAX, 0, INT_MAX, 1}, {INT_MAX, 0, 0, 1}},
    };
    // No surface is needed, since the result depends on the view and the rectangle alone.
    velk::CPixelSDL image;
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.rect.x << ", " << c.rect.y);
        image.SetClipRect(c.view);
        EXPECT_EQ(image.ClipRect(c.rect), c.clipped);
    }
}

// Drawing, clearing and pixel access far outside the view change nothing.
TEST_F(PixelTest, CoordinatesAtTheEndsOfIntChangeNothing)
{
    SDL_FillRect(SDL_GetVideoSurface(), nullptr, 0);
    PixelPtr image = MakeImage(8, 8, [](int, int) { return CColor(200, 10, 10, 255); });
    image->SetClipRect(CRect<int>(2, 2, 4, 4));
    // In 32 bits the far edges of the first and last rectangles would overflow and seem to lie
    // left of or above the view. The third ends exactly at 0, so it touches the view without
    // covering a pixel.
    const CRect<int> far[] = {{INT_MAX - 1, INT_MAX - 1, 4, 4},
                              {INT_MIN, INT_MIN, 4, 4},
                              {INT_MIN + 1, 0, INT_MAX, 4},
                              {0, INT_MAX, 4, INT_MAX}};
    for (const CRect<int>& r : far) {
        SCOPED_TRACE(::testing::Message() << r.x << ", " << r.y);
        image->Blit(screen, CRect<int>(0, 0, 4, 4), r);
        image->Blit(screen, r, CRect<int>(0, 0, 4, 4));
        // Moving the screen's view to 1,1 gives BlitTo a place of its own, pixels 1 to 4, to tell
        // its drawing from a stray one. The full view is restored at once because the blits of the
        // next round are relative to it.
        screen->SetClipRect(CRect<int>(1, 1, 100, 100));
        image->BlitTo(screen);
        screen->SetClipRect(CRect<int>(0, 0, 800, 600));
        image->ClearRect(r);
        image->PutPixel(r.x, r.y, CColor(1, 2, 3, 255));
        EXPECT_EQ(ToRgba(image->GetPixel(r.x, r.y)), Rgba(0, 0, 0, 255));
    }
    // Only the BlitTo at the screen's view origin drew.
    EXPECT_EQ(ToRgba(screen->GetPixel(1, 1)), Rgba(200, 10, 10, 255));
    // The pixels just before and just after the 4 x 4 square are still black, so neither BlitTo
    // nor the far blits spilled over there.
    EXPECT_EQ(ToRgba(screen->GetPixel(0, 0)), Rgba(0, 0, 0, 255));
    EXPECT_EQ(ToRgba(screen->GetPixel(5, 5)), Rgba(0, 0, 0, 255));
    // Reading the view again shows that the far ClearRect and PutPixel calls did not wrap round
    // into the image.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            ASSERT_EQ(ToRgba(image->GetPixel(x, y)), Rgba(200, 10, 10, 255)) << x << ", " << y;
}

}  // namespace
