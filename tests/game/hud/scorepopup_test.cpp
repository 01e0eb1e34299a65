// Score popups rising and fading on the animation clock, and let go on the
// global clock.
#include "game/hud/scorepopup.h"

#include <gtest/gtest.h>

#include "game/game_data.h"
#include "support/fake_clock.h"
#include "velk/gfx/animation/animationupdator.h"
#include "velk/gfx/textsprite/textsprite.h"
#include "velk/tasks/fakethread.h"

namespace murrak {
namespace {

class ScorePopupTest : public testing::GameDataTest
{
protected:
    static void Animate(std::uint32_t ms)
    {
        velk::CAnimationUpdator* updator = velk::CAnimationUpdator::GetSingletonPtr();
        updator->Update(updator->GetTime() + ms);
    }

    velk::testing::ScopedFakeClock clock;
};

TEST_F(ScorePopupTest, RisesFadesInAndOutAndIsLetGo)
{
    WriteNumbersFont();
    ShowScorePopup({400, 300}, "+50");
    std::vector<velk::CSprite*> popups = SpritesNamed("");
    ASSERT_EQ(popups.size(), 1u);
    auto* popup = dynamic_cast<velk::CTextSprite*>(popups[0]);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetText(), "+50");
    EXPECT_EQ(popup->GetRect(), velk::CRect<int>(388, 292, 24, 16));
    EXPECT_EQ(popup->GetZ(), 20);
    EXPECT_EQ(popup->GetAlpha(), 0);

    // Halfway: sin(0.5 * 1.57) of the 150 pixels, about 106, already; fully opaque in the
    // middle of the fade.
    Animate(0);
    Animate(750);
    Animate(1);  // the alpha changes on every second update
    EXPECT_EQ(popup->GetY(), 292 - 106);
    EXPECT_EQ(popup->GetAlpha(), 255);
    // At the end it has risen the whole way.
    Animate(749);
    Animate(100);
    EXPECT_EQ(popup->GetY(), 292 - 149);

    velk::RunFakeThreads(0);
    clock.Advance(1500);
    velk::RunFakeThreads(0);
    velk::RunFakeThreads(0);
    EXPECT_TRUE(SpritesNamed("").empty());
}

TEST_F(ScorePopupTest, NothingWithoutTheFontOrAboveTheScreen)
{
    ShowScorePopup({400, 300}, "+50");  // no font file
    EXPECT_TRUE(SpritesNamed("").empty());

    WriteNumbersFont();  // a line height of 16
    ShowScorePopup({400, -16}, "+1");
    EXPECT_TRUE(SpritesNamed("").empty());
    ShowScorePopup({400, -15}, "+1");
    EXPECT_EQ(SpritesNamed("").size(), 1u);

    clock.Advance(1500);
    velk::RunFakeThreads(0);
    velk::RunFakeThreads(0);
    velk::RunFakeThreads(0);
    EXPECT_TRUE(SpritesNamed("").empty());
}

}  // namespace
}  // namespace murrak
