/*
 * Checks how sprites are made from image files, sprite XML and type numbers. Small BMP and XML
 * files are written to a temporary directory and loaded through the factory, and the resulting
 * class, rectangle, name and parent are compared with what went in; the round trip and alpha tests
 * instead pass an XML node straight from saving to loading. The factory, its makers and the screen
 * layer outlive a single test, so a test that swaps a maker has to put the old one back. Sprites
 * that the factory creates belong to the caller and are held in unique_ptr, but the screen layer
 * is shared and must not be.
 */
#include "velk/gfx/sprite/spritefactory.h"

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sprite_test_helpers.h"
#include "support/log_recorder.h"
#include "support/screen_fixture.h"
#include "support/temp_dir.h"
#include "velk/gfx/sprite/screenlayer.h"
#include "velk/gfx/sprite/spritelayer.h"
#include "velk/gfx/textsprite/textsprite.h"
#include "velk/utils/xml/xmlserialize.h"

namespace {

using velk::CColor;
using velk::CRect;
using velk::CSprite;
using velk::CSpriteFactory;
using velk::CXmlNode;

class SpriteFactoryTest : public velk::testing::ScreenTest
{
protected:
    CSpriteFactory* Factory() { return CSpriteFactory::GetSingletonPtr(); }

    // A 6 x 4 BMP of one colour.
    std::string WriteImage(const std::string& name)
    {
        // The last mask is 0, so the surface has no alpha channel and the picture carries colour
        // only.
        SDL_Surface* surface =
            SDL_CreateRGBSurface(SDL_SWSURFACE, 6, 4, 32, 0xFF0000, 0xFF00, 0xFF, 0);
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 40, 50, 60));
        const std::string path = dir.File(name);
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile
        // in a function returning a string. It also lets the surface be freed when saving fails.
        EXPECT_EQ(SDL_SaveBMP(surface, path.c_str()), 0);
        SDL_FreeSurface(surface);
        return path;
    }

    // A sprite file whose root has the given type attribute ("" for none)
    // and the image rect {1, 2, 3, 4}.
    std::string WriteSpriteFile(const std::string& name, const std::string& type)
    {
        // An empty type leaves the attribute out altogether instead of writing type="", so the ""
        // case tests a root without the attribute.
        const std::string typeAttribute = type.empty() ? "" : " type=\"" + type + "\"";
        const std::string path = dir.File(name);
        EXPECT_TRUE(velk::testing::WriteFile(
            path, "<Sprite" + typeAttribute + ">\n"
                  "  <ImageRect x=\"1\" y=\"2\" w=\"3\" h=\"4\"></ImageRect>\n"
                  "</Sprite>\n"));
        return path;
    }

    // Searches direct children only and returns the first match. Null means the element was not
    // written, which the round trip test relies on for its absence checks.
    static CXmlNode* Child(CXmlNode* node, const std::string& name)
    {
        for (int i = 0; i < node->GetChildCount(); ++i)
            if (node->GetChild(i)->GetName() == name)
                return node->GetChild(i);
        return nullptr;
    }

    velk::testing::TempDir dir;
};

// The last three characters decide, with case counting and no dot needed: "axml" and "xml" are
// sprite files, "a.XML" is not, and "ab" covers a name shorter than the ending. All the files hold
// the same valid sprite XML, so a different result can come only from the name.
TEST_F(SpriteFactoryTest, NamesEndingInXmlAreSpriteFiles)
{
    struct Case
    {
        std::string name;
        bool xml;
    };
    const Case cases[] = {{"a.xml", true}, {"axml", true}, {"xml", true},
                          {"a.XML", false}, {"ab", false}, {"a.png", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = WriteSpriteFile(c.name, "sprite_base");
        std::unique_ptr<CSprite> sprite(Factory()->LoadSprite(path));
        EXPECT_EQ(sprite->GetName(), path);
        EXPECT_EQ(sprite->GetParent(), velk::CScreenLayer::GetSingletonPtr());
        // The rectangle {1, 2, 3, 4} stands only in the XML, so having it proves that the file was
        // parsed as a sprite. Otherwise the text was tried as a picture, which leaves a null
        // image.
        EXPECT_EQ(sprite->GetRect() == CRect<int>(1, 2, 3, 4), c.xml);
        if (!c.xml) {
            EXPECT_TRUE(sprite->GetImage()->IsNull());
        }
    }
}

TEST_F(SpriteFactoryTest, ImageSpriteTakesTheImageSize)
{
    const std::string file = WriteImage("ball.bmp");
    std::unique_ptr<CSprite> sprite(Factory()->LoadSprite(file));
    EXPECT_EQ(sprite->GetRect(), CRect<int>(0, 0, 6, 4));
    EXPECT_EQ(sprite->GetImage()->GetFilename(), file);
    EXPECT_TRUE(sprite->UsesBackground());
}

TEST_F(SpriteFactoryTest, SpriteXmlRoundTrip)
{
    const std::string file = WriteImage("image.bmp");
    CSprite original(velk::Gfx::LoadImage(file, CColor(255, 0, 255, 255)));
    original.SetScrollRect(CRect<int>(5, 6, 70, 80));
    original.SetRect(CRect<int>(10, 20, 6, 4));
    original.SetZ(50);
    original.SetAlpha(128);
    std::unique_ptr<CXmlNode> node(velk::XmlSaveToNode(original, "Sprite"));
    EXPECT_EQ(node->GetAttribute("type").GetString(), "sprite_base");
    ASSERT_NE(Child(node.get(), "ImageFilename"), nullptr);
    EXPECT_EQ(Child(node.get(), "ImageFilename")->GetContent(), file);
    EXPECT_EQ(Child(node.get(), "Alpha")->GetContent(), "128");

    // Started after saving, so that the recorder sees messages from loading alone.
    velk::testing::LogRecorder log;
    CSprite copy;
    velk::XmlLoadFromNode(node.get(), copy);
    EXPECT_TRUE(log.lines.empty());  // read in the order written
    EXPECT_EQ(copy.GetScrollRect(), CRect<int>(5, 6, 70, 80));
    EXPECT_EQ(copy.GetRect(), CRect<int>(10, 20, 6, 4));
    EXPECT_EQ(copy.GetZ(), 50);
    EXPECT_EQ(copy.GetAlpha(), 128);
    EXPECT_EQ(copy.GetBaseImage()->GetFilename(), file);
    // The file has no alpha of its own, so 128 here shows that loading applied the alpha to the
    // drawn image and did not merely store the number. The file name is checked on the base image.
    EXPECT_EQ(copy.GetImage()->GetPixel(0, 0).a, 128);
    EXPECT_TRUE(copy.UsesBackground());

    // With no image and no scroll rectangle set, those two elements are left out, while ImageRect
    // is written even for a default sprite.
    CSprite layerless;
    std::unique_ptr<CXmlNode> bare(velk::XmlSaveToNode(layerless, "Sprite"));
    EXPECT_EQ(Child(bare.get(), "ImageFilename"), nullptr);
    EXPECT_EQ(Child(bare.get(), "ScrollRect"), nullptr);
    EXPECT_NE(Child(bare.get(), "ImageRect"), nullptr);
}

TEST_F(SpriteFactoryTest, AlphaIsClampedWhenRead)
{
    struct Case
    {
        const char* text;
        int alpha;
    };
    // Numbers outside 0 to 255 go to the nearer end: 300 becomes 255 and -5 becomes 0. Text that
    // is no number gives 255, so a bad value leaves the sprite opaque, not invisible.
    const Case cases[] = {{"300", 255}, {"-5", 0}, {"77", 77}, {"nonsense", 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CSprite source;
        std::unique_ptr<CXmlNode> node(velk::XmlSaveToNode(source, "Sprite"));
        Child(node.get(), "Alpha")->SetContent(c.text);
        CSprite read;
        velk::XmlLoadFromNode(node.get(), read);
        EXPECT_EQ(read.GetAlpha(), c.alpha);
    }
}

TEST_F(SpriteFactoryTest, RootTypeChoosesTheClass)
{
    // This maker returns a layer for the text type on purpose: getting sprite_layer back for
    // "sprite_text" proves that the registered maker ran. The name it sets must also be gone
    // afterwards, replaced by the path.
    CSpriteFactory::RegisterMaker(CSprite::sprite_text, [] {
        CSprite* sprite = new velk::CSpriteLayer;
        sprite->SetName("made by the maker");
        return sprite;
    });
    struct Case
    {
        const char* type;
        int spriteType;
        bool error;
    };
    // Type names match exactly, so "SPRITE_LAYER" falls back to a plain sprite without an error.
    // The screen layer's name also gives a plain sprite, but logs an error, since a file must not
    // yield the shared layer.
    const Case cases[] = {
        {"sprite_layer", CSprite::sprite_layer, false},
        {"sprite_base", CSprite::sprite_base, false},
        {"", CSprite::sprite_base, false},
        {"SPRITE_LAYER", CSprite::sprite_base, false},
        {"sprite_screenlayer", CSprite::sprite_base, true},
        {"sprite_text", CSprite::sprite_layer, false},
        {"sprite_animated", CSprite::sprite_animated, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const std::string path = WriteSpriteFile("typed.xml", c.type);
        velk::testing::LogRecorder log;
        std::unique_ptr<CSprite> sprite(Factory()->NewXmlSprite(path));
        EXPECT_EQ(sprite->GetSpriteType(), c.spriteType);
        EXPECT_EQ(sprite->GetRect(), CRect<int>(1, 2, 3, 4));
        EXPECT_EQ(sprite->GetName(), path);
        // Looks at the last recorded line only, so earlier messages of the same load do not
        // matter.
        EXPECT_EQ(!log.lines.empty() && log.lines.back().second == 3, c.error);
    }
    // Back to the text sprites' own maker.
    CSpriteFactory::RegisterMaker(CSprite::sprite_text,
                                  [] { return static_cast<CSprite*>(new velk::CTextSprite); });
}

TEST_F(SpriteFactoryTest, UnreadableFileGivesAnEmptyPlainSprite)
{
    velk::testing::TempDir folder;
    velk::testing::LogRecorder log;
    std::unique_ptr<CSprite> sprite(Factory()->LoadSprite(folder.File("missing.xml")));
    ASSERT_EQ(log.lines.size(), 1u);
    // rfind with position 0 can match only at the start, so this is a prefix test and whatever
    // follows the message may vary.
    EXPECT_EQ(log.lines[0].first.rfind("[ERROR] CSpriteFactory::NewXmlSprite() - no sprite XML in " +
                                           folder.File("missing.xml") + ", making a plain sprite",
                                       0),
              0u);
    EXPECT_EQ(log.lines[0].second, 3);
    EXPECT_EQ(sprite->GetSpriteType(), CSprite::sprite_base);
    EXPECT_TRUE(sprite->IsEmpty());
    EXPECT_EQ(sprite->GetParent(), velk::CScreenLayer::GetSingletonPtr());
    EXPECT_EQ(sprite->GetName(), folder.File("missing.xml"));
}

TEST_F(SpriteFactoryTest, TypesByNumberAndName)
{
    std::unique_ptr<CSprite> base(Factory()->CreateByType(0));
    std::unique_ptr<CSprite> layer(Factory()->CreateByType(1));
    EXPECT_EQ(base->GetSpriteType(), 0);
    EXPECT_EQ(layer->GetSpriteType(), 1);
    // Compared as a raw pointer: this is the shared screen layer itself, and a unique_ptr would
    // delete it.
    EXPECT_EQ(Factory()->CreateByType(2), velk::CScreenLayer::GetSingletonPtr());
    std::unique_ptr<CSprite> text(Factory()->CreateByType(3));
    EXPECT_EQ(text->GetSpriteType(), 3);  // registered by the text sprites
    EXPECT_EQ(Factory()->CreateByType(7), nullptr);
    EXPECT_EQ(Factory()->CreateByType(-1), nullptr);

    // The order matters, because the index in this list is used as the type number.
    const std::vector<std::string> names = {"sprite_base", "sprite_layer", "sprite_screenlayer",
                                            "sprite_text", "sprite_animated"};
    for (int type = 0; type < int(names.size()); ++type) {
        EXPECT_EQ(CSpriteFactory::GetTypeName(type), names[type]);
        EXPECT_EQ(CSpriteFactory::GetTypeFromName(names[type]), type);
    }
    EXPECT_EQ(CSpriteFactory::GetTypeName(5), "");
    // An unknown name gives 0, the same as "sprite_base", so a caller cannot tell the two apart
    // from the result.
    EXPECT_EQ(CSpriteFactory::GetTypeFromName("sprite"), 0);
}

}  // namespace
