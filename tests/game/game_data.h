// Small stand-ins for the game's data files: every test that loads sprites
// works in a fresh folder (its working directory) with "data/gfx/" inside,
// on the headless screen, and writes only the few files it needs.
#ifndef MURRAK_TESTS_GAME_DATA_H
#define MURRAK_TESTS_GAME_DATA_H

#include <SDL.h>
#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/screen_fixture.h"
#include "support/temp_dir.h"
#include "velk/gfx/sprite/screenlayer.h"
#include "velk/gfx/sprite/sprite.h"

namespace murrak::testing {

class GameDataTest : public velk::testing::ScreenTest
{
protected:
    GameDataTest() : mWorkingDir(mDir.Path())
    {
        mkdir("data", 0755);
        mkdir("data/gfx", 0755);
        mkdir("data/sfx", 0755);
    }

    // A w x h BMP of one colour at path (relative to the working folder).
    static void WriteImage(const std::string& path, int w, int h)
    {
        SDL_Surface* surface =
            SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xFF0000, 0xFF00, 0xFF, 0);
        ASSERT_NE(surface, nullptr);
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 40, 90, 160));
        EXPECT_EQ(SDL_SaveBMP(surface, path.c_str()), 0);
        SDL_FreeSurface(surface);
    }

    // A sprite XML file at path over a w x h image of its own, placed at
    // (x, y).
    static void WriteSpriteFile(const std::string& path, int w, int h, int x = 0, int y = 0)
    {
        const std::string image = path + ".bmp";
        WriteImage(image, w, h);
        EXPECT_TRUE(velk::testing::WriteFile(
            path, "<Sprite type=\"sprite_base\">\n"
                  "  <ImageFilename>" + image + "</ImageFilename>\n"
                  "  <ImageRect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
                      "\" w=\"" + std::to_string(w) + "\" h=\"" + std::to_string(h) +
                      "\"></ImageRect>\n"
                  "</Sprite>\n"));
    }

    // "data/gfx/numbers.ogf": the glyphs "+0123456789", each a 8 x 16 cell
    // of full width, so a line is 16 pixels high and a glyph 8 wide.
    static void WriteNumbersFont()
    {
        WriteImage("data/gfx/numbers.bmp", 88, 16);
        EXPECT_TRUE(velk::testing::WriteFile(
            "data/gfx/numbers.ogf",
            "OGF;11;1;8;16;11;888;+0123456789;6464646464646464646464;data/gfx/numbers.bmp\n"));
    }

    // The sprites on the screen layer whose name (their file) is name, or
    // every text sprite when name is "" (the score popups and boards).
    static std::vector<velk::CSprite*> SpritesNamed(const std::string& name)
    {
        std::vector<velk::CSprite*> found;
        for (velk::CSprite* sprite : velk::CScreenLayer::GetSingletonPtr()->GetChildren())
            if (name.empty() ? sprite->GetSpriteType() == velk::CSprite::sprite_text
                             : sprite->GetName() == name)
                found.push_back(sprite);
        return found;
    }

private:
    velk::testing::TempDir mDir;
    velk::testing::ScopedWorkingDir mWorkingDir;
};

}  // namespace murrak::testing

#endif
