#include "velk/gfx/animation/animationupdator.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "animation_test_helpers.h"

namespace {

using velk::CAnimatedSprite;
using velk::CAnimation;
using velk::CAnimationUpdator;
using velk::CFrameSound;
using velk::testing::StubAudioTask;

class AnimationUpdatorTest : public velk::testing::AnimationTest
{
protected:
    void TearDown() override
    {
        for (auto& sprite : sprites)
            sprite.reset();
        AnimationTest::TearDown();
    }

    // Sprite i plays an animation of a cell of length ms, then, with a
    // sound, a sound frame.
    CAnimatedSprite* Add(int i, unsigned length, bool withSound)
    {
        sprites[i].reset(NewSheetSprite());
        auto* animation = new CAnimation("a");
        animation->AddFrame(Cell(i, length));
        if (withSound)
            animation->AddFrame(new CFrameSound("s.wav"));
        sprites[i]->AddAnimation(animation);
        sprites[i]->PlayAnimation("a");
        return sprites[i].get();
    }

    std::vector<const CAnimatedSprite*> Listed() const
    {
        const auto& listed = CAnimationUpdator::GetSingletonPtr()->GetSprites();
        return std::vector<const CAnimatedSprite*>(listed.begin(), listed.end());
    }

    std::unique_ptr<CAnimatedSprite> sprites[3];
};

TEST_F(AnimationUpdatorTest, SpritesAreListedByNextUpdateTimeTiesInArrivalOrder)
{
    CAnimatedSprite* slow = Add(0, 300, false);
    CAnimatedSprite* fast = Add(1, 100, false);
    CAnimatedSprite* tie = Add(2, 100, false);
    EXPECT_EQ(Listed(), (std::vector<const CAnimatedSprite*>{fast, tie, slow}));
    slow->Play();  // again: taken out and put back by its time
    EXPECT_EQ(Listed().size(), 3u);
    RunTo(100);  // both fast ones due 200 now
    EXPECT_EQ(Listed(), (std::vector<const CAnimatedSprite*>{fast, tie, slow}));
    RunTo(300);
    EXPECT_EQ(Listed(), (std::vector<const CAnimatedSprite*>{fast, tie, slow}));
    EXPECT_EQ(slow->GetNextUpdateTime(), 600u);
}

// The audio task deletes a sprite when it is asked to play: the sprite whose
// sound frame asks, or another one that is due in the same pass.
TEST_F(AnimationUpdatorTest, SpritesDeletedFromTheirOwnStepLeaveTheWalkSafely)
{
    for (int victim : {0, 1}) {
        SCOPED_TRACE(victim);
        Add(0, 100, true);
        Add(1, 100, false);
        RunTo(1000 * victim + 1000);  // both step, sprite 0 onto its sound
        StubAudioTask::OnStatement() = [this, victim] { sprites[victim].reset(); };
        RunTo(1000 * victim + 1100);  // sprite 0 plays: deleted
        EXPECT_EQ(StubAudioTask::Statements().size(), 1u);
        EXPECT_EQ(sprites[victim], nullptr);
        EXPECT_EQ(Listed().size(), 1u);
        StubAudioTask::OnStatement() = nullptr;
        StubAudioTask::Statements().clear();
        RunTo(1000 * victim + 1200);
        sprites[1 - victim].reset();
    }
}

TEST_F(AnimationUpdatorTest, ReplayingTheSteppedSpriteKeepsTheWalkValid)
{
    CAnimatedSprite* singer = Add(0, 100, true);
    Add(1, 100, false);
    RunTo(100);
    StubAudioTask::OnStatement() = [singer] { singer->Play(); };
    RunTo(110);
    EXPECT_EQ(StubAudioTask::Statements().size(), 1u);
    EXPECT_EQ(Listed().size(), 2u);
    StubAudioTask::OnStatement() = nullptr;
    RunTo(210);
    EXPECT_EQ(ShownCell(*singer), 0);
}

}  // namespace
