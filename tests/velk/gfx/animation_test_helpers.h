// Shared pieces of the animation tests: the portable screen step on a fake
// clock (so the animation updator gets its time the way the screen task
// hands it over), an animated sprite over a sheet of three 10 x 10 cells,
// and a stand-in for the audio task that notes the statements sent to the
// namespace "Audio".
#ifndef VELK_TESTS_GFX_ANIMATION_TEST_HELPERS_H
#define VELK_TESTS_GFX_ANIMATION_TEST_HELPERS_H

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sprite_test_helpers.h"
#include "support/fake_clock.h"
#include "support/screen_fixture.h"
#include "velk/console/consoleargs.h"
#include "velk/gfx/animation/animatedsprite.h"
#include "velk/gfx/animation/animation.h"
#include "velk/gfx/animation/animationupdator.h"
#include "velk/gfx/animation/framerect.h"
#include "velk/gfx/animation/framesound.h"
#include "velk/gfx/sprite/screenlayer.h"
#include "velk/gfx/task/taskgfx.h"
#include "velk/tasks/task.h"
#include "velk/tasks/taskfactory.h"
#include "velk/utils/timer/globalapptimer.h"

namespace velk::testing {

// Started once per process under the name "Audio"; its Init fails, so it
// stays parked (never updated) while its namespace still takes statements.
class StubAudioTask : public CTask
{
public:
    bool Init(const CConsoleArgs&) override { return false; }
    void Update() override {}
    bool ExecuteCommand(const std::string& statement) override
    {
        Statements().push_back(GetName() + "::" + statement);
        if (OnStatement())
            OnStatement()();
        return true;
    }

    // What reached the namespace, as "Audio::statement".
    static std::vector<std::string>& Statements()
    {
        static std::vector<std::string> statements;
        return statements;
    }
    // Run after each statement (tests that delete sprites from a sound).
    static std::function<void()>& OnStatement()
    {
        static std::function<void()> hook;
        return hook;
    }
    static void Install()
    {
        static const bool started = [] {
            CTaskFactory* factory = CTaskFactory::GetSingletonPtr();
            factory->GetPlugFactory().RegisterMaker<StubAudioTask>("test_audio");
            return factory->StartTask("test_audio", "Audio", 100, CConsoleArgs());
        }();
        (void)started;
        Statements().clear();
        OnStatement() = nullptr;
    }
};

// The screen step on a fake clock that starts at animation time 0.
class AnimationTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        CGlobalAppTimer::GetSingletonPtr();  // made on the fake clock
        task = std::make_unique<CTaskGfx>();
        ASSERT_TRUE(task->Init());
        task->Update();  // the updator's time is 0
        StubAudioTask::Install();
    }
    void TearDown() override
    {
        StubAudioTask::OnStatement() = nullptr;
        task->Exit();
        task.reset();
        CGlobalAppTimer::Delete();
        ScreenTest::TearDown();
    }

    // One screen step at animation time ms.
    void RunTo(std::uint32_t ms)
    {
        clock.Set(kStart + ms);
        task->Update();
    }

    // A sprite over a 30 x 10 sheet, in the screen layer (the caller owns it).
    static CAnimatedSprite* NewSheetSprite()
    {
        auto* sprite = new CAnimatedSprite(SolidImage(30, 10, CColor(0, 200, 0, 255)));
        sprite->SetParent(CScreenLayer::GetSingletonPtr());
        return sprite;
    }
    // Cell i of the sheet, shown for length ms.
    static CFrameRect* Cell(int i, unsigned length = 100)
    {
        return new CFrameRect(CRect<int>(10 * i, 0, 10, 10), length);
    }
    // Which cell the sprite shows: -1 for the whole sheet.
    static int ShownCell(const CSprite& sprite)
    {
        const CRect<int> shown = sprite.GetSourceRect();
        return shown.w == 10 ? shown.x / 10 : -1;
    }
    static bool IsListed(const CAnimatedSprite* sprite)
    {
        for (const CAnimatedSprite* listed : CAnimationUpdator::GetSingletonPtr()->GetSprites())
            if (listed == sprite)
                return true;
        return false;
    }

    static constexpr std::uint32_t kStart = 1000;
    ScopedFakeClock clock{kStart};
    std::unique_ptr<CTaskGfx> task;
};

}  // namespace velk::testing

#endif
