#include "velk/gfx/factory/gfxfactory.h"

#include <SDL.h>

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "gfx_test_helpers.h"
#include "support/log_recorder.h"
#include "support/screen_fixture.h"
#include "support/temp_dir.h"
#include "velk/gfx/factory/gfxfactorysdl.h"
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

const CColor kMagenta(255, 0, 255, 255);

TEST(GfxWithoutFactory, CreatorsWarnAndGiveTheNullObject)
{
    velk::Gfx::SetFactory(nullptr);
    velk::testing::LogRecorder log;
    const std::string create = "no GFXFactory given, cannot create graphics surface.";

    EXPECT_TRUE(velk::Gfx::NewBuffer(4, 4, kMagenta)->IsNull());
    EXPECT_TRUE(log.lines.empty());

    EXPECT_TRUE(velk::Gfx::NewBuffer(4, 4)->IsNull());
    EXPECT_TRUE(velk::Gfx::NewBuffer(velk::CPixelNull::GetNull())->IsNull());
    EXPECT_TRUE(velk::Gfx::LoadImage("a.png", kMagenta)->IsNull());
    velk::Gfx::FreeImage(velk::CPixelNull::GetNull());
    EXPECT_EQ(log.Count("Gfx::NewBuffer() - " + create), 2);
    EXPECT_EQ(log.LevelOf("Gfx::NewBuffer() - " + create), 2);
    EXPECT_EQ(log.LevelOf("Gfx::LoadImage() - " + create), 2);
    EXPECT_EQ(log.LevelOf("Gfx::FreeImage() - no GFXFactory given, cannot free graphics surface."), 2);
    EXPECT_EQ(log.lines.size(), 4u);
}

// Only meaningful in a process that has not set a video mode (ctest runs
// each test in its own process).
TEST(GfxFactoryWithoutVideoMode, GivesTheNullObjectAndCachesNothing)
{
    if (SDL_GetVideoSurface() != nullptr)
        GTEST_SKIP() << "a video mode is already set in this process";
    velk::testing::TempDir dir;
    SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, 2, 2, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    const std::string file = dir.File("image.bmp");
    ASSERT_EQ(SDL_SaveBMP(surface, file.c_str()), 0);
    SDL_FreeSurface(surface);

    velk::CGfxFactorySDL factory;
    EXPECT_TRUE(factory.NewBuffer(4, 4)->IsNull());
    EXPECT_TRUE(factory.NewBuffer(4, 4, kMagenta)->IsNull());
    EXPECT_TRUE(factory.LoadImage(file, kMagenta)->IsNull());
    EXPECT_FALSE(velk::CSDLTextureManager::GetSingletonPtr()->IsCached(file));
    velk::CPixelSDL image(SDL_CreateRGBSurface(SDL_SWSURFACE, 2, 2, 32, 0xFF0000, 0xFF00, 0xFF, 0));
    std::unique_ptr<IPixel> clone(image.Clone());
    EXPECT_TRUE(clone->Empty());
}

class GfxFactoryTest : public velk::testing::ScreenTest
{
protected:
    // Writes a 4 x 2 BMP of one colour.
    std::string WriteImage(const std::string& name, CColor color)
    {
        SDL_Surface* surface =
            SDL_CreateRGBSurface(SDL_SWSURFACE, 4, 2, 32, 0xFF0000, 0xFF00, 0xFF, 0);
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, color.r, color.g, color.b));
        const std::string path = dir.File(name);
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

    EXPECT_EQ(SurfaceOf(first), SurfaceOf(second));
    EXPECT_EQ(Cache()->GetReferenceCount(file), 2);
    EXPECT_EQ(second->GetFilename(), file);
    EXPECT_EQ(ToRgba(second->GetPixel(0, 0)), Rgba(10, 20, 30, 255));
    EXPECT_EQ(second->GetClipRect(), CRect<int>(0, 0, 4, 2));

    velk::Gfx::FreeImage(first);
    velk::Gfx::FreeImage(second);
    EXPECT_FALSE(Cache()->IsCached(file));

    PixelPtr third(velk::Gfx::LoadImage(file, kMagenta));
    EXPECT_EQ(ToRgba(third->GetPixel(0, 0)), Rgba(200, 0, 0, 255));
}

TEST_F(GfxFactoryTest, MissingFileGivesTheNullObjectQuietly)
{
    velk::testing::LogRecorder log;
    IPixel* image = velk::Gfx::LoadImage(dir.File("missing.png"), kMagenta);
    EXPECT_TRUE(image->IsNull());
    velk::Gfx::FreeImage(image);
    EXPECT_FALSE(Cache()->IsCached(dir.File("missing.png")));
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(GfxFactoryTest, CopyOfALoadedImageSharesItsSurface)
{
    const std::string file = WriteImage("copy.bmp", CColor(1, 2, 3, 255));
    PixelPtr image(velk::Gfx::LoadImage(file, kMagenta));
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
    EXPECT_EQ(log.LevelOf("CTextureManager::AddReference() - trying add a reference to a "
                          "pointer no longer in the memory: "),
              3);
    EXPECT_NE(SurfaceOf(copy.get()), SurfaceOf(buffer.get()));
    EXPECT_TRUE(velk::CastToPixelSDL(copy.get())->IsRawCopy());
    EXPECT_EQ(ToRgba(copy->GetPixel(1, 1)), Rgba(9, 8, 7, 255));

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
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(velk::GetPixelRaw(surface, x, y), 0u);

    PixelPtr keyed(velk::Gfx::NewBuffer(5, 4, kMagenta));
    SDL_Surface* keyedSurface = SurfaceOf(keyed.get());
    EXPECT_EQ(keyedSurface->format->BitsPerPixel, SDL_GetVideoSurface()->format->BitsPerPixel);
    EXPECT_TRUE(keyedSurface->flags & SDL_SRCCOLORKEY);
    EXPECT_EQ(keyedSurface->format->colorkey, SDL_MapRGB(keyedSurface->format, 255, 0, 255));
    EXPECT_FALSE(velk::CastToPixelSDL(keyed.get())->IsRawCopy());
}

TEST_F(GfxFactoryTest, NegativeSizesGiveTheNullObject)
{
    const struct
    {
        int w, h;
    } cases[] = {{-25, -25}, {-1, 4}, {4, -1}, {0, 0}, {0, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << " x " << c.h);
        PixelPtr keyed(velk::Gfx::NewBuffer(c.w, c.h, kMagenta));
        PixelPtr clear(velk::Gfx::NewBuffer(c.w, c.h));
        const bool null = c.w < 0 || c.h < 0;
        EXPECT_EQ(keyed->IsNull(), null);
        EXPECT_EQ(clear->IsNull(), null);
        EXPECT_EQ(keyed->GetWidth(), 0);
    }
}

}  // namespace
