/*
 * Exercises the Gfx calls that create, load, copy and free surfaces: first with no factory, then
 * with a factory but no video mode, then with the screen of the fixture. Images loaded by path go
 * through the texture manager singleton, and the tests read its reference counts to see when a
 * surface is shared and when it is dropped. Image files are written to a temporary folder or built
 * byte by byte, so the expected pixels are known. Surfaces sit in a PixelPtr, or are freed by hand
 * where the moment of freeing is what counts. The last tests draw keyed images over a green screen
 * and read the result back.
 */
#include "velk/gfx/factory/gfxfactory.h"

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gfx_test_helpers.h"
#include "image/image_files.h"
#include "support/log_recorder.h"
#include "support/screen_fixture.h"
#include "support/temp_dir.h"
#include "velk/gfx/factory/gfxfactorysdl.h"
#include "velk/gfx/surface/pixelmemory.h"
#include "velk/gfx/surface/pixelnull.h"
#include "velk/gfx/texturecache/sdltexturemanager.h"

namespace {

using velk::CColor;
using velk::CRect;
using velk::IPixel;
using velk::testing::PixelPtr;
using velk::testing::SurfaceOf;
using velk::testing::ToRgba;
using velk::testing::Rgba;

// The colour key for loads and keyed buffers. Pixels of this colour are transparent in an image
// that has no alpha channel of its own.
const CColor kMagenta(255, 0, 255, 255);

TEST(GfxWithoutFactory, CreatorsWarnAndGiveTheNullObject)
{
    // The factory is global state, so it is cleared explicitly instead of relying on which tests
    // ran before.
    velk::Gfx::SetFactory(nullptr);
    velk::testing::LogRecorder log;
    const std::string create = "no GFXFactory given, cannot create graphics surface.";

    // The overload with a colour key fails without a word, so the lines counted below come from
    // the other two NewBuffer overloads, LoadImage and FreeImage.
    EXPECT_TRUE(velk::Gfx::NewBuffer(4, 4, kMagenta)->IsNull());
    EXPECT_TRUE(log.lines.empty());

    EXPECT_TRUE(velk::Gfx::NewBuffer(4, 4)->IsNull());
    EXPECT_TRUE(velk::Gfx::NewBuffer(velk::CPixelNull::GetNull())->IsNull());
    EXPECT_TRUE(velk::Gfx::LoadImage("a.png", kMagenta)->IsNull());
    velk::Gfx::FreeImage(velk::CPixelNull::GetNull());
    // Both remaining NewBuffer overloads log the same text, hence 2. With one line each from
    // LoadImage and FreeImage the total is 4, which shows that nothing else was logged.
    EXPECT_EQ(log.Count("Gfx::NewBuffer() - " + create), 2);
    EXPECT_EQ(log.LevelOf("Gfx::NewBuffer() - " + create), 2);
    EXPECT_EQ(log.LevelOf("Gfx::LoadImage() - " + create), 2);
    EXPECT_EQ(log.LevelOf("Gfx::FreeImage() - no GFXFactory given, cannot free graphics surface."), 2);
    EXPECT_EQ(log.lines.size(), 4u);
}

// A surface freed after the screen task took its factory away (the task
// stopped while sprites live on) is still deleted, after the warning.
TEST(GfxWithoutFactory, FreeImageStillDeletesASurface)
{
    // Counts its own deletions. Deriving from the null object spares it from implementing the
    // whole IPixel interface.
    struct CountedSurface : velk::CPixelNull
    {
        explicit CountedSurface(int* deletions) : mDeletions(deletions) {}
        ~CountedSurface() override { ++*mDeletions; }
        // Overrides the inherited answer, so that FreeImage meets a real surface and not the null
        // object, which must not be deleted.
        bool IsNull() const override { return false; }
        // Points to a counter in the test and is not owned: the object is gone by the time the
        // count is read.
        int* mDeletions;
    };
    velk::Gfx::SetFactory(nullptr);
    velk::testing::LogRecorder log;
    int deletions = 0;
    // FreeImage takes ownership, so the surface must come from new and nothing else may delete it.
    velk::Gfx::FreeImage(new CountedSurface(&deletions));
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(log.Count("Gfx::FreeImage() - no GFXFactory given, cannot free graphics surface."), 1);
}

// Only meaningful in a process that has not set a video mode (ctest runs
// each test in its own process).
TEST(GfxFactoryWithoutVideoMode, GivesTheNullObjectAndCachesNothing)
{
    if (SDL_GetVideoSurface() != nullptr)
        GTEST_SKIP() << "a video mode is already set in this process";
    velk::testing::TempDir dir;
    // A valid 2 x 2 picture, so that the load below fails for want of a video mode and not because
    // of the file.
    SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, 2, 2, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    const std::string file = dir.File("image.bmp");
    ASSERT_EQ(SDL_SaveBMP(surface, file.c_str()), 0);
    SDL_FreeSurface(surface);

    // Called directly instead of through Gfx, so the test needs no SetFactory and leaves the
    // global factory alone.
    velk::CGfxFactorySDL factory;
    EXPECT_TRUE(factory.NewBuffer(4, 4)->IsNull());
    EXPECT_TRUE(factory.NewBuffer(4, 4, kMagenta)->IsNull());
    EXPECT_TRUE(factory.LoadImage(file, kMagenta)->IsNull());
    // A failed load must leave no entry behind, or a later load of the same path could be handed
    // the failure.
    EXPECT_FALSE(velk::CSDLTextureManager::GetSingletonPtr()->IsCached(file));
    velk::CPixelSDL image(SDL_CreateRGBSurface(SDL_SWSURFACE, 2, 2, 32, 0xFF0000, 0xFF00, 0xFF, 0));
    // Even without a video mode Clone returns an object that the caller must delete; it just
    // reports itself as empty.
    std::unique_ptr<IPixel> clone(image.Clone());
    EXPECT_TRUE(clone->Empty());
}

// Adds a temporary folder and a BMP writer to the screen fixture. gtest builds a new fixture for
// each test, but the texture manager is a singleton, so a test has to free what it loads to leave
// no references behind.
class GfxFactoryTest : public velk::testing::ScreenTest
{
protected:
    // Writes a 4 x 2 BMP of one colour.
    std::string WriteImage(const std::string& name, CColor color)
    {
        // The masks put red, green and blue in one byte each; the alpha mask of 0 makes a surface
        // without alpha, so images from here are keyed on load.
        SDL_Surface* surface =
            SDL_CreateRGBSurface(SDL_SWSURFACE, 4, 2, 32, 0xFF0000, 0xFF00, 0xFF, 0);
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, color.r, color.g, color.b));
        const std::string path = dir.File(name);
        // EXPECT and not ASSERT, because gtest allows ASSERT only in functions that return void.
        EXPECT_EQ(SDL_SaveBMP(surface, path.c_str()), 0);
        SDL_FreeSurface(surface);
        return path;
    }

    velk::CSDLTextureManager* Cache() { return velk::CSDLTextureManager::GetSingletonPtr(); }

    velk::testing::TempDir dir;
};

TEST_F(GfxFactoryTest, LoadedImagesAreSharedWhileHeld)
{
    const std::string file = WriteImage("shared.bmp", CColor(10, 20, 30, 255));
    IPixel* first = velk::Gfx::LoadImage(file, kMagenta);
    WriteImage("shared.bmp", CColor(200, 0, 0, 255));  // not read while cached
    IPixel* second = velk::Gfx::LoadImage(file, kMagenta);

    // Same surface, two references: the second load still shows 10, 20, 30 although the file on
    // disk already holds 200, 0, 0.
    EXPECT_EQ(SurfaceOf(first), SurfaceOf(second));
    EXPECT_EQ(Cache()->GetReferenceCount(file), 2);
    EXPECT_EQ(second->GetFilename(), file);
    EXPECT_EQ(ToRgba(second->GetPixel(0, 0)), Rgba(10, 20, 30, 255));
    EXPECT_EQ(second->GetClipRect(), CRect<int>(0, 0, 4, 2));

    // Each load holds one reference, so the count goes from 2 to 1 to 0 and the entry disappears
    // with the second free. Only then does the third load read the rewritten file.
    velk::Gfx::FreeImage(first);
    velk::Gfx::FreeImage(second);
    EXPECT_FALSE(Cache()->IsCached(file));

    PixelPtr third(velk::Gfx::LoadImage(file, kMagenta));
    EXPECT_EQ(ToRgba(third->GetPixel(0, 0)), Rgba(200, 0, 0, 255));
}

TEST_F(GfxFactoryTest, MissingFileGivesTheNullObjectQuietly)
{
    // A folder or a device is no image file either.
    for (const std::string& file :
         {dir.File("missing.png"), dir.File(""), std::string("/dev/zero")}) {
        SCOPED_TRACE(file);
        velk::testing::LogRecorder log;
        // A path that gives no image file is no error: the log stays empty, whereas a file with
        // refused content logs one line.
        IPixel* image = velk::Gfx::LoadImage(file, kMagenta);
        EXPECT_TRUE(image->IsNull());
        velk::Gfx::FreeImage(image);
        EXPECT_FALSE(Cache()->IsCached(file));
        EXPECT_TRUE(log.lines.empty());
    }
}

TEST_F(GfxFactoryTest, CopyOfALoadedImageSharesItsSurface)
{
    const std::string file = WriteImage("copy.bmp", CColor(1, 2, 3, 255));
    PixelPtr image(velk::Gfx::LoadImage(file, kMagenta));
    // The clip rectangle belongs to the IPixel object and not to the shared surface, so the copy
    // has to take it over separately.
    image->SetClipRect(CRect<int>(1, 0, 2, 2));
    PixelPtr copy(velk::Gfx::NewBuffer(image.get()));
    EXPECT_EQ(SurfaceOf(copy.get()), SurfaceOf(image.get()));
    EXPECT_EQ(copy->GetClipRect(), CRect<int>(1, 0, 2, 2));
    EXPECT_EQ(Cache()->GetReferenceCount(file), 2);
    copy.reset();
    EXPECT_EQ(Cache()->GetReferenceCount(file), 1);
}

TEST_F(GfxFactoryTest, CopyOfABufferIsAnIndependentClone)
{
    PixelPtr buffer(velk::Gfx::NewBuffer(3, 3));
    buffer->PutPixel(1, 1, CColor(9, 8, 7, 255));
    velk::testing::LogRecorder log;
    PixelPtr copy(velk::Gfx::NewBuffer(buffer.get()));
    // A buffer is not in the texture manager, so the attempt to add a reference fails and is
    // logged at level 3, yet the copy succeeds as a clone with a surface of its own.
    EXPECT_EQ(log.LevelOf("CTextureManager::AddReference() - trying add a reference to a "
                          "pointer no longer in the memory: "),
              3);
    EXPECT_NE(SurfaceOf(copy.get()), SurfaceOf(buffer.get()));
    EXPECT_TRUE(velk::CastToPixelSDL(copy.get())->IsRawCopy());
    EXPECT_EQ(ToRgba(copy->GetPixel(1, 1)), Rgba(9, 8, 7, 255));

    // A source without a surface and a null pointer both give the null object, so callers can use
    // the result without a null check.
    velk::CPixelSDL empty;
    EXPECT_TRUE(velk::Gfx::NewBuffer(&empty)->IsNull());
    EXPECT_TRUE(velk::Gfx::NewBuffer(static_cast<const IPixel*>(nullptr))->IsNull());
}

TEST_F(GfxFactoryTest, BuffersComeInTheDisplayFormat)
{
    PixelPtr clear(velk::Gfx::NewBuffer(5, 4));
    SDL_Surface* surface = SurfaceOf(clear.get());
    ASSERT_NE(surface, nullptr);
    EXPECT_NE(surface->format->Amask, 0u);
    EXPECT_TRUE(velk::CastToPixelSDL(clear.get())->IsRawCopy());
    // A raw value of 0 has zero alpha bits too, so a new buffer with alpha starts out fully
    // transparent.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(velk::GetPixelRaw(surface, x, y), 0u);

    PixelPtr keyed(velk::Gfx::NewBuffer(5, 4, kMagenta));
    SDL_Surface* keyedSurface = SurfaceOf(keyed.get());
    EXPECT_EQ(keyedSurface->format->BitsPerPixel, SDL_GetVideoSurface()->format->BitsPerPixel);
    EXPECT_TRUE(keyedSurface->flags & SDL_SRCCOLORKEY);
    // The key is compared as a raw value, so it has to be mapped with the buffer's own pixel
    // format.
    EXPECT_EQ(keyedSurface->format->colorkey, SDL_MapRGB(keyedSurface->format, 255, 0, 255));
    EXPECT_FALSE(velk::CastToPixelSDL(keyed.get())->IsRawCopy());
}

// Negative sizes, and sizes no picture needs (a sprite's rectangle from a
// damaged file), fail as a surface SDL cannot make.
TEST_F(GfxFactoryTest, SizesOutsideTheLimitsGiveTheNullObject)
{
    // Both the sides and the area are bounded. 8192 x 2048 is 16,777,216 pixels and passes; 4097 x
    // 4096 is 16,781,312 and fails although each side is below 8192; 8193 x 1 fails on its side
    // alone. A zero side is allowed and gives a real, empty surface.
    const struct
    {
        int w, h;
        bool null;
    } cases[] = {{-25, -25, true}, {-1, 4, true},     {4, -1, true},       {0, 0, false},
                 {0, 3, false},    {8192, 2048, false}, {8193, 1, true},   {1, 8193, true},
                 {4097, 4096, true}, {8000, 60000, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << " x " << c.h);
        PixelPtr keyed(velk::Gfx::NewBuffer(c.w, c.h, kMagenta));
        PixelPtr clear(velk::Gfx::NewBuffer(c.w, c.h));
        EXPECT_EQ(keyed->IsNull(), c.null);
        EXPECT_EQ(clear->IsNull(), c.null);
        // A width of 0 also fits the valid cases with w = 0, so it is the IsNull checks that tell
        // those from a refusal.
        EXPECT_EQ(keyed->GetWidth(), c.null ? 0 : c.w);
    }
}

// Image files crafted here: what SDL_image would crash or hang on, or
// allocate at a size no picture needs, is refused before it reaches it; a
// file cut short is refused, before or by the decoder, with a line too.
TEST_F(GfxFactoryTest, RefusedImageFilesGiveTheNullObjectAndAnErrorLine)
{
    using velk::testing::ByteWriter;
    // The 13 bytes that open a GIF: signature, screen size and three zero bytes, which means no
    // global colour table.
    const auto gifStart = [](unsigned w, unsigned h) {
        return ByteWriter().Text("GIF89a").Le16(w).Le16(h).Byte(0).Byte(0).Byte(0).bytes;
    };
    // An 11-byte image descriptor at position 0, 0 with the code size byte, but no pixel data
    // after it. 13 + 11 gives the 24 bytes of wide.gif.
    const auto gifImage = [](unsigned w, unsigned h) {
        return ByteWriter().Text(",").Le16(0).Le16(0).Le16(w).Le16(h).Byte(0).Byte(2).bytes;
    };
    // Headers of 54 bytes that announce 13824 x 10240 pixels at 24 bits, over 424 million bytes,
    // in a file padded to just 306.
    ByteWriter hugeBmp;
    hugeBmp.Text("BM").Le32(306).Le32(0).Le32(54).Le32(40).Le32(13824).Le32(10240);
    hugeBmp.Le16(1).Le16(24).Le32(0).Le32(0).Le32(0).Le32(0).Le32(0).Le32(0);
    hugeBmp.bytes.resize(306, '\x7F');
    const std::vector<CColor> pixels(64 * 4, CColor(10, 20, 30, 255));
    const std::string png = velk::testing::PngFile(64, 4, pixels);
    const std::string pixelData = velk::testing::PngPixelData(64, 4, pixels);
    // Strings with zero bytes inside are given an explicit length, since std::string would
    // otherwise stop at the first zero. Some names disagree with the content: flat.png starts as a
    // GIF and holds an image of height 0.
    const struct
    {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"hang.gif", gifStart(1, 1) + "\x21\xF9"},                 // 15 bytes, never returned
        {"wide.gif", gifStart(16384, 1) + gifImage(16384, 1)},     // 24 bytes, crashed
        {"flat.png", gifStart(4, 4) + gifImage(4, 0) + std::string("\x02\x44\x01\x00", 4)},
        {"huge.bmp", hugeBmp.bytes},
        {"shot.gif", std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00", 11)},
        {"empty.png", ""},
        {"cut.png", png.substr(0, png.size() / 2)},
        // Whole chunks, but the compressed pixels in them cut in half.
        {"short.png", velk::testing::PngFileOfData(
                          64, 4, pixelData.substr(0, pixelData.size() / 2), false)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.File(c.name);
        ASSERT_TRUE(velk::testing::WriteFile(path, c.bytes));
        velk::testing::LogRecorder log;
        IPixel* image = velk::Gfx::LoadImage(path, kMagenta);
        EXPECT_TRUE(image->IsNull());
        velk::Gfx::FreeImage(image);
        EXPECT_FALSE(Cache()->IsCached(path));
        // ASSERT, because the next checks read lines[0], which must exist.
        ASSERT_EQ(log.lines.size(), 1u);
        // rfind with position 0 can match only at the start, so this tests for the prefix and
        // leaves the reason after the path open.
        EXPECT_EQ(log.lines[0].first.rfind("[ERROR] CGfxFactorySDL: " + path + ": ", 0), 0u)
            << log.lines[0].first;
        EXPECT_EQ(log.lines[0].second, 3);
    }
}

const CColor kRed(255, 0, 0, 255);
// DrawnAt fills the screen with the same 0, 128, 0 written out, so the two must change together.
const CColor kGreen(0, 128, 0, 255);
const CColor kBlue(0, 0, 255, 255);
const CColor kWhite(255, 255, 255, 255);

// The four types the header check vouches for load as SDL_image reads them.
TEST_F(GfxFactoryTest, VouchedImageFilesLoadWithTheirPixels)
{
    // The rows are red, green, blue and white, blue, red. The picture differs from its mirror
    // image both ways, so a decoder that flips rows or columns is caught.
    const std::vector<CColor> six = {kRed, kGreen, kBlue, kWhite, kBlue, kRed};
    std::vector<CColor> clear = six;
    // One partly transparent pixel at (1, 0) shows that alpha is read from the file and not just
    // set to 255.
    clear[1] = CColor(0, 128, 0, 64);
    const struct
    {
        const char* name;
        std::string bytes;
        std::vector<CColor> pixels;
    } cases[] = {
        {"a.gif", velk::testing::GifFile(3, 2, six), six},
        {"a.bmp", velk::testing::BmpFile(3, 2, six), six},
        {"a.png", velk::testing::PngFile(3, 2, six), six},
        {"alpha.png", velk::testing::PngFile(3, 2, clear, true), clear},
        {"a.tga", velk::testing::TgaFile(3, 2, six), six},
        {"alpha.TGA", velk::testing::TgaFile(3, 2, clear, true), clear},
        {"gif-named.png", velk::testing::GifFile(3, 2, six), six},  // content decides
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.File(c.name);
        ASSERT_TRUE(velk::testing::WriteFile(path, c.bytes));
        velk::testing::LogRecorder log;
        PixelPtr image(velk::Gfx::LoadImage(path, kMagenta));
        ASSERT_FALSE(image->IsNull());
        EXPECT_TRUE(log.lines.empty());
        ASSERT_EQ(image->GetClipRect(), CRect<int>(0, 0, 3, 2));
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(ToRgba(image->GetPixel(i % 3, i / 3)), ToRgba(c.pixels[std::size_t(i)]))
                << "pixel " << i;
    }
}

// Images without an alpha channel of their own keep the colour key working:
// magenta is transparent however the image is drawn, moved, rotated,
// scaled or faded. Images with alpha keep their pixels as they are.
class KeyedImageTest : public GfxFactoryTest
{
protected:
    // 6 x 6, red with a 4 x 4 magenta block in the middle.
    static std::vector<CColor> Picture()
    {
        // Stored row by row, so (x, y) is at y * 6 + x and the block starts at index 7. A red
        // border one pixel wide remains.
        std::vector<CColor> pixels(36, kRed);
        for (int y = 1; y < 5; ++y)
            for (int x = 1; x < 5; ++x)
                pixels[std::size_t(y * 6 + x)] = kMagenta;
        return pixels;
    }

    // Draws image on the screen, filled with green, at (100, 100); the
    // screen pixel at (100 + x, 100 + y).
    Rgba DrawnAt(IPixel* image, int x, int y)
    {
        // The whole screen is filled again on each call, so nothing drawn earlier can show through
        // a transparent pixel.
        SDL_FillRect(SDL_GetVideoSurface(), nullptr,
                     SDL_MapRGB(SDL_GetVideoSurface()->format, 0, 128, 0));
        const int w = image->GetWidth(), h = image->GetHeight();
        EXPECT_TRUE(image->Blit(screen, CRect<int>(0, 0, w, h), CRect<int>(100, 100, w, h)));
        return ToRgba(screen->GetPixel(100 + x, 100 + y));
    }
};

TEST_F(KeyedImageTest, MagentaIsTransparentInImagesWithoutAlpha)
{
    const Rgba red = ToRgba(kRed), green = ToRgba(kGreen);
    const struct
    {
        const char* name;
        std::string bytes;
    } files[] = {
        {"keyed.gif", velk::testing::GifFile(6, 6, Picture())},
        {"keyed.bmp", velk::testing::BmpFile(6, 6, Picture())},
        {"keyed.png", velk::testing::PngFile(6, 6, Picture())},
        {"keyed.tga", velk::testing::TgaFile(6, 6, Picture())},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        const std::string path = dir.File(file.name);
        ASSERT_TRUE(velk::testing::WriteFile(path, file.bytes));
        PixelPtr image(velk::Gfx::LoadImage(path, kMagenta));
        ASSERT_FALSE(image->IsNull());
        EXPECT_EQ(image->GetPixel(3, 3).a, 0);
        EXPECT_EQ(image->GetPixel(0, 3).a, 255);
        EXPECT_EQ(DrawnAt(image.get(), 0, 0), red);
        EXPECT_EQ(DrawnAt(image.get(), 2, 3), green);

        // At twice the size the magenta block covers 2 to 9 in both directions: (6, 6) lies inside
        // it and (0, 11) in the red border.
        PixelPtr scaled(image->Resize(12, 12));
        EXPECT_EQ(DrawnAt(scaled.get(), 6, 6), green);
        EXPECT_EQ(DrawnAt(scaled.get(), 0, 11), red);

        // Fading must not make the key visible: magenta stays fully transparent, while red at
        // about half strength over 0, 128, 0 gives 127, 64, 0.
        PixelPtr faded(image->CloneWithAlpha(128));
        EXPECT_EQ(DrawnAt(faded.get(), 3, 2), green);
        EXPECT_EQ(DrawnAt(faded.get(), 5, 5), Rgba(127, 64, 0, 255));

        // The result grows to hold the turned square, about 6 * (0.87 + 0.5) = 8.2 pixels a side,
        // and the new corners must be transparent as well.
        PixelPtr turned(image->Rotate(30.0f));
        const int w = turned->GetWidth(), h = turned->GetHeight();
        EXPECT_GT(w, 6);
        EXPECT_EQ(DrawnAt(turned.get(), w / 2, h / 2), green);  // the magenta middle
        EXPECT_EQ(DrawnAt(turned.get(), 0, 0), green);          // a corner outside the image

        // Comes last because it changes the view of image itself. The view holds columns 2 to 5,
        // so the magenta fills its first three columns and still covers the centre after a quarter
        // turn.
        image->SetClipRect(CRect<int>(2, 0, 4, 6));  // the view of a sprite sheet
        PixelPtr cut(image->Rotate(90.0f));
        EXPECT_EQ(DrawnAt(cut.get(), cut->GetWidth() / 2, cut->GetHeight() / 2), green);
    }
}

TEST_F(KeyedImageTest, ImagesWithAlphaKeepTheirMagenta)
{
    std::vector<CColor> pixels = Picture();
    // A fully transparent corner, so the file really uses its alpha channel and the green screen
    // must show through there.
    pixels[0] = CColor(255, 0, 0, 0);
    const std::string path = dir.File("alpha.png");
    ASSERT_TRUE(velk::testing::WriteFile(path, velk::testing::PngFile(6, 6, pixels, true)));
    // The same key is passed as for the keyed files, but an image with its own alpha ignores it,
    // so the block is drawn as opaque magenta.
    PixelPtr image(velk::Gfx::LoadImage(path, kMagenta));
    EXPECT_EQ(ToRgba(image->GetPixel(3, 3)), Rgba(255, 0, 255, 255));
    EXPECT_EQ(DrawnAt(image.get(), 3, 3), Rgba(255, 0, 255, 255));
    EXPECT_EQ(DrawnAt(image.get(), 0, 0), ToRgba(kGreen));
}

}  // namespace
