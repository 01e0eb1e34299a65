/*
 * Turns elapsed time into a progress from 0 to 1, hands it to a masker that changes a sprite, and
 * checks the values and the moment an animator leaves the updator's list. Most tests attach a
 * recording masker, move the clock with RunTo and compare the shared `values`; a few call Apply on
 * a masker directly. The numbers given to RunTo are points on one clock, not steps. An animator
 * goes when its run passes the end or its sprite is deleted, and after that its pointer may only
 * be compared, not followed.
 */
#include "velk/gfx/animation/externalanimator.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "animation_test_helpers.h"
#include "support/log_recorder.h"
#include "velk/gfx/animation/spritemasker.h"

namespace {

using velk::CExternalAnimator;
using velk::CPoint;
using velk::CSprite;
using velk::IExternalAnimator;
using velk::ISpriteMasker;

// Notes every value it is handed.
class RecordingMasker : public ISpriteMasker
{
public:
    // The vector has to outlive the masker, which lives as long as its animator does.
    RecordingMasker(CSprite* sprite, std::vector<float>* values)
        : ISpriteMasker(sprite), mValues(values)
    {
    }
    void Apply(float value) override { mValues->push_back(value); }

private:
    std::vector<float>* mValues;  // not owned
};

class ExternalAnimatorTest : public velk::testing::AnimationTest
{
protected:
    void TearDown() override
    {
        // Deleting the sprites takes along animators that are still running, while `values` and
        // the updator they use are still there.
        sprite.reset();
        other.reset();
        AnimationTest::TearDown();
    }

    // An animator over duration ms from the updator's time, noting its
    // values in `values`.
    CExternalAnimator* Record(std::uint32_t duration, const std::string& expression = "",
                              bool clamp = false, CSprite* on = nullptr)
    {
        // The animator is listed from its construction on, so the returned pointer is for
        // observing and need not be deleted by the test.
        return new CExternalAnimator(new RecordingMasker(on != nullptr ? on : sprite.get(), &values),
                                     duration, expression, clamp);
    }

    // Compares addresses without following them, so it may be asked about an animator that is
    // already gone.
    static bool IsListed(const IExternalAnimator* animator)
    {
        for (const IExternalAnimator* listed :
             velk::CAnimationUpdator::GetSingletonPtr()->GetExternalAnimators())
            if (listed == animator)
                return true;
        return false;
    }

    std::unique_ptr<CSprite> sprite = std::make_unique<CSprite>();
    std::unique_ptr<CSprite> other = std::make_unique<CSprite>();
    // Declared last and so destroyed first, which is one more reason for TearDown to delete the
    // sprites explicitly.
    std::vector<float> values;
};

TEST_F(ExternalAnimatorTest, RunsFromZeroToOneAndIsDeletedAfterPassingIt)
{
    CExternalAnimator* animator = Record(1000);
    for (std::uint32_t ms : {0u, 500u, 1000u})
        RunTo(ms);
    // At exactly 1000 the progress is 1 but not past it, so the animator stays for one more
    // update.
    EXPECT_TRUE(IsListed(animator));
    RunTo(1016);
    EXPECT_FALSE(IsListed(animator));
    // The second 1.0 comes from the update at 1016: the overshoot is cut to 1 and applied once
    // before the animator goes.
    EXPECT_EQ(values, (std::vector<float>{0.0f, 0.5f, 1.0f, 1.0f}));
}

// 500 ms before the pause and 500 ms after resuming at 800 put the end at 1300 instead of 1000.
// The update at 800 hands over no value at all.
TEST_F(ExternalAnimatorTest, PausedTimeDoesNotCount)
{
    CExternalAnimator* animator = Record(1000);
    RunTo(500);
    animator->Pause();
    RunTo(800);
    animator->Resume();
    RunTo(1300);
    EXPECT_TRUE(IsListed(animator));
    RunTo(1301);
    EXPECT_FALSE(IsListed(animator));
    EXPECT_EQ(values, (std::vector<float>{0.5f, 1.0f, 1.0f}));
}

TEST_F(ExternalAnimatorTest, SpeedScalesTheRestOfTheRun)
{
    CExternalAnimator* animator = Record(1000);
    RunTo(500);
    // Doubling the speed halves the duration but keeps the progress at 0.5, as the second update
    // at 500 shows. The remaining half then takes 250 ms, so 625 gives 0.75 and 750 gives 1.
    animator->SetSpeed(2.0f);
    EXPECT_EQ(animator->GetDuration(), 500u);
    RunTo(500);
    RunTo(625);
    RunTo(750);
    EXPECT_TRUE(IsListed(animator));
    EXPECT_EQ(values, (std::vector<float>{0.5f, 0.5f, 0.75f, 1.0f}));

    RunTo(751);
    EXPECT_FALSE(IsListed(animator));

    // Back to speed 1 three quarters through: the normal pace from there.
    values.clear();
    CExternalAnimator* second = Record(1000);  // from 751
    RunTo(1251);
    second->SetSpeed(2.0f);
    RunTo(1376);
    // From 1251 the 125 ms at double speed added a quarter, giving 0.75. The last quarter takes
    // 250 ms at normal speed, so the end is at 1376 + 250 = 1626.
    second->SetSpeed(1.0f);
    EXPECT_EQ(second->GetDuration(), 1000u);
    RunTo(1626);
    RunTo(1627);
    EXPECT_FALSE(IsListed(second));
    EXPECT_EQ(values, (std::vector<float>{0.5f, 0.75f, 1.0f, 1.0f}));
}

TEST_F(ExternalAnimatorTest, SpeedThatIsNotPositiveIsRefused)
{
    CExternalAnimator* animator = Record(1000);
    RunTo(500);
    // NaN is listed because it compares false with everything, so a plain test for speed <= 0
    // would let it through.
    for (float speed : {0.0f, -2.0f, std::nanf("")}) {
        velk::testing::LogRecorder log;
        animator->SetSpeed(speed);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].first.rfind("[ERROR] ", 0), 0u);
    }
    EXPECT_EQ(animator->GetDuration(), 1000u);
    // 750 of 1000 ms gives 0.75, so the refused speeds changed neither the pace nor the progress.
    RunTo(750);
    EXPECT_EQ(values.back(), 0.75f);
}

// Without a duration there is no progress to compute: nothing is applied and the end is never
// reached, so the animator stays until someone deletes it.
TEST_F(ExternalAnimatorTest, ZeroDurationNeverProgresses)
{
    CExternalAnimator* animator = Record(0);
    RunTo(100);
    RunTo(100000);
    EXPECT_TRUE(IsListed(animator));
    EXPECT_TRUE(values.empty());
    delete animator;  // whoever deletes it takes it out
    EXPECT_FALSE(IsListed(animator));
}

TEST_F(ExternalAnimatorTest, ExpressionReshapesTheProgress)
{
    struct Case
    {
        const char* expression;
        bool clamp;
        // The clamp acts on the expression's result: at t = 0.5 the sine gives about 2, which is
        // recorded as 1 with the clamp and as 2 without it.
        std::vector<float> atZeroHalfOne;
    };
    const Case cases[] = {
        {"", false, {0.0f, 0.5f, 1.0f}},
        {"sin(t*3.14)*2", true, {0.0f, 1.0f, 0.00318f}},
        {"sin(t*3.14)*2", false, {0.0f, 2.0f, 0.00318f}},
        {"t*t", false, {0.0f, 0.25f, 1.0f}},
        // Names holding the letter t stay names.
        {"sqrt(t)", false, {0.0f, 0.70711f, 1.0f}},
        {"tan(t)", false, {0.0f, 0.54630f, 1.55741f}},
    };
    std::uint32_t start = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        values.clear();
        Record(1000, c.expression, c.clamp);
        for (std::uint32_t ms : {0u, 500u, 1000u})
            RunTo(start + ms);
        // Moves start to where the clock now stands, so the next case's animator begins there.
        // This also adds the fourth value, which is counted but not compared.
        RunTo(start += 2000);  // finishes and goes
        ASSERT_EQ(values.size(), 4u);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(values[i], c.atZeroHalfOne[i], 1e-4) << i;
    }
}

TEST_F(ExternalAnimatorTest, SubstitutionUsesFixedNotationOnWholeWords)
{
    struct Case
    {
        const char* expression;
        float t;
        const char* substituted;
    };
    // Letters, digits and underscores join a t to a word, so "t_t+at+t2" stays as it is, while
    // brackets and operators leave it standing alone. In default notation 0.00001 would be printed
    // as 1e-05.
    const Case cases[] = {
        {"t", 0.5f, "0.500000"},
        {"t*100000", 0.00001f, "0.000010*100000"},
        {"sqrt(t)+tan(t)", 0.25f, "sqrt(0.250000)+tan(0.250000)"},
        {"t_t+at+t2", 1.0f, "t_t+at+t2"},
        {"(t)^2", 1.0f, "(1.000000)^2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CExternalAnimator::SubstituteT(c.expression, c.t), c.substituted);

    // A small t in fixed notation still reads as a number.
    velk::CCalculator<float> calculator;
    EXPECT_NEAR(calculator.Calculate(CExternalAnimator::SubstituteT("t*100000", 0.00001f)), 1.0f,
                1e-4);
}

TEST_F(ExternalAnimatorTest, MoveToTruncatesTowardZero)
{
    // At 0.333 the y offset is -16.65 and becomes -16; rounding down would give -17.
    const std::pair<float, CPoint<int>> cases[] = {
        {0.5f, CPoint<int>(50, -25)},
        {0.333f, CPoint<int>(33, -16)},
        {1.0f, CPoint<int>(100, -50)},
        {0.0f, CPoint<int>(0, 0)},
    };
    for (const auto& c : cases) {
        // Set before the updator is made, so each case moves from the origin and not from where
        // the last one ended.
        sprite->SetPosition(0, 0);
        velk::CSpriteMoveToUpdator move(sprite.get(), CPoint<int>(100, -50));
        move.Apply(c.first);
        EXPECT_EQ(CPoint<int>(sprite->GetX(), sprite->GetY()), c.second) << c.first;
    }
}

TEST_F(ExternalAnimatorTest, AlphaChangesOnEveryEveryThUpdate)
{
    auto owned = std::make_unique<CSprite>(velk::testing::SolidImage(4, 4, velk::CColor(0, 0, 0, 255)));
    owned->SetAlpha(55);
    // With 2 as the last argument the first and third calls change nothing. The second gives 55 +
    // 200 * 0.5 = 155, the fourth 55 + 200 = 255.
    velk::CSpriteSetAlphaUpdator fade(owned.get(), 255, 2);
    std::vector<int> alphas;
    for (float v : {0.25f, 0.5f, 0.75f, 1.0f}) {
        fade.Apply(v);
        alphas.push_back(owned->GetAlpha());
    }
    EXPECT_EQ(alphas, (std::vector<int>{55, 155, 155, 255}));

    // 8-bit arithmetic: the step's low byte is added modulo 256.
    owned->SetAlpha(200);
    velk::CSpriteSetAlphaUpdator down(owned.get(), 0, 1);
    // The step is -200 * 0.5 = -100, whose low byte is 156; 200 + 156 = 356 wraps to 100.
    down.Apply(0.5f);
    EXPECT_EQ(owned->GetAlpha(), 100);
}

TEST_F(ExternalAnimatorTest, DeletingASpriteDeletesItsAnimatorsOnly)
{
    CExternalAnimator* first = Record(1000);
    CExternalAnimator* second = Record(2000);
    CExternalAnimator* others = Record(1000, "", false, other.get());
    sprite.reset();
    EXPECT_FALSE(IsListed(first));
    EXPECT_FALSE(IsListed(second));
    EXPECT_TRUE(IsListed(others));
    RunTo(500);
    // All three animators write to the same vector, so a single value shows that the two deleted
    // ones were not applied.
    EXPECT_EQ(values, std::vector<float>{0.5f});
}

// Moves its sprite, and deletes a sprite (maybe its own) on its first apply.
class DeletingMasker : public ISpriteMasker
{
public:
    // Takes the owning pointer, not the sprite, so the owner becomes null and a later Apply resets
    // nothing.
    DeletingMasker(CSprite* sprite, std::unique_ptr<CSprite>* victim)
        : ISpriteMasker(sprite), mVictim(victim)
    {
    }
    void Apply(float value) override
    {
        // The sprite is moved first, because it may be the very one deleted on the next line.
        mSprite->SetX(int(value * 100));
        mVictim->reset();  // this masker may be gone from here on
    }

private:
    std::unique_ptr<CSprite>* mVictim;  // not owned
};

TEST_F(ExternalAnimatorTest, SpritesDeletedDuringTheWalkTakeTheirAnimatorsSafely)
{
    auto third = std::make_unique<CSprite>();
    // The first animator deletes the sprite of the second; the third runs on.
    new CExternalAnimator(new DeletingMasker(sprite.get(), &other), 1000);
    CExternalAnimator* doomed = Record(1000, "", false, other.get());
    CExternalAnimator* survivor = Record(1000, "", false, third.get());
    RunTo(500);
    EXPECT_FALSE(IsListed(doomed));
    // Only the survivor recorded a value: the doomed animator was deleted before its turn in the
    // same walk.
    EXPECT_EQ(values, std::vector<float>{0.5f});
    EXPECT_EQ(sprite->GetX(), 50);

    // An animator that deletes its own sprite ends the walk of that frame.
    new CExternalAnimator(new DeletingMasker(third.get(), &third), 1000);
    // The survivor sits on the same third sprite, so it goes together with the animator that
    // deletes it.
    RunTo(600);
    EXPECT_FALSE(IsListed(survivor));
    EXPECT_EQ(third, nullptr);
    // The first animator is still running after both deletions and moves its sprite to 70 at
    // progress 0.7.
    RunTo(700);
    EXPECT_EQ(sprite->GetX(), 70);
}

}  // namespace
