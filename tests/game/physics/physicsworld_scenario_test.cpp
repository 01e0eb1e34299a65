// A whole stretch of play: the real scene, ten kittens dropping in one after
// another, the player swept to and fro under a scripted pointer. What the
// rules and the bridges are told must not vary from run to run.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "game/physics/gameobject.h"
#include "game/physics/physicsholder.h"
#include "physics_fakes.h"

namespace {

using murrak::testing::CallLog;

constexpr int kSteps = 6000;
constexpr int kStepsBetweenKittens = 300;

CallLog PlayScriptedGame()
{
    murrak::ResetPhysicsProcessState();
    CallLog log;
    murrak::testing::FakeBridgeFactory factory(&log);
    factory.logCollisions = true;
    factory.startingHair = 300.0f;  // bald soon, so the door takes part
    murrak::testing::FakeGame game(&log);
    murrak::SetGameObject(&game);

    murrak::CPhysicsHolder holder;
    holder.SetBridgeFactory(&factory);
    holder.GetWorld()->Reset(20240605u);
    int spawned = 0;
    for (int step = 0; step < kSteps; ++step) {
        if (step % kStepsBetweenKittens == 0 && spawned < 10) {
            log.push_back("spawn " + std::to_string(holder.SpawnKitten()));
            ++spawned;
        }
        // Across the whole screen and back in 2.7 s of play, up and down
        // through the lower field in 3.9 s.
        const int sweep = step % 180;
        const int x = (sweep < 90 ? sweep : 180 - sweep) * 800 / 90;
        const int lift = step % 260;
        const int y = 250 + (lift < 130 ? lift : 260 - lift);
        holder.SetMouse(x, y);
        holder.Step(15);
    }
    murrak::SetGameObject(nullptr);
    murrak::ResetPhysicsProcessState();
    return log;
}

long CountContaining(const CallLog& log, const std::string& text)
{
    return std::count_if(log.begin(), log.end(), [&](const std::string& line) {
        return line.find(text) != std::string::npos;
    });
}

TEST(PhysicsWorldScenario, ReportsTheSameSequenceEveryRun)
{
    const CallLog first = PlayScriptedGame();
    const CallLog second = PlayScriptedGame();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i)
        ASSERT_EQ(first[i], second[i]) << "line " << i;

    // The run reaches what matters: every kitten leaves, one of them into
    // the oven, the door opens and closes, bodies collide and lose hair.
    EXPECT_EQ(CountContaining(first, "spawn "), 10);
    EXPECT_GE(CountContaining(first, "game oven "), 1);
    EXPECT_EQ(CountContaining(first, "game oven ") + CountContaining(first, "game hell "), 10);
    EXPECT_GE(CountContaining(first, "game open door"), 1);
    EXPECT_GE(CountContaining(first, "game close door"), 1);
    EXPECT_GT(CountContaining(first, " hit "), 50);
    EXPECT_GT(CountContaining(first, " hair "), 50);
}

}  // namespace
