// The body bridge: fetching, placing and swapping sprites, forwarding the
// reports, and moving the sprites of a physics world's bodies.
#include "game/bridge/murrakgfx.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/bridge/gfxfactory.h"
#include "game/bridge/murrakgfxfactory.h"
#include "game/bridge/screentransform.h"
#include "game/game_data.h"
#include "game/physics/gameobject.h"
#include "game/physics/physicsworld.h"

namespace murrak {
namespace {

// Writes down the bridge reports it receives.
class ReportLog : public IGameObject
{
public:
    // The oven and hell reports are left empty because no test here expects a line from them.
    void OpenOvenDoorEffect() override {}
    void CloseOvenDoorEffect() override {}
    void OnKittenInOven(int) override {}
    void OnKittenFellToHell(int) override {}
    // Numbers go through std::to_string, which prints six decimals, so the expected lines spell 3
    // as 3.000000.
    void OnKittenHit(int index, float strength, Vec2 position, int other, float hair) override
    {
        Write("hit " + std::to_string(index) + " " + std::to_string(strength) + " at " +
              Text(position) + " by " + std::to_string(other) + " hair " +
              std::to_string(hair));
    }
    void OnKittenSpin(int index, Vec2 position, float w, float hair) override
    {
        Write("spin " + std::to_string(index) + " at " + Text(position) + " w " +
              std::to_string(w) + " hair " + std::to_string(hair));
    }
    void SwapKittenIds(int from, int to) override
    {
        Write("swap " + std::to_string(from) + " " + std::to_string(to));
    }
    void SetKittenPosition(int index, Vec2 position) override
    {
        Write("position " + std::to_string(index) + " " + Text(position));
    }

    std::vector<std::string> lines;

private:
    static std::string Text(Vec2 p) { return std::to_string(p.x) + "," + std::to_string(p.y); }
    void Write(const std::string& line) { lines.push_back(line); }
};

// Gives each test a fixed transform, a sprite table with just the handles 7 and 8, and the sprite
// files behind them. The table is a singleton that outlives a test, so it is cleared both before
// and after each one.
class MurrakGfxTest : public testing::GameDataTest
{
protected:
    void SetUp() override
    {
        GameDataTest::SetUp();
        SetScreenTransform({400.0f, 300.0f}, {6.0f, 6.0f});
        CGfxFactory* table = CGfxFactory::GetSingletonPtr();
        table->Clear();
        WriteSpriteFile("data/gfx/player.xml", 20, 20, 7, 9);
        WriteSpriteFile("data/gfx/kitten.xml", 30, 30);
        table->SetSpriteFile(7, "data/gfx/player.xml");
        table->SetSpriteFile(8, "data/gfx/kitten.xml");
        // Writes all nine kitten images, three damage levels by three spin states, so that any
        // swap a test triggers finds its file.
        for (int level = 1; level <= 3; ++level)
            for (int state = 0; state <= 2; ++state)
                WriteSpriteFile(CMurrakGfx::KittenSpriteFile(level, state), 30, 30);
    }
    void TearDown() override
    {
        CGfxFactory::GetSingletonPtr()->Clear();
        GameDataTest::TearDown();
    }

    // Gives "none" for a bridge without a sprite, so a failed comparison shows a readable name
    // instead of dereferencing null.
    static std::string SpriteName(const CMurrakGfx& bridge)
    {
        return bridge.GetSprite() ? bridge.GetSprite()->GetName() : std::string("none");
    }

    ReportLog game;
};

TEST_F(MurrakGfxTest, PlacesTheSpriteCentredOnTheBodyAndParksItOffScreen)
{
    struct Case
    {
        float x, y;
        bool parked;
    };
    const Case cases[] = {
        {0.5f, 0.0f, false},
        {66.0f, 0.0f, false},   // screen x 796: still partly on the screen
        {70.0f, 0.0f, true},    // screen x 820: beyond the right edge
        {-69.0f, 10.0f, false}, // screen x -14: partly on the screen
        {-72.0f, 10.0f, true},  // screen x -32
        {0.0f, -55.0f, true},   // screen y -30
        {0.0f, 53.0f, true},    // screen y 618
    };
    for (const Case& test : cases) {
        CMurrakGfx bridge;
        // The table has no entry for 9, yet kitten.xml is expected: a kitten with a higher id is
        // drawn with the picture of handle 8.
        bridge.SetId(9);
        bridge.SetPosition(test.x, test.y, 0.0f, 2.5f, 2.5f, 1, 0);
        ASSERT_EQ(SpriteName(bridge), "data/gfx/kitten.xml");
        // The turned image (360 degrees) may be a little larger than 30 x 30.
        const velk::CRect<int> rect = bridge.GetSprite()->GetRect();
        // The sprite's corner lies half its size up and left of the body's screen point; for x 0.5
        // and a width of 30 that is 403 - 15 = 388. A parked sprite gets both parking coordinates
        // even when just one axis is out, as with the body at 70, 0.
        const int left = test.parked ? 798 : static_cast<int>(test.x * 6 + 400 - 0.5f * rect.w);
        const int top = test.parked ? 598 : static_cast<int>(test.y * 6 + 300 - 0.5f * rect.h);
        EXPECT_EQ(rect.x, left) << test.x << "," << test.y;
        EXPECT_EQ(rect.y, top) << test.x << "," << test.y;
    }
}

TEST_F(MurrakGfxTest, ABodyFirstSeenAtTheOriginKeepsItsSpriteWhereTheFilePutIt)
{
    // The body's first position equals the origin, so the bridge sees no move and the file's own
    // 7, 9 stays in place.
    CMurrakGfx player(&game);
    player.SetId(7);
    player.SetPosition(0.0f, 0.0f, 0.0f, 5.0f, 5.0f, 0, 0);
    ASSERT_EQ(SpriteName(player), "data/gfx/player.xml");
    EXPECT_EQ(player.GetSprite()->GetX(), 7);
    EXPECT_EQ(player.GetSprite()->GetY(), 9);
    // A turn alone is not shown; a move is, and the player is not rotated.
    player.SetPosition(0.0f, 0.0f, 1.0f, 5.0f, 5.0f, 0, 0);
    EXPECT_EQ(player.GetSprite()->GetX(), 7);
    player.SetPosition(1.0f, 0.0f, 1.0f, 5.0f, 5.0f, 0, 0);
    // The first real move places the sprite: 1 * 6 + 400 - 10 = 396 for the 20 pixel wide image.
    EXPECT_EQ(player.GetSprite()->GetX(), 396);
    EXPECT_EQ(player.GetSprite()->GetRotation(), 0.0f);
    // Scene bodies are no kittens: no position reports.
    EXPECT_TRUE(game.lines.empty());
}

TEST_F(MurrakGfxTest, KittensTurnWithTheirBodyAndReportTheirMoves)
{
    CMurrakGfx kitten(&game);
    kitten.SetId(8);
    kitten.SetPosition(1.0f, 2.0f, 1.0f, 2.5f, 2.5f, 1, 0);
    // The body's angle is in radians and the sprite turns the opposite way in degrees, wrapped
    // into a full circle: 1 radian becomes 360 - 57.29578.
    EXPECT_NEAR(kitten.GetSprite()->GetRotation(), 360.0f - 57.29578f, 0.001f);
    // The report carries the body's world coordinates, not the sprite's pixels.
    EXPECT_EQ(game.lines, std::vector<std::string>{"position 8 1.000000,2.000000"});
}

TEST_F(MurrakGfxTest, SpinStateFollowsTheAngularVelocity)
{
    struct Case
    {
        float w;
        int state;
        const char* file;
    };
    const Case cases[] = {
        {5.0f, 0, "data/gfx/kitten.xml"},  // no change: the first image stays
        {5.01f, 1, "data/gfx/kitten_01_spinning_easy.xml"},
        {-10.0f, 1, "data/gfx/kitten_01_spinning_easy.xml"},
        {10.5f, 2, "data/gfx/kitten_01_spinning_hard.xml"},
        {-11.0f, 2, "data/gfx/kitten_01_spinning_hard.xml"},
    };
    for (const Case& test : cases) {
        // A bridge remembers its state and image, so each case starts with a new one.
        CMurrakGfx kitten;
        kitten.SetId(8);
        kitten.SetPosition(10.0f, 0.0f, 0.0f, 2.5f, 2.5f, 1, 0);
        kitten.SetSpin(test.w);
        EXPECT_EQ(kitten.GetSpinState(), test.state) << test.w;
        EXPECT_EQ(SpriteName(kitten), test.file) << test.w;
    }
}

// A kitten starts with 3000 hair. At 1500 it still has level 1, at 1499 it has level 2, and below
// zero level 3. Level and spin state together choose the file, so 1499 hair with a spin of 12
// gives the second kitten spinning hard.
TEST_F(MurrakGfxTest, DamageLevelFollowsTheHairAndPicksTheImage)
{
    struct Case
    {
        float hair;
        float w;
        int level;
        const char* file;
    };
    const Case cases[] = {
        {1500.0f, 0.0f, 1, "data/gfx/kitten.xml"},
        {1499.0f, 0.0f, 2, "data/gfx/kitten_02.xml"},
        {1499.0f, 12.0f, 2, "data/gfx/kitten_02_spinning_hard.xml"},
        {-1.0f, 0.0f, 3, "data/gfx/kitten_03.xml"},  // both steps at once
        {-1.0f, 6.0f, 3, "data/gfx/kitten_03_spinning_easy.xml"},
    };
    for (const Case& test : cases) {
        CMurrakGfx kitten;
        kitten.SetId(12);
        kitten.SetPosition(10.0f, 5.0f, 0.5f, 2.5f, 2.5f, 1, 0);
        const float rotation = kitten.GetSprite()->GetRotation();
        kitten.hair = test.hair;
        // The hair is a plain field, so setting it changes no image by itself; this call makes the
        // bridge act on it, even with a spin of zero.
        kitten.SetSpin(test.w);
        EXPECT_EQ(kitten.GetDamageLevel(), test.level) << test.hair;
        ASSERT_EQ(SpriteName(kitten), test.file) << test.hair;
        // The new image keeps the turn and the place.
        EXPECT_EQ(kitten.GetSprite()->GetRotation(), rotation);
        const velk::CRect<int> rect = kitten.GetSprite()->GetRect();
        // The centre is compared rather than the corner because the new image may differ in size
        // once turned: 10 * 6 + 400 = 460 and 5 * 6 + 300 = 330.
        EXPECT_EQ(rect.x + rect.w / 2, 460);
        EXPECT_EQ(rect.y + rect.h / 2, 330);
    }
}

TEST_F(MurrakGfxTest, SceneBodiesNeverChangeTheirImage)
{
    CMurrakGfx player;
    player.SetId(7);
    player.SetPosition(1.0f, 0.0f, 0.0f, 5.0f, 5.0f, 0, 0);
    // For a kitten this hair and the spin of 20 would mean level 3 and state 2; a scene body must
    // ignore both.
    player.hair = -100.0f;
    player.SetSpin(20.0f);
    EXPECT_EQ(player.GetSpinState(), 0);
    EXPECT_EQ(player.GetDamageLevel(), 1);
    EXPECT_EQ(SpriteName(player), "data/gfx/player.xml");
}

TEST_F(MurrakGfxTest, ForwardsHitsSpinsAndIdChangesToItsGame)
{
    CMurrakGfx wall(&game);
    wall.SetId(1);
    CMurrakGfx kitten(&game);
    kitten.SetId(12);
    kitten.SetPosition(3.0f, 4.0f, 0.0f, 2.5f, 2.5f, 1, 0);
    // Drops the position report from the placement above, so the list below starts with the first
    // hit.
    game.lines.clear();

    kitten.OnCollision(6000.0f, &wall);
    // A collision without a partner is reported with 0 as the other body's index.
    kitten.OnCollision(10.0f, nullptr);
    kitten.SetSpin(4.0f);
    // A spin is reported when velocity plus hair is not negative or when the kitten spins harder
    // than 10. Here 4 + 3000 passes the first test; later 11 - 20 fails it, but 11 passes the
    // second.
    kitten.OnHairLoss();  // w + hair >= 0
    kitten.hair = -20.0f;
    kitten.SetSpin(11.0f);
    kitten.OnHairLoss();  // spinning hard
    kitten.SetSpin(9.0f);
    kitten.OnHairLoss();  // neither: 9 - 20 < 0, |9| <= 10
    kitten.SetId(9);
    // Setting the id it already has must not report another swap, which is why the expected list
    // holds a single "swap 12 9".
    kitten.SetId(9);

    const std::vector<std::string> expected = {
        "hit 12 6000.000000 at 3.000000,4.000000 by 1 hair 3000.000000",
        "hit 12 10.000000 at 3.000000,4.000000 by 0 hair 3000.000000",
        "spin 12 at 3.000000,4.000000 w 4.000000 hair 3000.000000",
        "spin 12 at 3.000000,4.000000 w 11.000000 hair -20.000000",
        "swap 12 9",
    };
    EXPECT_EQ(game.lines, expected);

    // Without a game nothing is forwarded (and nothing breaks).
    CMurrakGfx alone;
    alone.SetId(8);
    alone.SetId(9);
    alone.OnCollision(6000.0f, &wall);
    alone.OnHairLoss();
}

TEST_F(MurrakGfxTest, AWorldsBodiesMoveTheirSprites)
{
    CMurrakGfxFactory factory;
    // The game is set before the world makes any bodies, so that the bridges the factory creates
    // for them report to it.
    factory.SetGame(&game);
    {
        CPhysicsWorld world;
        world.SetBridgeFactory(&factory);
        world.Reset(7u);
        const int kitten = world.AddKitten(10.0f, -20.0f, 0.0f, 0.0f);
        for (int step = 0; step < 20; ++step)
            world.Step(0.015f);

        // The world keeps its bridges behind an interface and owns them; this pointer is borrowed
        // and must not be used after the world ends.
        auto* bridge = dynamic_cast<CMurrakGfx*>(world.GetBody(kitten).bridge.get());
        ASSERT_NE(bridge, nullptr);
        ASSERT_EQ(SpriteName(*bridge), "data/gfx/kitten.xml");
        const Body& body = world.GetBody(kitten);
        const velk::CRect<int> rect = bridge->GetSprite()->GetRect();
        const velk::CPoint<int> centre = WorldToScreen(body.position);
        // One pixel of tolerance is needed because the sprite's corner is cut to whole pixels
        // while WorldToScreen rounds the centre.
        EXPECT_NEAR(rect.x + rect.w / 2.0, centre.x, 1.0);
        EXPECT_NEAR(rect.y + rect.h / 2.0, centre.y, 1.0);
        EXPECT_GT(body.position.y, -20.0f);  // it fell
        // Searching backwards from position 0 can match just at the start, so a result of 0 means
        // that the last line begins with this text.
        EXPECT_EQ(game.lines.back().rfind("position " + std::to_string(kitten), 0), 0u);

        // Scene bodies without table entries show the default image.
        auto* ledge = dynamic_cast<CMurrakGfx*>(world.GetBody(0).bridge.get());
        // The fixture's table has no handle 0, so the ledge falls back to the default picture.
        EXPECT_EQ(SpriteName(*ledge), "data/gui/close.gif");
    }
}

}  // namespace
}  // namespace murrak
