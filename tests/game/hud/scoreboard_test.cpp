// Score boards counting toward their targets, and sprites let go after a
// lifetime, on a fake global clock.
#include "game/hud/scoreboard.h"

#include <vector>

#include <gtest/gtest.h>

#include "game/game_data.h"
#include "game/hud/deathtoasprite.h"
#include "support/fake_clock.h"
#include "velk/gfx/font/font.h"
#include "velk/gfx/textsprite/textsprite.h"

namespace murrak {
namespace {

class ScoreBoardTest : public testing::GameDataTest
{
protected:
    // Gives a marker string instead of dereferencing null when the board's sprite is missing or is
    // not a text sprite, so the comparison fails with a readable value.
    static std::string TextOf(const CScoreBoard& board)
    {
        auto* text = dynamic_cast<velk::CTextSprite*>(board.GetSprite());
        return text != nullptr ? text->GetText() : std::string("no text sprite");
    }

    velk::testing::ScopedFakeClock clock;
};

TEST_F(ScoreBoardTest, EachStepClosesTheGapByOneAndByEveryPowerItStillExceeds)
{
    struct Case
    {
        int shown;
        int target;
        std::vector<int> steps;
    };
    // With a gap of 12 a step is 1 + 10 = 11, which leaves a gap of 1 and a last step of 1; at the
    // target the value stays. Exceeding is strict: from 100 to 0 the gap equals 100, so the step
    // is only 1 + 10 and shows 89. A falling count takes the same steps downward.
    const Case cases[] = {
        {0, 12, {11, 12, 12}},
        {0, 40000, {11111}},
        {100, 0, {89, 78}},
        {0, 7000, {1111, 2222}},
        {0, -5, {-1, -2}},
        {5, 5, {5}},
    };
    for (const Case& test : cases) {
        CScoreBoard board;
        board.SetValue(test.shown);
        // AddToTarget is relative, and SetValue has set the target to the shown value too, so
        // adding the difference lands exactly on test.target.
        board.AddToTarget(test.target - test.shown);
        for (int expected : test.steps) {
            board.Update();
            EXPECT_EQ(board.GetShownValue(), expected) << test.shown << " -> " << test.target;
        }
        EXPECT_EQ(TextOf(board), std::to_string(test.steps.back()));
    }
}

TEST_F(ScoreBoardTest, CountsEveryThirtyMillisecondsAndSetValueJumps)
{
    // Written before the board is built, because the sprite's font is checked below.
    WriteNumbersFont();
    CScoreBoard board;
    ASSERT_NE(board.GetSprite(), nullptr);
    EXPECT_EQ(TextOf(board), "0");
    EXPECT_EQ(board.GetSprite()->GetRect(), velk::CRect<int>(10, 10, 200, 50));
    EXPECT_EQ(board.GetSprite()->GetZ(), 40);
    EXPECT_NE(board.GetSprite()->GetParent(), nullptr);
    auto* text = dynamic_cast<velk::CTextSprite*>(board.GetSprite());
    ASSERT_NE(text->GetFont(), nullptr);
    EXPECT_EQ(text->GetFont()->GetLineHeight(), 16);

    velk::RunFakeThreads(0);  // the first run comes at once
    board.AddToTarget(12);
    velk::RunFakeThreads(0);
    EXPECT_EQ(board.GetShownValue(), 0);  // not due yet
    clock.Advance(30);
    velk::RunFakeThreads(0);
    EXPECT_EQ(board.GetShownValue(), 11);
    clock.Advance(29);
    velk::RunFakeThreads(0);
    EXPECT_EQ(board.GetShownValue(), 11);
    clock.Advance(1);
    velk::RunFakeThreads(0);
    EXPECT_EQ(board.GetShownValue(), 12);
    EXPECT_EQ(TextOf(board), "12");

    // SetValue drops the count still pending; otherwise the next run would move on from 7 toward
    // the raised target.
    board.AddToTarget(500);
    board.SetValue(7);
    clock.Advance(30);
    velk::RunFakeThreads(0);
    EXPECT_EQ(board.GetShownValue(), 7);
    EXPECT_EQ(board.GetTargetValue(), 7);

    board.SetPosition({270, 560});
    EXPECT_EQ(board.GetSprite()->GetX(), 270);
    EXPECT_EQ(board.GetSprite()->GetY(), 560);
}

// Tells when it is deleted.
class WatchedSprite : public velk::CSprite
{
public:
    // The flag must outlive the sprite, since the destructor writes through it.
    explicit WatchedSprite(bool* deleted) : mDeleted(deleted) {}
    ~WatchedSprite() override { *mDeleted = true; }

private:
    bool* mDeleted;
};

TEST_F(ScoreBoardTest, ATimedSpriteIsLetGoAfterItsLifetime)
{
    bool alone = false;
    bool shared = false;
    // Nothing else holds this sprite, so its release at the end of the lifetime must delete it.
    KillSpriteAfter(new WatchedSprite(&alone), 2100);
    velk::CSmartPtr<velk::CSprite> keeper = new WatchedSprite(&shared);
    KillSpriteAfter(keeper, 2100);

    velk::RunFakeThreads(0);
    clock.Advance(2099);
    velk::RunFakeThreads(0);
    EXPECT_FALSE(alone);
    clock.Advance(1);
    velk::RunFakeThreads(0);  // kills itself
    velk::RunFakeThreads(0);  // deleted by the walk
    EXPECT_TRUE(alone);
    // Another holder keeps the sprite.
    EXPECT_FALSE(shared);
    // Dropping the last reference deletes the sprite at once, with no further thread run.
    keeper = nullptr;
    EXPECT_TRUE(shared);
}

}  // namespace
}  // namespace murrak
