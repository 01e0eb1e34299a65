/*
 * Drives animated sprites through screen steps on a fake clock and checks at which millisecond
 * which cell, sound statement or due time appears. Tests build a sprite over a sheet of three
 * cells, give it an animation made of frames, start it, and then move time on with RunTo. What is
 * shown is read back from the source rectangle, and sounds from the statements that reached the
 * stub task. A sprite changes in a step and not between steps, so the times seen depend on how
 * finely a test steps.
 */
#include "velk/gfx/animation/animatedsprite.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "animation_test_helpers.h"
#include "support/log_recorder.h"

namespace {

using velk::CAnimatedSprite;
using velk::CAnimation;
using velk::CFrameSound;
using velk::CRect;
using velk::testing::StubAudioTask;

class AnimatedSpriteTest : public velk::testing::AnimationTest
{
protected:
    void TearDown() override
    {
        // The sprite goes first, while the screen task that the base class takes down is still
        // running.
        sprite.reset();
        AnimationTest::TearDown();
    }

    // The sprite with an animation "walk" of cells 0, 1, 2, each 100 ms.
    void MakeWalker(bool loop)
    {
        sprite.reset(NewSheetSprite());
        auto* walk = new CAnimation("walk", loop);
        for (int i = 0; i < 3; ++i)
            walk->AddFrame(Cell(i));
        sprite->AddAnimation(walk);
    }

    // The cell shown after each 10 ms step up to end, noted when it changes,
    // as "time:cell".
    std::vector<std::string> Changes(std::uint32_t from, std::uint32_t end)
    {
        std::vector<std::string> changes;
        // Taken before the first step, so the list holds changes and not the starting state. A new
        // sprite shows the whole sheet, -1, and therefore its cell 0 counts as a change.
        int shown = ShownCell(*sprite);
        for (std::uint32_t ms = from; ms <= end; ms += 10) {
            RunTo(ms);
            if (ShownCell(*sprite) != shown) {
                shown = ShownCell(*sprite);
                changes.push_back(std::to_string(ms) + ":" + std::to_string(shown));
            }
        }
        return changes;
    }

    std::unique_ptr<CAnimatedSprite> sprite;
};

TEST_F(AnimatedSpriteTest, LoopingAnimationChangesCellEveryFrameLength)
{
    MakeWalker(true);
    sprite->PlayAnimation("walk");
    // The whole sheet stays visible for the first 100 ms; then the cells follow at 100 ms each,
    // and at 400 the animation wraps from cell 2 to cell 0.
    EXPECT_EQ(Changes(10, 700), (std::vector<std::string>{"100:0", "200:1", "300:2", "400:0",
                                                          "500:1", "600:2", "700:0"}));
    EXPECT_TRUE(sprite->IsPlaying());
    EXPECT_TRUE(IsListed(sprite.get()));
}

TEST_F(AnimatedSpriteTest, NonLoopingAnimationStopsOnItsLastCellAndLeavesTheUpdator)
{
    MakeWalker(false);
    RunTo(140);
    sprite->StartAnimation("walk");
    // A start later than the first due time applies cell 0 at once.
    EXPECT_EQ(Changes(150, 800), (std::vector<std::string>{"150:0", "250:1", "350:2"}));
    EXPECT_FALSE(sprite->IsPlaying());
    EXPECT_FALSE(IsListed(sprite.get()));
    EXPECT_EQ(sprite->GetSpriteType(), 4);

    // Asking for it again while it stands restarts it from cell 0.
    sprite->PlayAnimation("walk");
    // Cell 2 of the first run was still showing, so the return to cell 0 is listed. The sprite's
    // due time has long passed, hence the change in the very next step.
    EXPECT_EQ(Changes(810, 1100), (std::vector<std::string>{"810:0", "910:1", "1010:2"}));
}

TEST_F(AnimatedSpriteTest, PlayingTheCurrentNameChangesNothingAnUnknownNameRestarts)
{
    MakeWalker(true);
    sprite->PlayAnimation("walk");
    Changes(10, 250);
    ASSERT_EQ(ShownCell(*sprite), 1);
    // Remembered rather than written as a number, because what matters is that the repeated
    // request leaves the position alone.
    const unsigned frame = sprite->GetCurrentFrame();
    sprite->PlayAnimation("walk");
    EXPECT_EQ(sprite->GetCurrentFrame(), frame);
    // Cell 1 came at 200, so cell 2 is due at 300; a restart at 250 would have moved that.
    EXPECT_EQ(Changes(260, 300), std::vector<std::string>{"300:2"});

    sprite->PlayAnimation("run");  // no such animation: "walk" from cell 0
    EXPECT_EQ(sprite->GetCurrentAnimation()->GetName(), "walk");
    EXPECT_EQ(sprite->GetCurrentFrame(), 0u);
    // The restart at 300 gives the old cell another 100 ms, so cell 0 comes at 400.
    EXPECT_EQ(Changes(310, 510), (std::vector<std::string>{"400:0", "500:1"}));
}

TEST_F(AnimatedSpriteTest, SizeAndRotationChangeNothing)
{
    MakeWalker(true);
    const CRect<int> before = sprite->GetRect();
    sprite->SetSize(60, 60);
    sprite->SetRotation(45.0f);
    EXPECT_EQ(sprite->GetRect(), before);
    EXPECT_EQ(sprite->GetImage(), sprite->GetBaseImage());
}

TEST_F(AnimatedSpriteTest, SoundFrameSendsItsLineAtTheNextPass)
{
    sprite.reset(NewSheetSprite());
    auto* walk = new CAnimation("walk");
    walk->AddFrame(Cell(0));
    walk->AddFrame(new CFrameSound("data/sfx/step.wav"));
    walk->AddFrame(Cell(1));
    sprite->AddAnimation(walk);
    sprite->PlayAnimation("walk");

    RunTo(100);  // cell 0; the sound frame is due at once
    EXPECT_TRUE(StubAudioTask::Statements().empty());
    RunTo(110);
    // The statement arrives without the closing ";" of the line that MakePlayEffectLine builds,
    // because that sign ends a statement in the console.
    EXPECT_EQ(StubAudioTask::Statements(),
              std::vector<std::string>{"Audio::PlayEffect( \"data/sfx/step.wav\" )"});
    EXPECT_EQ(ShownCell(*sprite), 0);
    // The sound went out at 110, and cell 1 follows 100 ms after that. The sound frame did not
    // touch the picture, so cell 0 stayed until now.
    RunTo(210);
    EXPECT_EQ(ShownCell(*sprite), 1);
    EXPECT_EQ(StubAudioTask::Statements().size(), 1u);
}

TEST_F(AnimatedSpriteTest, RectOverSoundShowsAndPlaysInOneUpdate)
{
    sprite.reset(NewSheetSprite());
    auto* walk = new CAnimation("walk");
    walk->AddFrame(Cell(0));
    // The 500 ms do not take effect: with a sound wrapped inside, the timing is that of the sound.
    // The cell appears at 110 and the next one at 210, not at 610.
    velk::CFrameRect* stepping = Cell(2, 500);
    stepping->SetWrapped(new CFrameSound("b.wav"));
    walk->AddFrame(stepping);
    walk->AddFrame(Cell(1));
    sprite->AddAnimation(walk);
    sprite->PlayAnimation("walk");

    RunTo(100);
    RunTo(110);  // the wrapped sound's timing: due at once, done at once
    EXPECT_EQ(ShownCell(*sprite), 2);
    EXPECT_EQ(StubAudioTask::Statements(),
              std::vector<std::string>{"Audio::PlayEffect( \"b.wav\" )"});
    RunTo(210);
    EXPECT_EQ(ShownCell(*sprite), 1);
}

TEST_F(AnimatedSpriteTest, SoundLineIsTheQuotedFileBetweenBlanks)
{
    EXPECT_EQ(CFrameSound::MakePlayEffectLine("a.wav"), "Audio::PlayEffect( \"a.wav\" );");
    CFrameSound silent;
    // Without a file name the frame reports itself done and sends nothing; the null sprite shows
    // that it does not need one for this.
    EXPECT_TRUE(silent.Apply(nullptr, 0));
    EXPECT_TRUE(StubAudioTask::Statements().empty());
}

// A name that could close the quotes of the console line is refused.
TEST_F(AnimatedSpriteTest, UnsafeSoundFileNamesAreRefused)
{
    // Each name holds a quote, a semicolon or a line break, signs that have a meaning of their own
    // in console text.
    const std::string names[] = {"a\".wav", "a.wav\"; quit; \"", "a;b.wav", "a\nquit",
                                 "a\rquit"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // Made before the frame and anew for each name, so it catches a line from the constructor
        // as well as from Apply, and one line per name is the exact count.
        velk::testing::LogRecorder log;
        CFrameSound frame(name);
        // A refused name gives true just like a frame that played, so the error line is the sign
        // of the refusal.
        EXPECT_TRUE(frame.Apply(nullptr, 0));
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].first.rfind("[ERROR] ", 0), 0u);
        EXPECT_EQ(frame.GetSoundFile(), name);  // kept for writing back
    }
    EXPECT_TRUE(StubAudioTask::Statements().empty());
    EXPECT_TRUE(CFrameSound::IsSafeSoundFile("data/sfx/a b-c.wav"));
}

TEST_F(AnimatedSpriteTest, AnimationWithoutFramesIsNeverDue)
{
    sprite.reset(NewSheetSprite());
    sprite->AddAnimation(new CAnimation("empty"));
    sprite->PlayAnimation("empty");
    EXPECT_EQ(sprite->GetNextUpdateTime(), CAnimation::kNever);
    RunTo(100000);
    EXPECT_TRUE(sprite->IsPlaying());
    EXPECT_EQ(ShownCell(*sprite), -1);
    // With no frame to apply, Update hands back the 7 it was given and does not move on to 100.
    EXPECT_EQ(CAnimation("none").Update(sprite.get(), 7, 100), 7u);
}

TEST_F(AnimatedSpriteTest, WithoutAnimationTheSpriteIsSteppedEveryMinimumUpdateTime)
{
    sprite.reset(NewSheetSprite());
    sprite->PlayAnimation("nothing");
    EXPECT_EQ(sprite->GetCurrentAnimation(), nullptr);
    EXPECT_EQ(sprite->GetNextUpdateTime(), 250u);
    RunTo(300);
    // The next due time counts from the step that was made, 300 + 250, and not from the missed due
    // time, which would give 500.
    EXPECT_EQ(sprite->GetNextUpdateTime(), 550u);
    RunTo(600);
    EXPECT_EQ(sprite->GetNextUpdateTime(), 850u);
}

// The multiplier is the pace of the sprite's clock against the updator's.
TEST_F(AnimatedSpriteTest, TimeMultiplierScalesThePace)
{
    struct Case
    {
        float multiplier;
        std::vector<std::string> changes;
    };
    // Doubling the pace halves the 100 ms of a cell to 50, and halving it stretches them to 200.
    // The first cell comes at 100 in both cases.
    const Case cases[] = {
        {2.0f, {"100:0", "150:1", "200:2", "250:0"}},
        {0.5f, {"100:0", "300:1", "500:2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.multiplier);
        MakeWalker(true);
        sprite->SetTimeMultiplier(c.multiplier);
        RunTo(90);
        sprite->PlayAnimation("walk");
        // Stops at the time of the last expected change: the list of four ends at 250 and the list
        // of three at 500.
        std::vector<std::string> changes = Changes(100, c.changes.size() == 4 ? 250 : 500);
        EXPECT_EQ(changes, c.changes);
    }
}

}  // namespace
