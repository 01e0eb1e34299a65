// The game's data pack under game/data: every file the game and the engine
// name is there, and every picture, sprite description, animation, font and
// sound in it loads through the engine's own readers. (That the files are
// what scripts/gen_data.py makes is the CTest "game_data_matches_generators".)
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/log_recorder.h"
#include "support/screen_fixture.h"
#include "support/temp_dir.h"
#include "velk/gfx/animation/animatedsprite.h"
#include "velk/gfx/animation/animation.h"
#include "velk/gfx/animation/framerect.h"
#include "velk/gfx/factory/gfxfactory.h"
#include "velk/gfx/font/font.h"
#include "velk/gfx/font/ogffontloader.h"
#include "velk/gfx/sprite/sprite.h"
#include "velk/gfx/sprite/spritefactory.h"
#include "velk/gfx/surface/pixel.h"
#include "velk/gfx/textsprite/textsprite.h"
#include "velk/utils/xml/xmlfile.h"
#include "velk/utils/xml/xmlnode.h"

namespace {

using velk::CColor;
using velk::CFont;
using velk::CRect;
using velk::CSprite;
using velk::CSpriteFactory;
using velk::CXmlNode;
using velk::IPixel;

// Handed to every image load in these tests as the colour that stands for transparent.
const CColor kColourKey(255, 0, 255, 255);

// Every file the game, the engine's tools and the graphics test read by name.
const char* const kNamedFiles[] = {
    "data/gfx/gfx_resources.xml",
    "data/gfx/background.xml", "data/gfx/title_screen.xml", "data/gfx/help_screen.xml",
    "data/gfx/help_bubbles.xml", "data/gfx/gameover.xml",
    "data/gfx/score_sign.xml", "data/gfx/oven.xml", "data/gfx/kitten_signs.xml",
    "data/gfx/kittens_left.xml", "data/gfx/numbers.ogf",
    "data/gfx/b_grilled_kitten.xml", "data/gfx/b_long_shot.xml", "data/gfx/b_wall_bounce.xml",
    "data/gfx/b_bashing.xml", "data/gfx/b_one_touch.xml", "data/gfx/b_expert_spinner.xml",
    "data/gfx/b_master_spinner.xml", "data/gfx/b_guru_spinner.xml",
    "data/gfx/kitten_lose_hair.xml", "data/gfx/kitten_hit_small.xml",
    "data/gfx/kitten_hit_big.xml", "data/gfx/oven_burning.xml", "data/gfx/hellfire.xml",
    "data/gfx/kitten_01.xml", "data/gfx/kitten_01_spinning_easy.xml",
    "data/gfx/kitten_01_spinning_hard.xml", "data/gfx/kitten_02.xml",
    "data/gfx/kitten_02_spinning_easy.xml", "data/gfx/kitten_02_spinning_hard.xml",
    "data/gfx/kitten_03.xml", "data/gfx/kitten_03_spinning_easy.xml",
    "data/gfx/kitten_03_spinning_hard.xml",
    "data/sfx/kitten_01.wav", "data/sfx/kitten_02.wav", "data/sfx/kitten_03.wav",
    "data/sfx/kitten_04.wav", "data/sfx/kitten_05.wav", "data/sfx/kitten_burn.wav",
    "data/gui/close.gif", "data/gui/maximize.gif", "data/gui/titlebar.gif",
    "data/gui/text_cursor.gif", "data/gui/background.png", "data/gui/text_input.xml",
    "data/temp/font_test.ogf", "data/temp/football.png",
};

// The build passes this folder in as a macro, so the tests find the data whatever folder they are
// started from.
std::string GameDir()
{
    return VELK_GAME_DIR;
}

// The result keeps its dot, as in ".ogf" for "data/gfx/numbers.ogf", so the sets given to
// DataFiles must write the dot too. A path without a dot gives an empty string.
std::string Extension(const std::string& path)
{
    const std::size_t dot = path.rfind('.');
    return dot == std::string::npos ? "" : path.substr(dot);
}

// Every file below game/data whose extension is one of the given ones, as
// "data/..." paths in sorted order.
std::vector<std::string> DataFiles(const std::set<std::string>& extensions)
{
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    const fs::path game(GameDir());
    for (const auto& entry : fs::recursive_directory_iterator(game / "data"))
        if (entry.is_regular_file()) {
            // Paths are taken relative to the game folder and written with forward slashes,
            // because they are compared as plain text with the names inside the pack.
            const std::string path = fs::relative(entry.path(), game).generic_string();
            if (extensions.count(Extension(path)) != 0)
                files.push_back(path);
        }
    // A directory iterator promises no order; sorting keeps the runs and their failure messages
    // alike.
    std::sort(files.begin(), files.end());
    return files;
}

// The sprite descriptions: every XML file but the handle table.
std::vector<std::string> SpriteFiles()
{
    std::vector<std::string> files = DataFiles({".xml"});
    // The handle table is XML as well but describes no sprite, so the checks on type and rectangle
    // would fail on it.
    files.erase(std::remove(files.begin(), files.end(), "data/gfx/gfx_resources.xml"),
                files.end());
    return files;
}

// Looks at direct children and keeps their order in the file. The pointers still belong to the
// node, so its root must outlive the result.
std::vector<CXmlNode*> Children(const CXmlNode& node, const std::string& name)
{
    std::vector<CXmlNode*> found;
    for (int i = 0; i < node.GetChildCount(); ++i)
        if (node.GetChild(i)->GetName() == name)
            found.push_back(node.GetChild(i));
    return found;
}

// The first child of that name, or null; callers check for null before they use it where the child
// may be absent.
CXmlNode* Child(const CXmlNode& node, const std::string& name)
{
    const std::vector<CXmlNode*> found = Children(node, name);
    return found.empty() ? nullptr : found.front();
}

// A missing attribute and an empty one look the same to the caller.
std::string Attribute(const CXmlNode& node, const std::string& name)
{
    return node.HasAttribute(name) ? node.GetAttribute(name).GetString() : "";
}

// std::stoi throws on an absent or non-numeric value, which ends the test as a failure instead of
// passing for a zero.
int IntAttribute(const CXmlNode& node, const std::string& name)
{
    return std::stoi(Attribute(node, name));
}

CRect<int> RectOf(const CXmlNode& node)
{
    return CRect<int>(IntAttribute(node, "x"), IntAttribute(node, "y"), IntAttribute(node, "w"),
                      IntAttribute(node, "h"));
}

TEST(DataPack, HoldsEveryFileTheProgramNames)
{
    for (const char* name : kNamedFiles) {
        // A file that cannot be opened fails both checks, an empty one just the second, since
        // peeking at an empty file gives end of file.
        std::ifstream file(GameDir() + "/" + name, std::ios::binary);
        EXPECT_TRUE(file.good()) << name;
        EXPECT_NE(file.peek(), std::ifstream::traits_type::eof()) << name << " is empty";
    }
}

// Every file that some file of the pack names is in the pack, and nothing in
// the pack is left unnamed by the program and the pack itself.
TEST(DataPack, NamesOnlyFilesItHoldsAndHoldsOnlyNamedFiles)
{
    // Starts with the names the program uses and adds those found inside the pack. Comparing this
    // set with the files on disk in both directions finds missing files as well as leftovers.
    std::set<std::string> named(std::begin(kNamedFiles), std::end(kNamedFiles));
    for (const std::string& file : DataFiles({".xml"})) {
        std::unique_ptr<CXmlNode> root = velk::XmlReadFile(GameDir() + "/" + file);
        ASSERT_NE(root, nullptr) << file;
        // Both kinds of reference are looked for in every XML file: sprite descriptions name one
        // image, while the handle table names a sprite file per entry.
        if (CXmlNode* image = Child(*root, "ImageFilename"))
            named.insert(image->GetContent());
        for (CXmlNode* entry : Children(*root, "Sprite"))
            named.insert(Attribute(*entry, "sprite_file"));
    }
    for (const std::string& file : DataFiles({".ogf"})) {
        std::ifstream in(GameDir() + "/" + file);
        std::string line;
        std::getline(in, line);
        // A font's first line ends with the name of its image after the last semicolon. Without
        // any semicolon, rfind gives npos, adding 1 wraps to 0, and the whole line is taken.
        named.insert(line.substr(line.rfind(';') + 1));
    }
    // A named file must have one of these extensions to count as held, so a new kind of data file
    // has to be added here.
    const std::vector<std::string> held = DataFiles({".xml", ".png", ".gif", ".ogf", ".wav"});
    for (const std::string& file : named)
        EXPECT_TRUE(std::find(held.begin(), held.end(), file) != held.end()) << file;
    for (const std::string& file : held)
        EXPECT_EQ(named.count(file), 1u) << file << " is named by nothing";
}

// The pack's tests run in a folder of their own whose "data" leads to the
// game's data, so the files' names resolve as in the game and nothing the
// test logs lands in the source tree; the headless screen's graphics factory
// is installed.
class DataPackTest : public velk::testing::ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // The link lives in the temporary folder, so the pack is reached under the same "data/..."
        // names the game uses.
        std::filesystem::create_directory_symlink(GameDir() + "/data", dir.File("data"));
        inDataDir = std::make_unique<velk::testing::ScopedWorkingDir>(dir.Path());
    }
    void TearDown() override
    {
        // The old working folder comes back first, before the screen is taken down and before the
        // temporary folder goes away.
        inDataDir.reset();
        ScreenTest::TearDown();
    }

    // The size of an image file, {0, 0} when it does not load.
    static std::pair<int, int> ImageSize(const std::string& file)
    {
        // A failed load is recognised by IsNull on the returned object. The image is a raw pointer
        // the caller must give back through FreeImage, so the size is copied out first.
        IPixel* image = velk::Gfx::LoadImage(file, kColourKey);
        const std::pair<int, int> size =
            image->IsNull() ? std::make_pair(0, 0)
                            : std::make_pair(image->GetWidth(), image->GetHeight());
        velk::Gfx::FreeImage(image);
        return size;
    }

    // Declared before the working folder guard, so that it is destroyed after it and is not
    // removed while the process still stands in it.
    velk::testing::TempDir dir;
    std::unique_ptr<velk::testing::ScopedWorkingDir> inDataDir;
};

TEST_F(DataPackTest, EveryPictureLoads)
{
    const std::vector<std::string> files = DataFiles({".png", ".gif"});
    // Without a lower bound an empty file list would let the loop pass without checking anything.
    ASSERT_GE(files.size(), 40u);
    for (const std::string& file : files) {
        const std::pair<int, int> size = ImageSize(file);
        EXPECT_GT(size.first, 0) << file;
        EXPECT_GT(size.second, 0) << file;
        EXPECT_LE(size.first, 800) << file;
    }
}

// Our own GIF coder: the pictures come back with the colours drawn.
TEST_F(DataPackTest, GifsKeepTheirColours)
{
    struct Case
    {
        // The two title bar rows, 0 and 19, have different colours, so a decoder that mixed up its
        // rows would be noticed.
        const char* file;
        int x, y;
        std::uint8_t r, g, b;
    } const cases[] = {
        {"data/gui/titlebar.gif", 10, 0, 160, 176, 240},
        {"data/gui/titlebar.gif", 10, 19, 16, 16, 48},
        {"data/gui/close.gif", 10, 10, 160, 16, 32},
        {"data/gui/maximize.gif", 10, 12, 224, 224, 240},
        {"data/gui/text_cursor.gif", 1, 9, 240, 240, 160},
    };
    for (const Case& c : cases) {
        IPixel* image = velk::Gfx::LoadImage(c.file, kColourKey);
        ASSERT_FALSE(image->IsNull()) << c.file;
        const CColor pixel = image->GetPixel(c.x, c.y);
        // Converted to int because gtest would otherwise print the 8-bit channels as characters.
        EXPECT_EQ(int(pixel.r), int(c.r)) << c.file << " at " << c.x << "," << c.y;
        EXPECT_EQ(int(pixel.g), int(c.g)) << c.file << " at " << c.x << "," << c.y;
        EXPECT_EQ(int(pixel.b), int(c.b)) << c.file << " at " << c.x << "," << c.y;
        velk::Gfx::FreeImage(image);
    }
}

// Plain sprites are exactly as big as their images; text sprites get a font.
TEST_F(DataPackTest, EverySpriteDescriptionLoads)
{
    // Ties the type names written in the files to the engine's constants; a name not listed here
    // fails the test.
    const std::map<std::string, int> types = {
        {"sprite_base", CSprite::sprite_base},
        {"sprite_text", CSprite::sprite_text},
        {"sprite_animated", CSprite::sprite_animated}};
    for (const std::string& file : SpriteFiles()) {
        std::unique_ptr<CXmlNode> root = velk::XmlReadFile(file);
        ASSERT_NE(root, nullptr) << file;
        const auto type = types.find(Attribute(*root, "type"));
        ASSERT_NE(type, types.end()) << file;
        CXmlNode* rect = Child(*root, "ImageRect");
        ASSERT_NE(rect, nullptr) << file;
        ASSERT_NE(Child(*root, "Z"), nullptr) << file;

        // The description is read twice, once as plain XML and once by the engine, and the two
        // results are compared. The loaded sprite belongs to the caller.
        std::unique_ptr<CSprite> sprite(CSpriteFactory::GetSingletonPtr()->LoadSprite(file));
        ASSERT_NE(sprite, nullptr) << file;
        EXPECT_EQ(sprite->GetSpriteType(), type->second) << file;
        EXPECT_EQ(sprite->GetRect(), RectOf(*rect)) << file;
        EXPECT_GT(sprite->GetRect().w, 0) << file;
        EXPECT_GT(sprite->GetRect().h, 0) << file;
        // Text sprites draw with a font, so they leave the loop here, before the image name is
        // read without a null check.
        if (type->second == CSprite::sprite_text) {
            auto* text = static_cast<velk::CTextSprite*>(sprite.get());
            EXPECT_NE(text->GetFont(), nullptr) << file;
            continue;
        }
        const std::string image = Child(*root, "ImageFilename")->GetContent();
        ASSERT_FALSE(sprite->GetImage()->IsNull()) << file << ": " << image;
        // An animated sprite's image is a sheet of frames and may be larger than its rectangle, so
        // the exact size is asked of plain sprites alone.
        if (type->second == CSprite::sprite_base) {
            EXPECT_EQ(ImageSize(image), std::make_pair(RectOf(*rect).w, RectOf(*rect).h))
                << file;
        }
    }
}

// Animations start when read, and every frame shows a rectangle of its sheet
// of the sprite's size; the engine reads them all.
TEST_F(DataPackTest, AnimationsShowFramesOfTheirSheets)
{
    // Counts the animated sprites met, so that the loop cannot pass by skipping every file.
    int animated = 0;
    for (const std::string& file : SpriteFiles()) {
        std::unique_ptr<CXmlNode> root = velk::XmlReadFile(file);
        ASSERT_NE(root, nullptr) << file;
        if (Attribute(*root, "type") != "sprite_animated")
            continue;
        ++animated;
        const std::pair<int, int> sheet = ImageSize(Child(*root, "ImageFilename")->GetContent());
        const CRect<int> size = RectOf(*Child(*root, "ImageRect"));
        ASSERT_NE(Child(*root, "CurrentAnimation"), nullptr) << file;
        const std::string current = Child(*root, "CurrentAnimation")->GetContent();
        // Becomes true once any animation of the file bears the name in CurrentAnimation, and then
        // stays true.
        bool currentFound = false;
        for (CXmlNode* animation : Children(*root, "Animation")) {
            currentFound = currentFound || Attribute(*animation, "name") == current;
            EXPECT_TRUE(Attribute(*animation, "loop") == "0" || Attribute(*animation, "loop") == "1")
                << file;
            const std::vector<CXmlNode*> frames = Children(*animation, "Frame");
            EXPECT_GE(frames.size(), 2u) << file;
            for (CXmlNode* frame : frames) {
                EXPECT_EQ(Attribute(*frame, "type"), "frame_rect") << file;
                ASSERT_NE(Child(*frame, "Rect"), nullptr) << file;
                ASSERT_NE(Child(*frame, "FrameLength"), nullptr) << file;
                const CRect<int> shown = RectOf(*Child(*frame, "Rect"));
                EXPECT_EQ(shown.w, size.w) << file;
                EXPECT_EQ(shown.h, size.h) << file;
                EXPECT_GE(shown.x, 0) << file;
                EXPECT_GE(shown.y, 0) << file;
                // The frame's far edge may touch the sheet's edge but not cross it: in a sheet 120
                // wide, a frame 30 wide may start at 90 at most.
                EXPECT_LE(shown.x + shown.w, sheet.first) << file;
                EXPECT_LE(shown.y + shown.h, sheet.second) << file;
                EXPECT_GT(std::stoi(Child(*frame, "FrameLength")->GetContent()), 0) << file;
            }
        }
        EXPECT_TRUE(currentFound) << file << " starts no animation of its own";

        std::unique_ptr<CSprite> sprite(CSpriteFactory::GetSingletonPtr()->LoadSprite(file));
        ASSERT_EQ(sprite->GetSpriteType(), CSprite::sprite_animated) << file;
        // The cast is valid because the sprite type was asserted just above.
        auto* read = static_cast<velk::CAnimatedSprite*>(sprite.get());
        EXPECT_TRUE(read->IsPlaying()) << file;
        ASSERT_NE(read->GetCurrentAnimation(), nullptr) << file;
        EXPECT_EQ(read->GetCurrentAnimation()->GetName(), current) << file;
        // The frames come from the file's first Animation element but are compared with the one
        // now playing, so the starting animation has to be listed first.
        const std::vector<CXmlNode*> frames =
            Children(*Children(*root, "Animation").front(), "Frame");
        ASSERT_EQ(read->GetCurrentAnimation()->GetFrameCount(), int(frames.size())) << file;
        for (int k = 0; k < int(frames.size()); ++k) {
            // The frame type is asserted before the cast to CFrameRect that follows.
            ASSERT_EQ(read->GetCurrentAnimation()->GetFrame(k)->GetType(),
                      velk::IFrame::frame_rect) << file;
            auto* frame = static_cast<velk::CFrameRect*>(read->GetCurrentAnimation()->GetFrame(k));
            EXPECT_EQ(frame->GetRect(), RectOf(*Child(*frames[k], "Rect"))) << file;
        }
    }
    EXPECT_EQ(animated, 6);
}

// Handles 0 to 7 are the scene's bodies and 8 every kitten.
TEST_F(DataPackTest, HandleTableNamesASpriteForEveryHandle)
{
    std::unique_ptr<CXmlNode> root = velk::XmlReadFile("data/gfx/gfx_resources.xml");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetName(), "GfxFactory");
    std::map<int, std::string> table;
    for (CXmlNode* entry : Children(*root, "Sprite")) {
        ASSERT_TRUE(entry->HasAttribute("handle"));
        ASSERT_TRUE(entry->HasAttribute("sprite_file"));
        // emplace refuses a key it already holds, so a handle listed twice fails here, although
        // the game's own loader would let the later entry win.
        EXPECT_TRUE(table.emplace(IntAttribute(*entry, "handle"), Attribute(*entry, "sprite_file"))
                        .second);
    }
    // Nine entries, together with the check that each of 0 to 8 is present, leave no room for a
    // stray handle.
    ASSERT_EQ(table.size(), 9u);
    for (int handle = 0; handle <= 8; ++handle) {
        ASSERT_EQ(table.count(handle), 1u) << handle;
        std::unique_ptr<CSprite> sprite(CSpriteFactory::GetSingletonPtr()->LoadSprite(table[handle]));
        EXPECT_FALSE(sprite->GetImage()->IsNull()) << table[handle];
    }
    EXPECT_EQ(table[8], "data/gfx/kitten_01.xml");
}

// The ".ogf" loader reads every font without a complaint and finds a glyph
// for every character the font lists.
TEST_F(DataPackTest, EveryFontLoadsWithAGlyphPerCharacter)
{
    const std::vector<std::string> files = DataFiles({".ogf"});
    ASSERT_EQ(files.size(), 2u);
    for (const std::string& file : files) {
        std::ifstream in(file);
        std::string line;
        ASSERT_TRUE(std::getline(in, line)) << file;
        // Must be alive before the font is read, so that it catches every complaint the loader
        // logs.
        velk::testing::LogRecorder log;
        CFont font;
        velk::COgfFontLoader().LoadFont(&font, file);
        // The message after the check is evaluated just when the check fails, so front() is never
        // called on an empty list.
        EXPECT_TRUE(log.lines.empty()) << file << ": " << log.lines.front().first;
        ASSERT_NE(font.GetImage(), nullptr) << file;
        ASSERT_FALSE(font.GetImage()->IsNull()) << file;
        EXPECT_GT(font.GetLineHeight(), 0) << file;
        // Field 7 holds the characters (no ";" among the score digits'; the
        // test font's is joined back by the loader, checked through its glyph).
        const std::string characters =
            file == "data/gfx/numbers.ogf" ? "0123456789+-" : "Diipa daapa daa;:!~";
        // Unsigned, so that a character code above 127 would not turn negative. The space is left
        // out because it has no picture to show.
        for (unsigned char c : characters)
            if (c != ' ') {
                const CRect<int> glyph = font.GetCharRect(c);
                EXPECT_TRUE(glyph.w > 0 && glyph.h > 0) << file << ": " << c;
            }
        EXPECT_GT(font.GetWidth(characters), 0) << file;
    }
}

// Each byte is made unsigned before shifting, since a signed char of 0x80 or more would spread its
// sign over the higher bits. The bytes 22 56 00 00 in hex give 0x5622, which is 22050. The caller
// must make sure four bytes are there.
std::uint32_t Little32(const std::string& bytes, std::size_t at)
{
    return std::uint32_t(std::uint8_t(bytes[at])) | std::uint32_t(std::uint8_t(bytes[at + 1])) << 8 |
           std::uint32_t(std::uint8_t(bytes[at + 2])) << 16 |
           std::uint32_t(std::uint8_t(bytes[at + 3])) << 24;
}

std::uint16_t Little16(const std::string& bytes, std::size_t at)
{
    // The bytes are promoted to int for the shift, and the outer conversion brings the result back
    // to 16 bits.
    return std::uint16_t(std::uint8_t(bytes[at]) | std::uint8_t(bytes[at + 1]) << 8);
}

// Short mono 16-bit PCM at the audio task's default rate, which SDL reads.
TEST(DataPack, SoundsAreShortPcmWaves)
{
    const std::vector<std::string> files = DataFiles({".wav"});
    ASSERT_EQ(files.size(), 6u);
    for (const std::string& file : files) {
        // This test does not use the fixture, so the working folder is unchanged and the full path
        // is needed.
        const std::string path = GameDir() + "/" + file;
        const std::string bytes = velk::testing::ReadFile(path);
        // 44 bytes is the header made of the 12-byte RIFF start, the 24-byte format chunk and the
        // 8-byte data chunk head. The reads at fixed offsets below depend on this check.
        ASSERT_GE(bytes.size(), 44u) << file;
        EXPECT_EQ(bytes.substr(0, 4), "RIFF") << file;
        // The RIFF size leaves out its own field and the four-letter mark before it, 8 bytes in
        // all.
        EXPECT_EQ(Little32(bytes, 4), bytes.size() - 8) << file;
        EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ") << file;
        EXPECT_EQ(Little32(bytes, 16), 16u) << file;
        EXPECT_EQ(Little16(bytes, 20), 1) << file << ": not PCM";
        EXPECT_EQ(Little16(bytes, 22), 1) << file << ": not mono";
        EXPECT_EQ(Little32(bytes, 24), 22050u) << file;
        EXPECT_EQ(Little16(bytes, 34), 16) << file;
        // The data chunk must follow the format chunk directly; an extra chunk between them would
        // shift the offsets and fail here.
        EXPECT_EQ(bytes.substr(36, 4), "data") << file;
        const std::uint32_t length = Little32(bytes, 40);
        EXPECT_EQ(length, bytes.size() - 44) << file;
        // At 2 bytes a sample, one second is 44100 bytes, so the length must lie strictly between
        // 4410 and 44100.
        EXPECT_GT(length, 22050u * 2 / 10) << file << ": shorter than 0.1 s";
        EXPECT_LT(length, 22050u * 2) << file << ": longer than 1 s";

        SDL_AudioSpec format;
        std::uint8_t* samples = nullptr;
        std::uint32_t sampleBytes = 0;
        // SDL allocates the sample buffer on success, and it has to be released with SDL_FreeWAV.
        ASSERT_NE(SDL_LoadWAV(path.c_str(), &format, &samples, &sampleBytes), nullptr)
            << file << ": " << SDL_GetError();
        EXPECT_EQ(sampleBytes, length) << file;
        SDL_FreeWAV(samples);
    }
}

}  // namespace
