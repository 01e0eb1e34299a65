// The sprite-handle table, its file, and the world-to-screen transform.
#include "game/bridge/gfxfactory.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "game/bridge/screentransform.h"
#include "game/game_data.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "velk/utils/xml/xmlnode.h"
#include "velk/utils/xml/xmlserialize.h"

namespace murrak {
namespace {

using testing::GameDataTest;

// Each row probes one way an entry can drop out: handle 4 has no file, 5 sits in an Image element,
// and 7 is never named. Handle 0 is asked for as well, since a missing or unreadable handle read
// as zero would show up there.
TEST(GfxFactory, ReadsSpriteElementsWithBothAttributesLaterOnesWinning)
{
    velk::testing::TempDir dir;
    const std::string file = dir.File("gfx_resources.xml");
    ASSERT_TRUE(velk::testing::WriteFile(
        file, "<GfxFactory>\n"
              "  <Sprite handle=\"3\" sprite_file=\"first.xml\"></Sprite>\n"
              "  <Sprite handle=\"3\" sprite_file=\"second.xml\"></Sprite>\n"
              "  <Sprite handle=\"4\"></Sprite>\n"
              "  <Sprite sprite_file=\"nohandle.xml\"></Sprite>\n"
              "  <Image handle=\"5\" sprite_file=\"image.xml\"></Image>\n"
              "  <Sprite handle=\"six\" sprite_file=\"six.xml\"></Sprite>\n"
              "  <Sprite handle=\"8\" sprite_file=\"data/gfx/kitten.xml\"></Sprite>\n"
              "</GfxFactory>\n"));
    CGfxFactory table;
    // The capture has to exist before the load, or the complaint about the handle "six" would be
    // missed.
    velk::testing::LogCapture log;
    LoadGfxResources(&table, file);

    EXPECT_EQ(table.GetSpriteFile(3), "second.xml");
    EXPECT_EQ(table.GetSpriteFile(8), "data/gfx/kitten.xml");
    for (int skipped : {4, 5, 0, 7})
        EXPECT_EQ(table.GetSpriteFile(skipped), "data/gui/close.gif") << skipped;
    EXPECT_EQ(log.Count("[ERROR] CGfxFactory: the handle \"six\""), 1) << log.Joined();

    // A missing file leaves the table as it was.
    LoadGfxResources(&table, dir.File("missing.xml"));
    EXPECT_EQ(table.GetSpriteFile(3), "second.xml");
}

// Handle 8 is set before 0 and then set again, so the output shows both the sorting and that a
// second SetSpriteFile replaces the first entry instead of adding one.
TEST(GfxFactory, WritesOneSpriteElementPerHandleInAscendingOrder)
{
    CGfxFactory table;
    table.SetSpriteFile(8, "kitten.xml");
    table.SetSpriteFile(0, "ledge.xml");
    table.SetSpriteFile(8, "kitten2.xml");
    // The caller owns the node tree that XmlSaveToNode returns, hence the unique_ptr.
    std::unique_ptr<velk::CXmlNode> root(velk::XmlSaveToNode(table, "GfxFactory"));
    ASSERT_EQ(root->GetChildCount(), 2);
    const char* expected[][2] = {{"0", "ledge.xml"}, {"8", "kitten2.xml"}};
    for (int i = 0; i < 2; ++i) {
        const velk::CXmlNode* sprite = root->GetChild(i);
        EXPECT_EQ(sprite->GetName(), "Sprite");
        EXPECT_EQ(sprite->GetAttribute("handle").GetString(), expected[i][0]);
        EXPECT_EQ(sprite->GetAttribute("sprite_file").GetString(), expected[i][1]);
    }

    // Reading the written tree into an empty table closes the round trip, so the writer and the
    // reader must agree on element and attribute names.
    CGfxFactory copy;
    velk::XmlLoadFromNode(root.get(), copy);
    EXPECT_EQ(copy.GetSpriteFile(0), "ledge.xml");
    EXPECT_EQ(copy.GetSpriteFile(8), "kitten2.xml");
}

TEST(ScreenTransform, WorldPointsRoundToTheNearestPixel)
{
    // WorldToScreen takes no transform of its own, so the shared one must be set before the first
    // conversion.
    SetScreenTransform({400.0f, 300.0f}, {6.0f, 6.0f});
    struct Case
    {
        Vec2 world;
        int x, y;
    };
    const Case cases[] = {
        {{0.0f, 0.0f}, 400, 300},
        {{-66.6f, 49.9f}, 0, 599},
        {{-0.2f, 0.0f}, 399, 300},
        {{10.0f, -10.0f}, 460, 240},
    };
    for (const Case& test : cases) {
        const velk::CPoint<int> screen = WorldToScreen(test.world);
        EXPECT_EQ(screen.x, test.x) << test.world.x;
        EXPECT_EQ(screen.y, test.y) << test.world.y;
    }
}

class GfxFactorySprites : public GameDataTest
{
};

TEST_F(GfxFactorySprites, EveryCallMakesANewSpriteFromTheHandlesFile)
{
    // The numbers are width, height, x and y, as the rectangle checked below shows.
    WriteSpriteFile("data/gfx/ledge.xml", 12, 40, 5, 6);
    CGfxFactory table;
    table.SetSpriteFile(0, "data/gfx/ledge.xml");
    velk::CSmartPtr<velk::CSprite> first = table.GetSprite(0);
    velk::CSmartPtr<velk::CSprite> second = table.GetSprite(0);
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    // Two calls must not hand out one shared sprite, or moving one body's picture would move the
    // other's.
    EXPECT_NE(first.Get(), second.Get());
    EXPECT_EQ(first->GetRect(), velk::CRect<int>(5, 6, 12, 40));
    EXPECT_NE(first->GetParent(), nullptr);
}

}  // namespace
}  // namespace murrak
