// A whole stretch of play: the real scene, ten kittens dropping in one after
// another, the player swept to and fro under a scripted pointer. What the
// rules and the bridges are told must not vary from run to run.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "game/physics/gameobject.h"
#include "game/physics/physicsholder.h"
#include "game/physics/physicsworld.h"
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

// Kittens dropped and thrown all over the room, each alone and with the
// player taken out of the way: those that come to rest out of the player's
// reach all lie on the shelf atop the right lower wall, under the right
// upper wall, with the oven door shut or open. (The rules push such a
// kitten back into play.)
TEST(PhysicsWorldScenario, TheShelfIsTheOnlyRestingPlaceOutOfThePlayersReach)
{
    // Kitten centres over the top of the right lower wall, left of the right
    // upper wall (a kitten slides slowly down the shelf into that corner).
    const auto onTheShelf = [](murrak::Vec2 p) {
        return p.x > 53.0f && p.x < 60.0f && p.y > -66.0f && p.y < -60.0f;
    };
    int onShelf = 0;
    int dropped = 0;
    for (const float doorY : {-25.0f, -45.0f}) {
        for (int throwing = 0; throwing < 3; ++throwing) {
            for (float x = -60.0f; x <= 60.0f; x += 3.0f) {
                for (const float y : {-150.0f, -90.0f}) {
                    murrak::ResetPhysicsProcessState();
                    murrak::CPhysicsWorld world;
                    world.Reset(static_cast<unsigned int>(++dropped));
                    world.GetBody(murrak::CPhysicsWorld::kOvenDoor).position.y = doorY;
                    const float speed = 12.0f * static_cast<float>(throwing - 1);
                    const int kitten = world.AddKitten(x, y, speed, -speed);
                    murrak::Body& player = world.GetBody(murrak::CPhysicsWorld::kPlayer);
                    for (int step = 0; step < 1200 && world.GetBodyCount() > kitten; ++step) {
                        player.position = {0.0f, 1000.0f};
                        player.velocity = {};
                        world.Step(0.015f);
                    }
                    if (world.GetBodyCount() <= kitten || world.IsWithinPlayerReach(kitten))
                        continue;
                    const murrak::Vec2 rest = world.GetBody(kitten).position;
                    ASSERT_TRUE(onTheShelf(rest))
                        << "dropped at " << x << ", " << y << " throw " << throwing
                        << ", door at " << doorY << ": rests at " << rest.x << ", " << rest.y;
                    ++onShelf;
                }
            }
        }
    }
    murrak::ResetPhysicsProcessState();
    EXPECT_GT(onShelf, 0);
}
