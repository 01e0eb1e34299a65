#include "velk/gfx/image/imagesave.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace {

// Saving goes by the exact ending "tga", unlike loading, which takes the
// text after the last dot in any case.
TEST(ImageSave, TgaOnlyForNamesEndingInLowerCaseTga)
{
    const struct
    {
        const char* name;
        bool tga;
    } cases[] = {{"a.tga", true},  {"tga", true},       {"picturetga", true},
                 {"a.TGA", false}, {"a.Tga", false},    {"ga", false},
                 {"", false},      {"a.tga.bmp", false}, {"a.bmp", false}};
    for (const auto& c : cases)
        EXPECT_EQ(velk::SavesAsTga(c.name), c.tga) << c.name;
}

TEST(ImageSave, NothingIsWrittenWithoutASurface)
{
    velk::testing::TempDir dir;
    for (const char* name : {"a.tga", "a.bmp"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(velk::SaveImageFile(nullptr, dir.File(name)));
        EXPECT_FALSE(std::filesystem::exists(dir.File(name)));
    }
}

}  // namespace
