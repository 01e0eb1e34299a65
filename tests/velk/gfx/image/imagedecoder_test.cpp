#include "velk/gfx/image/imagedecoder.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "image_files.h"
#include "velk/gfx/image/imageheader.h"
#include "support/log_recorder.h"
#include "support/temp_dir.h"

namespace {

using velk::CColor;

const std::vector<CColor> kSixPixels(6, CColor(10, 20, 30, 255));

// The decoder hands over SDL_image's own surface, not yet in the display
// format, and no video mode is needed for it; the type follows the header
// check: TGA by the name in any case, the others by their content.
TEST(ImageDecoder, DecodesWhatTheHeaderCheckVouchesFor)
{
    velk::testing::TempDir dir;
    const struct
    {
        const char* name;
        std::string bytes;
        int bytesPerPixel;
    } cases[] = {
        {"a.bmp", velk::testing::BmpFile(3, 2, kSixPixels), 3},
        {"bmp-named.tga.png", velk::testing::BmpFile(3, 2, kSixPixels), 3},
        {"A.TGA", velk::testing::TgaFile(3, 2, kSixPixels, true), 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.File(c.name);
        ASSERT_TRUE(velk::testing::WriteFile(path, c.bytes));
        velk::testing::LogRecorder log;
        SDL_Surface* image = velk::DecodeImageFile(path);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->w, 3);
        EXPECT_EQ(image->h, 2);
        EXPECT_EQ(image->format->BytesPerPixel, c.bytesPerPixel);
        SDL_FreeSurface(image);
        EXPECT_TRUE(log.lines.empty());
    }
}

TEST(ImageDecoder, RefusalsAreLoggedAndMissingFilesAreNot)
{
    velk::testing::TempDir dir;
    const std::string tgaAsBmp = dir.File("picture.bmp");
    ASSERT_TRUE(velk::testing::WriteFile(tgaAsBmp, velk::testing::TgaFile(3, 2, kSixPixels)));
    velk::testing::LogRecorder log;
    EXPECT_EQ(velk::DecodeImageFile(tgaAsBmp), nullptr);  // no magic: not a TGA by name
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].first, "[ERROR] CGfxFactorySDL: " + tgaAsBmp +
                                      ": not a BMP, GIF, PNG or TGA file; not loaded\n");
    EXPECT_EQ(log.lines[0].second, 3);

    // Refused for its size before it is read: a sparse file of any length.
    log.lines.clear();
    const std::string large = dir.File("large.bmp");
    ASSERT_TRUE(velk::testing::WriteFile(large, velk::testing::BmpFile(3, 2, kSixPixels)));
    std::filesystem::resize_file(large, velk::CImageHeader::kMaximumFileSize + 1);
    EXPECT_EQ(velk::DecodeImageFile(large), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].first, "[ERROR] CGfxFactorySDL: " + large +
                                      ": the file is larger than 134217728 bytes; not loaded\n");

    log.lines.clear();
    EXPECT_EQ(velk::DecodeImageFile(dir.File("missing.png")), nullptr);
    EXPECT_EQ(velk::DecodeImageFile(dir.File("")), nullptr);  // the folder itself
    EXPECT_TRUE(log.lines.empty());
}

}  // namespace
