/*
 * Drives a physics holder through resetting, spawning, stepping and mouse input, and reads the
 * results back from the bodies of its world. ResetWorld comes first in both tests, since they use
 * the world it sets up.
 */
#include "game/physics/physicsholder.h"

#include <cmath>

#include <gtest/gtest.h>

#include "physics_fakes.h"

namespace {

using murrak::Body;
using murrak::CPhysicsWorld;

class PhysicsHolderTest : public ::testing::Test
{
protected:
    void SetUp() override { murrak::ResetPhysicsProcessState(); }
    void TearDown() override { murrak::ResetPhysicsProcessState(); }

    murrak::testing::CallLog log;
    // Declared after the log and before the holder: members are destroyed in reverse, so bridges
    // that go with the holder can still log their deletion.
    murrak::testing::FakeBridgeFactory factory{&log};
    murrak::CPhysicsHolder holder;
};

TEST_F(PhysicsHolderTest, ResetsSpawnsAndStepsItsWorldInMilliseconds)
{
    holder.SetBridgeFactory(&factory);
    holder.ResetWorld();
    CPhysicsWorld& world = *holder.GetWorld();
    EXPECT_EQ(world.GetBody(CPhysicsWorld::kPlayer).kind, Body::kPlayer);
    EXPECT_EQ(murrak::testing::BridgeOf(world, 0).serial, 0);

    const int first = holder.SpawnKitten();
    const int second = holder.SpawnKitten();
    // The scene bodies take indices 0 to 7, so kittens start at 8.
    EXPECT_EQ(first, 8);
    EXPECT_EQ(second, 9);
    EXPECT_EQ(murrak::testing::BridgeOf(world, second).serial, 9);

    // 15 ms, then 100 ms clamped to 50 ms.
    holder.Step(15);
    const float afterFirst = 9.83f * 0.015f * 0.999f;
    EXPECT_FLOAT_EQ(world.GetBody(first).velocity.y, afterFirst);
    holder.Step(100);
    EXPECT_FLOAT_EQ(world.GetBody(first).velocity.y, (afterFirst + 9.83f * 0.05f) * 0.999f);
}

TEST_F(PhysicsHolderTest, RemembersTheMouseAndSteersTowardIt)
{
    holder.ResetWorld();
    EXPECT_EQ(holder.GetMouseX(), 0);
    // No Step follows, so the velocity checked below, about -13.6, must come from SetMouse itself.
    holder.SetMouse(400, 300);
    EXPECT_EQ(holder.GetMouseX(), 400);
    EXPECT_EQ(holder.GetMouseY(), 300);
    // World (-0.25, 0) from the player at the origin.
    EXPECT_FLOAT_EQ(holder.GetWorld()->GetBody(CPhysicsWorld::kPlayer).velocity.x,
                    -75.0f * (1.0f - std::exp(-0.2f)));
}

}  // namespace
