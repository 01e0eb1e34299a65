// The game rules driven through their reports and through a physics world
// stepped in fixed 15 ms steps, on a fake clock, with the sound requests
// caught by a stand-in "Audio" task.
#include "game/rules/murrakgame.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/bridge/gfxfactory.h"
#include "game/bridge/murrakgfxfactory.h"
#include "game/bridge/screentransform.h"
#include "game/game_data.h"
#include "game/physics/physicsholder.h"
#include "game/physics/physicsworld.h"
#include "game/rules/playsound.h"
#include "game/rules/rulesprocessstate.h"
#include "support/fake_clock.h"
#include "support/log_capture.h"
#include "velk/console/consoleargs.h"
#include "velk/gfx/animation/animationupdator.h"
#include "velk/gfx/textsprite/textsprite.h"
#include "velk/tasks/fakethread.h"
#include "velk/tasks/taskfactory.h"
#include "velk/utils/timer/globalapptimer.h"

namespace murrak {
namespace {

// Stands in for the audio task: keeps the statements sent to it.
class SoundCatcher : public velk::CTask
{
public:
    void Update() override {}
    bool ExecuteCommand(const std::string& statement) override
    {
        Statements().push_back(statement);
        return true;
    }
    static std::vector<std::string>& Statements()
    {
        static std::vector<std::string> statements;
        return statements;
    }
};

const velk::CTaskTypeRegistration<SoundCatcher> gSoundCatcherType("murrak_test_sounds");

// The files of the sounds requested so far.
std::vector<std::string> Sounds()
{
    std::vector<std::string> files;
    for (const std::string& statement : SoundCatcher::Statements()) {
        const auto open = statement.find('"');
        const auto close = statement.rfind('"');
        files.push_back(open < close ? statement.substr(open + 1, close - open - 1) : statement);
    }
    return files;
}

class RulesTest : public testing::GameDataTest
{
protected:
    void SetUp() override
    {
        GameDataTest::SetUp();
        static const bool audioStarted = velk::CTaskFactory::GetSingletonPtr()->StartTask(
            "murrak_test_sounds", "Audio", 10, velk::CConsoleArgs());
        ASSERT_TRUE(audioStarted);
        SoundCatcher::Statements().clear();
        velk::CGlobalAppTimer::GetSingletonPtr()->Resume();
        ResetPhysicsProcessState();
        ResetRulesProcessState();
        SetScreenTransform({400.0f, 300.0f}, {6.0f, 6.0f});
        WriteNumbersFont();
        for (const char* sign : {"data/gfx/b_grilled_kitten.xml", "data/gfx/b_long_shot.xml",
                                 "data/gfx/b_wall_bounce.xml", "data/gfx/b_one_touch.xml",
                                 "data/gfx/b_expert_spinner.xml", "data/gfx/b_master_spinner.xml",
                                 "data/gfx/b_guru_spinner.xml", "data/gfx/oven.xml",
                                 "data/gfx/kitten_lose_hair.xml", "data/gfx/kitten_hit_big.xml",
                                 "data/gfx/kitten_hit_small.xml", "data/gfx/hellfire.xml",
                                 "data/gfx/oven_burning.xml"})
            WriteSpriteFile(sign, 100, 40);
        physics = std::make_unique<CPhysicsHolder>();
        game = std::make_unique<CMurrakGame>();
        factory.SetGame(game.get());
        physics->SetBridgeFactory(&factory);
        game->SetOwner(physics.get());
        physics->GetWorld()->Reset(11u);
    }

    void TearDown() override
    {
        // Lets every timed sprite go before the screen does.
        clock.Advance(10000);
        for (int walk = 0; walk < 3; ++walk)
            velk::RunFakeThreads(0);
        physics.reset();
        game.reset();
        GameDataTest::TearDown();
    }

    // Ticks every 100 ms of the game clock until a kitten is spawned (at
    // most two seconds); its index, or -1.
    int TickUntilSpawn()
    {
        const int before = physics->GetWorld()->GetBodyCount();
        for (int tick = 0; tick < 20; ++tick) {
            clock.Advance(100);
            game->Tick();
            if (physics->GetWorld()->GetBodyCount() > before)
                return physics->GetWorld()->GetBodyCount() - 1;
        }
        return -1;
    }

    static const RulesProcessState& State() { return GetRulesProcessState(); }

    static std::vector<std::string> PopupTexts()
    {
        std::vector<std::string> texts;
        for (velk::CSprite* sprite : SpritesNamed(""))
            if (sprite->GetZ() == 20)
                texts.push_back(dynamic_cast<velk::CTextSprite*>(sprite)->GetText());
        return texts;
    }

    static void Animate(std::uint32_t ms)
    {
        velk::CAnimationUpdator* updator = velk::CAnimationUpdator::GetSingletonPtr();
        updator->Update(updator->GetTime() + ms);
    }

    velk::testing::ScopedFakeClock clock;
    CMurrakGfxFactory factory;
    std::unique_ptr<CPhysicsHolder> physics;
    std::unique_ptr<CMurrakGame> game;
};

TEST(HitPoints, GrowWithTheCubeOfTheImpulseBetweenFiveAndAThousand)
{
    struct Case
    {
        float strength;
        int points;
    };
    // k = trunc(sqrt(strength) / 5); points = 10 * ((k / 2) * k * k / 100).
    const Case cases[] = {
        {3000.5f, 50},      // k 10
        {12656.25f, 530},   // k 22
        {18906.25f, 940},   // k 27
        {20306.25f, 1000},  // k 28
        {1e8f, 1000},       // k 2000
        {1e38f, 1000},
        {std::numeric_limits<float>::infinity(), 1000},
        {100.0f, 5},        // k 2: below the floor
    };
    for (const Case& test : cases)
        EXPECT_EQ(CMurrakGame::HitPoints(test.strength), test.points) << test.strength;
}

TEST_F(RulesTest, KittensEnterOneAtATimeAndTheTenthOutEndsTheGame)
{
    EXPECT_EQ(game->GetKittensLeftBoard().GetShownValue(), 10);
    clock.Advance(500);
    game->Tick();
    EXPECT_EQ(physics->GetWorld()->GetBodyCount(), 8);  // not before 600 ms
    int spawned = 0;
    for (int kitten = 0; kitten < 10; ++kitten) {
        const int index = TickUntilSpawn();
        ASSERT_EQ(index, 8) << kitten;
        ++spawned;
        EXPECT_EQ(State().kittensInPlay, 1);
        EXPECT_EQ(game->GetKittensLeftBoard().GetShownValue(), 9 - kitten);
        ASSERT_NE(game->GetKitten(index), nullptr);
        // No second kitten while one is in play.
        clock.Advance(1000);
        game->Tick();
        EXPECT_EQ(physics->GetWorld()->GetBodyCount(), 9);
        EXPECT_FALSE(game->IsGameOver());

        // Through the floor into the hellfire.
        Body& body = physics->GetWorld()->GetBody(index);
        body.position = {0.0f, 49.0f};
        body.velocity = {0.0f, 100.0f};
        physics->Step(15);
        EXPECT_EQ(physics->GetWorld()->GetBodyCount(), 8);
        EXPECT_EQ(game->GetKitten(index), nullptr);
        // The next one comes 600 ms after this one left.
        clock.Advance(500);
        game->Tick();
        EXPECT_EQ(physics->GetWorld()->GetBodyCount(), 8);
    }
    EXPECT_EQ(spawned, 10);
    EXPECT_TRUE(game->IsGameOver());
    EXPECT_EQ(TickUntilSpawn(), -1);

    // A new game starts over.
    game->Reset();
    EXPECT_FALSE(game->IsGameOver());
    EXPECT_EQ(game->GetKittensLeftBoard().GetShownValue(), 10);
    EXPECT_EQ(TickUntilSpawn(), 8);
}

TEST_F(RulesTest, HitsFromTheKittensSideScoreMultipliedByTheKittensInPlay)
{
    const int first = TickUntilSpawn();
    ASSERT_EQ(first, 8);
    game->SetKittenPosition(first, {10.0f, 5.0f});

    game->OnKittenHit(1, 3000.5f, {9.0f, 5.0f}, first, 3000.0f);  // the wall's side
    EXPECT_EQ(State().pendingTotal, 0);
    game->OnKittenHit(first, 3000.5f, {10.0f, 5.0f}, 1, 3000.0f);
    EXPECT_EQ(State().pendingTotal, 50);
    EXPECT_EQ(game->GetKitten(first)->damageBonus, 50);
    EXPECT_EQ(game->GetKitten(first)->accumulatedScore, 50);
    EXPECT_EQ(game->GetKitten(first)->touchers, (std::vector<int>{1, 1}));
    EXPECT_EQ(PopupTexts(), std::vector<std::string>{"+50\n"});
    // The effect is centred on the kitten's place.
    const std::vector<velk::CSprite*> effects = SpritesNamed("data/gfx/kitten_lose_hair.xml");
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0]->GetX(), 460 - 50);
    EXPECT_EQ(effects[0]->GetY(), 330 - 20);
    // Weak hits, kitten pairs and scene pairs score nothing.
    game->OnKittenHit(first, 3000.0f, {10.0f, 5.0f}, 1, 3000.0f);
    game->OnKittenHit(first, 9000.0f, {10.0f, 5.0f}, 9, 3000.0f);
    game->OnKittenHit(1, 9000.0f, {10.0f, 5.0f}, 2, 3000.0f);
    EXPECT_EQ(State().pendingTotal, 50);
    // A bald kitten shows a hit instead of lost hair.
    game->OnKittenHit(first, 3000.5f, {10.0f, 5.0f}, 1, -1.0f);
    EXPECT_EQ(State().pendingTotal, 100);
    EXPECT_EQ(SpritesNamed("data/gfx/kitten_hit_small.xml").size(), 1u);

    // With two kittens in play (one added by the rules, index 9) points double.
    game->SpawnKitten();
    const int second = physics->GetWorld()->GetBodyCount() - 1;
    game->OnKittenHit(second, 12656.25f, {0.0f, 0.0f}, 3, -1.0f);
    EXPECT_EQ(State().pendingTotal, 100 + 1060);
    EXPECT_EQ(game->GetKitten(second)->damageBonus, 1060);
    EXPECT_EQ(SpritesNamed("data/gfx/kitten_hit_big.xml").size(), 1u);
    // 50 doubled is not below 100: a big hit.
    game->OnKittenHit(second, 3000.5f, {0.0f, 0.0f}, 3, -1.0f);
    EXPECT_EQ(SpritesNamed("data/gfx/kitten_hit_big.xml").size(), 2u);
    // The pending board counts toward the total.
    EXPECT_EQ(game->GetPendingBoard().GetTargetValue(), State().pendingTotal);
}

TEST_F(RulesTest, APlayerTouchThisTickEarnsNoHitPointsButCounts)
{
    const int kitten = TickUntilSpawn();
    game->OnKittenHit(7, 20000.0f, {1.0f, 2.0f}, kitten, 3000.0f);
    game->OnKittenHit(kitten, 20000.0f, {3.0f, 4.0f}, 7, 3000.0f);
    game->OnKittenHit(kitten, 20000.0f, {3.0f, 4.0f}, 2, 3000.0f);
    const KittenRecord& record = *game->GetKitten(kitten);
    EXPECT_TRUE(record.touchedThisTick);
    EXPECT_EQ(record.touchPosition, (Vec2{3.0f, 4.0f}));
    EXPECT_EQ(record.touchers, (std::vector<int>{7, 7, 2}));
    EXPECT_EQ(record.lastToucher, 2);
    EXPECT_EQ(State().pendingTotal, 0);
    // The next tick clears the flag.
    game->Tick();
    EXPECT_FALSE(game->GetKitten(kitten)->touchedThisTick);
    game->OnKittenHit(kitten, 20000.0f, {3.0f, 4.0f}, 2, 3000.0f);
    EXPECT_EQ(State().pendingTotal, 1000);
}

TEST_F(RulesTest, HardHitsOnSceneBodiesAskForAHitSoundAtMostEvery350Ms)
{
    const int kitten = TickUntilSpawn();
    game->OnKittenHit(kitten, 5001.0f, {}, 7, 3000.0f);  // the player: no sound
    game->OnKittenHit(kitten, 5000.0f, {}, 1, 3000.0f);  // not hard enough
    EXPECT_TRUE(Sounds().empty());
    game->OnKittenHit(kitten, 5001.0f, {}, 1, 3000.0f);
    ASSERT_EQ(Sounds().size(), 1u);
    EXPECT_EQ(SoundCatcher::Statements()[0].rfind("PlayEffect( \"data/sfx/kitten_0", 0), 0u)
        << SoundCatcher::Statements()[0];
    const std::string file = Sounds()[0];
    EXPECT_EQ(file.size(), std::string("data/sfx/kitten_01.wav").size());
    EXPECT_GE(file[17], '1');
    EXPECT_LE(file[17], '5');
    clock.Advance(350);
    game->OnKittenHit(kitten, 9000.0f, {}, 1, 3000.0f);
    EXPECT_EQ(Sounds().size(), 1u);
    clock.Advance(1);
    game->OnKittenHit(1, 9000.0f, {}, kitten, 3000.0f);
    EXPECT_EQ(Sounds().size(), 2u);
}

TEST_F(RulesTest, EveryFifthSpinEarnsASpinnerBonus)
{
    struct Case
    {
        int lastToucher;
        std::uint32_t spacing;
        std::vector<int> bonusAfter;  // pending bonus after every fifth spin
        int countAfter;
    };
    const Case cases[] = {
        {1, 351, {750, 1500, 2250, 3000}, 0},
        {7, 251, {2000, 7000, 12000, 17000}, 20},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.lastToucher);
        game->Reset();
        const int kitten = TickUntilSpawn();
        ASSERT_GE(kitten, 8);
        KittenRecord& record = *game->GetKitten(kitten);
        record.lastToucher = test.lastToucher;
        record.lastHair = -100.0f;  // no hair points
        const int perSpin = test.lastToucher == 7 ? 10 : 5;
        int spinPoints = 0;
        int count = 0;
        for (int spin = 1; spin <= 20; ++spin) {
            clock.Advance(test.spacing);
            game->OnKittenSpin(kitten, {}, 11.0f, -100.0f);
            count = test.lastToucher == 7 ? spin : (spin - 1) % 5 + 1;
            spinPoints += count * perSpin;
            if (spin % 5 == 0) {
                EXPECT_EQ(game->GetKitten(kitten)->accumulatedScore,
                          spinPoints + test.bonusAfter[spin / 5 - 1])
                    << spin;
            }
        }
        EXPECT_EQ(game->GetKitten(kitten)->spinCount, test.countAfter);
        EXPECT_EQ(State().pendingTotal, game->GetKitten(kitten)->accumulatedScore);
        // Spins too close together, or too slow, do not count.
        game->OnKittenSpin(kitten, {}, 11.0f, -100.0f);
        clock.Advance(test.spacing);
        game->OnKittenSpin(kitten, {}, 10.0f, -100.0f);
        EXPECT_EQ(game->GetKitten(kitten)->spinCount, test.countAfter);
        // A pause of more than 750 ms ends the run.
        clock.Advance(751);
        game->OnKittenSpin(kitten, {}, 1.0f, -100.0f);
        EXPECT_EQ(game->GetKitten(kitten)->spinCount, 0);
        physics->GetWorld()->Reset(11u);
    }
    EXPECT_FALSE(SpritesNamed("data/gfx/b_expert_spinner.xml").empty());
    EXPECT_FALSE(SpritesNamed("data/gfx/b_guru_spinner.xml").empty());
}

TEST_F(RulesTest, HairLostPastEachThresholdEarnsFivePoints)
{
    const int kitten = TickUntilSpawn();
    velk::testing::LogCapture log;
    // A kitten starts with 3000: that threshold lies not below its last
    // hair, so it never counts.
    game->OnKittenSpin(kitten, {}, 6.0f, 2999.0f);
    EXPECT_EQ(State().pendingTotal, 0);
    game->OnKittenSpin(kitten, {}, 6.0f, -1.0f);  // 1500 and 0 at once
    EXPECT_EQ(State().pendingTotal, 10);
    game->OnKittenSpin(kitten, {}, 6.0f, -2.0f);
    EXPECT_EQ(State().pendingTotal, 10);
    EXPECT_EQ(log.Count("kitten_spin_count"), 0);
    // A counted spin: count 1 times (hair points + 5).
    clock.Advance(400);
    game->OnKittenSpin(kitten, {}, -12.0f, -3.0f);
    EXPECT_EQ(State().pendingTotal, 15);
    EXPECT_EQ(log.Count("kitten_spin_count: 1"), 1) << log.Joined();
    // Spins of scene bodies and kittens without a record count nothing.
    game->OnKittenSpin(7, {}, 20.0f, 100.0f);
    game->OnKittenSpin(12, {}, 20.0f, 100.0f);
    EXPECT_EQ(State().pendingTotal, 15);
}

TEST_F(RulesTest, TheOvenBanksTheKittensScoreWithItsBonuses)
{
    const int kitten = TickUntilSpawn();
    game->SpawnKitten();  // a second one in play keeps its points pending
    const int other = physics->GetWorld()->GetBodyCount() - 1;
    int otherPoints = 100;
    game->AddScore(other, otherPoints);
    game->SetKittenPosition(kitten, {-60.0f, -20.0f});
    KittenRecord& record = *game->GetKitten(kitten);
    record.damageBonus = 6000;
    record.accumulatedScore = 6000;
    GetRulesProcessState().pendingTotal += 6000;
    record.touchers = {7, 1};  // pushed by the player alone, then off the wall
    record.touchPosition = {0.0f, 0.0f};

    velk::testing::LogCapture log;
    game->OnKittenInOven(kitten);
    // grilled 6500, bashing 2000, long shot 3000, one touch 7000, wall bounce 4500
    const int bonuses = 6500 + 2000 + 3000 + 7000 + 4500;
    EXPECT_EQ(game->GetMainBoard().GetTargetValue(), 6000 + bonuses);
    EXPECT_EQ(State().pendingTotal, 200);  // only the other kitten's points
    EXPECT_EQ(game->GetPendingBoard().GetShownValue(), 200);
    EXPECT_EQ(game->GetKitten(kitten), nullptr);
    EXPECT_EQ(State().kittensInPlay, 1);
    EXPECT_EQ(log.Count("kitten_damage_bonus: 6000"), 1) << log.Joined();
    EXPECT_EQ(log.Count("murr_touch_count: 1"), 1);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"data/sfx/kitten_burn.wav"});
    EXPECT_EQ(SpritesNamed("data/gfx/oven_burning.xml").size(), 1u);
    // The popups go down the left side, 25 pixels apart.
    std::vector<int> popupYs;
    for (velk::CSprite* sprite : SpritesNamed(""))
        if (sprite->GetZ() == 20)
            popupYs.push_back(sprite->GetY() + sprite->GetRect().h / 2);
    std::sort(popupYs.begin(), popupYs.end());
    EXPECT_EQ(popupYs, (std::vector<int>{150, 175, 200, 225, 250}));
}

TEST_F(RulesTest, TouchOrderDecidesOneTouchAndWallBounce)
{
    struct Case
    {
        std::vector<int> touchers;
        int bonuses;  // beyond grilled (500 with no damage)
    };
    const Case cases[] = {
        {{}, 0},
        {{7}, 7000},
        {{3, 7}, 0},            // another body before the player
        {{7, 1}, 7000 + 4500},  // off the wall after the player
        {{7, 1, 7}, 0},         // the player again: no wall after, no one touch
        {{1, 7, 7}, 0},
    };
    for (const Case& test : cases) {
        game->Reset();
        const int kitten = TickUntilSpawn();
        ASSERT_GE(kitten, 8);
        game->GetKitten(kitten)->touchers = test.touchers;
        game->OnKittenInOven(kitten);
        EXPECT_EQ(game->GetMainBoard().GetTargetValue(), 500 + test.bonuses)
            << ::testing::PrintToString(test.touchers);
        physics->GetWorld()->Reset(11u);
    }
}

TEST_F(RulesTest, TheHellfireThrowsTheKittensPointsAway)
{
    const int kitten = TickUntilSpawn();
    game->SetKittenPosition(kitten, {10.0f, 40.0f});
    int points = 300;
    game->AddScore(kitten, points);
    int bonus = 50;
    game->AddScore(0, bonus);
    EXPECT_EQ(State().pendingTotal, 350);
    game->OnKittenFellToHell(kitten);
    EXPECT_EQ(State().pendingTotal, 50);
    EXPECT_EQ(game->GetMainBoard().GetTargetValue(), 0);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"data/sfx/kitten_burn.wav"});
    const std::vector<velk::CSprite*> fire = SpritesNamed("data/gfx/hellfire.xml");
    ASSERT_EQ(fire.size(), 1u);
    EXPECT_EQ(fire[0]->GetX(), 460 - 50);
    EXPECT_EQ(fire[0]->GetY(), 546 - 20);
}

TEST_F(RulesTest, AKittenWithoutARecordScoresNothingAndLeavesQuietlyIntoTheHellfire)
{
    const int stray = physics->SpawnKitten();
    game->OnKittenHit(stray, 20000.0f, {}, 1, 3000.0f);
    game->OnKittenSpin(stray, {}, 20.0f, 100.0f);
    EXPECT_EQ(State().pendingTotal, 0);
    game->OnKittenFellToHell(stray);
    EXPECT_TRUE(Sounds().empty());
    EXPECT_TRUE(SpritesNamed("data/gfx/hellfire.xml").empty());
    EXPECT_EQ(State().kittensInPlay, -1);
    game->OnKittenInOven(stray);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"data/sfx/kitten_burn.wav"});
    EXPECT_EQ(State().kittensInPlay, -2);
    EXPECT_EQ(game->GetMainBoard().GetTargetValue(), 0);
}

TEST_F(RulesTest, BonusSignsSlideInAndStackWithinASecond)
{
    WriteSpriteFile("data/gfx/tall_sign.xml", 60, 30);
    game->ShowBonusSign("data/gfx/b_long_shot.xml");
    clock.Advance(999);
    game->ShowBonusSign("data/gfx/tall_sign.xml");
    clock.Advance(1000);
    game->ShowBonusSign("data/gfx/b_bashing.xml");  // no such file

    const std::vector<velk::CSprite*> first = SpritesNamed("data/gfx/b_long_shot.xml");
    const std::vector<velk::CSprite*> second = SpritesNamed("data/gfx/tall_sign.xml");
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(first[0]->GetRect(), velk::CRect<int>(350, -40, 100, 40));
    EXPECT_EQ(second[0]->GetRect(), velk::CRect<int>(370, -30, 60, 30));
    // Halfway through their run both rest at their targets.
    Animate(0);
    Animate(1000);
    EXPECT_EQ(first[0]->GetY(), 125 - 20);
    EXPECT_EQ(second[0]->GetY(), 125 - 20 + 40);
    EXPECT_EQ(first[0]->GetX(), 350);
    // Gone 2100 ms after they were shown.
    velk::RunFakeThreads(0);
    clock.Advance(2100);
    velk::RunFakeThreads(0);
    velk::RunFakeThreads(0);
    EXPECT_TRUE(SpritesNamed("data/gfx/b_long_shot.xml").empty());
}

TEST_F(RulesTest, AMissingSignIsReportedAndAMissingEffectSkipped)
{
    velk::testing::LogCapture log;
    game->ShowBonusSign("data/gfx/b_bashing.xml");
    EXPECT_EQ(log.Count("Couldn't load sprite: data/gfx/b_bashing.xml"), 1) << log.Joined();
    game->ShowEffect("data/gfx/nothing.xml", {100, 100}, {0, 0}, "");
    EXPECT_TRUE(SpritesNamed("data/gfx/nothing.xml").empty());
}

TEST_F(RulesTest, TheOvenDoorSlidesOpenAndShut)
{
    velk::CSprite* oven = game->GetOvenSprite();
    ASSERT_NE(oven, nullptr);
    Animate(0);
    game->OpenOvenDoorEffect();
    Animate(500);
    EXPECT_EQ(oven->GetY(), -50);
    Animate(600);
    EXPECT_EQ(oven->GetY(), -100);
    game->CloseOvenDoorEffect();
    Animate(250);
    EXPECT_EQ(oven->GetY(), -75);
    Animate(800);
    EXPECT_EQ(oven->GetX(), 0);
    EXPECT_EQ(oven->GetY(), 0);
}

TEST_F(RulesTest, AWorldStepReportsAHardWallHitThatScores)
{
    const int kitten = TickUntilSpawn();
    Body& body = physics->GetWorld()->GetBody(kitten);
    body.position = {45.0f, 0.0f};
    body.previousPosition = body.position;
    body.angle = 0.0f;
    body.velocity = {150.0f, 0.0f};
    int steps = 0;
    while (State().pendingTotal == 0 && steps < 40) {
        physics->Step(15);
        ++steps;
    }
    EXPECT_GT(State().pendingTotal, 0) << steps;
    ASSERT_NE(game->GetKitten(kitten), nullptr);
    EXPECT_EQ(game->GetKitten(kitten)->lastToucher, 1);
    EXPECT_EQ(game->GetKitten(kitten)->accumulatedScore, State().pendingTotal);
    EXPECT_EQ(Sounds().size(), 1u);
    // The bridge keeps the record's position up to date.
    EXPECT_EQ(game->GetKitten(kitten)->position, physics->GetWorld()->GetBody(kitten).position);
}

// Where a kitten comes to rest on the shelf atop the right lower wall, in
// the corner under the right upper wall, tilted with the wall.
constexpr Vec2 kShelf{59.44f, -62.53f};
constexpr float kShelfTilt = 0.02f;

TEST_F(RulesTest, AKittenLyingStillOutOfThePlayersReachIsPushedTowardTheMiddleAfterThreeSeconds)
{
    const struct
    {
        const char* name;
        Vec2 place;
        Vec2 driftPerTick;
        bool pushed;
    } cases[] = {
        {"on the shelf", kShelf, {0.0f, 0.0f}, true},
        {"high above the field", {0.0f, -150.0f}, {0.0f, 0.0f}, true},
        {"creeping along the shelf", kShelf, {-0.35f, 0.0f}, false},
        {"at a drop place", {-50.0f, -50.0f}, {0.0f, 0.0f}, false},
        {"between the oven door and the ledge", {-53.5f, -7.5f}, {0.0f, 0.0f}, false},
        {"low in the right corner", {51.0f, 45.0f}, {0.0f, 0.0f}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        game->Reset();
        physics->GetWorld()->Reset(11u);
        const int kitten = TickUntilSpawn();
        ASSERT_GE(kitten, 8);
        Body& body = physics->GetWorld()->GetBody(kitten);
        body.position = c.place;
        // The first tick finds it where it is; more than 3000 ms later it
        // gets its push.
        for (int tick = 0; tick <= 30; ++tick) {
            clock.Advance(100);
            game->Tick();
            ASSERT_EQ(body.velocity, (Vec2{0.0f, 0.0f})) << tick;
            body.position = body.position + c.driftPerTick;
        }
        clock.Advance(100);
        game->Tick();
        if (!c.pushed) {
            EXPECT_EQ(body.velocity, (Vec2{0.0f, 0.0f}));
            continue;
        }
        const Vec2 toward = -body.position / Length(body.position) * 20.0f;
        EXPECT_NEAR(body.velocity.x, toward.x, 1e-4f);
        EXPECT_NEAR(body.velocity.y, toward.y, 1e-4f);
        // And again only after three more seconds at rest.
        body.velocity = {};
        for (int tick = 0; tick < 30; ++tick) {
            clock.Advance(100);
            game->Tick();
        }
        EXPECT_EQ(body.velocity, (Vec2{0.0f, 0.0f}));
        clock.Advance(100);
        game->Tick();
        EXPECT_NE(body.velocity, (Vec2{0.0f, 0.0f}));
    }
}

TEST_F(RulesTest, AKittenStrandedOnTheShelfFallsBackIntoPlayAndTheGameGoesOnToItsEnd)
{
    // The game task's pace: 20 world steps of 15 ms and one logic tick per
    // 100 ms, the player held in the lower left corner.
    const auto play = [&](int ms) {
        for (int elapsed = 0; elapsed < ms && !game->IsGameOver(); elapsed += 100) {
            for (int step = 0; step < 20; ++step) {
                physics->SetMouse(0, 599);
                physics->Step(15);
            }
            clock.Advance(100);
            game->Tick();
        }
    };
    const int kitten = TickUntilSpawn();
    ASSERT_EQ(kitten, 8);
    Body& body = physics->GetWorld()->GetBody(kitten);
    body.position = kShelf;
    body.previousPosition = kShelf;
    body.angle = kShelfTilt;
    // The first kitten is in play until it leaves (the next one waits).
    const auto firstInPlay = [&] { return State().kittensLeft == 9 && State().kittensInPlay == 1; };

    // It lies there: the shelf holds it.
    play(2500);
    ASSERT_TRUE(firstInPlay());
    const Vec2 shift = physics->GetWorld()->GetBody(kitten).position - kShelf;
    EXPECT_LT(Length(shift), 0.5f);

    // Pushed, it falls off the shelf into the room and on out of the field.
    bool backInPlay = false;
    for (int ms = 0; ms < 20000 && firstInPlay(); ms += 100) {
        play(100);
        if (firstInPlay() && physics->GetWorld()->GetBody(kitten).position.y > -40.0f)
            backInPlay = true;
    }
    EXPECT_TRUE(backInPlay);
    EXPECT_FALSE(firstInPlay());

    // The other nine follow, and the game ends.
    play(10 * 60 * 1000);
    EXPECT_TRUE(game->IsGameOver());
    EXPECT_EQ(State().kittensLeft, 0);
}

TEST_F(RulesTest, SwappedIdsMoveTheRecords)
{
    const int kitten = TickUntilSpawn();
    KittenRecord* record = game->GetKitten(kitten);
    game->SwapKittenIds(kitten, 12);
    EXPECT_EQ(game->GetKitten(kitten), nullptr);
    EXPECT_EQ(game->GetKitten(12), record);
    game->SwapKittenIds(12, kitten);
    EXPECT_EQ(game->GetKitten(kitten), record);
}

TEST_F(RulesTest, PlaySoundSendsOneStatementToTheAudioTask)
{
    PlaySound("data/sfx/a b.wav");
    PlaySound("data/sfx/x\"; quit(); \".wav");
    EXPECT_EQ(SoundCatcher::Statements(),
              std::vector<std::string>{"PlayEffect( \"data/sfx/a b.wav\" )"});
}

}  // namespace
}  // namespace murrak
