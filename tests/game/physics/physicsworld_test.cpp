/*
 * Exercises CPhysicsWorld one rule at a time by placing bodies by hand, calling Step and comparing
 * the result with figures worked out in the test. The fixture clears the scene out of the way and
 * lets fake bridges and a fake rules object write into one shared log, so the order of reports can
 * be checked as well as their content. Random draws, the kitten variant, the default-body counter
 * and the door flag outlive a single world, which is why the fixture resets that state and reseeds
 * around each of its tests. Many tests use a step of zero seconds: contacts, exits and bridge
 * calls still happen, but nothing moves from where it was put.
 */
#include "game/physics/physicsworld.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/physics/gameobject.h"
#include "physics_fakes.h"
#include "velk/utils/random/rand.h"

namespace {

using murrak::Body;
using murrak::CPhysicsWorld;
using murrak::Vec2;
using murrak::testing::BridgeOf;
using murrak::testing::CallLog;
using murrak::testing::FakeBridge;
using murrak::testing::FakeBridgeFactory;
using murrak::testing::FakeGame;
using murrak::testing::ParkScene;

// At 15 ms the step lies under the 0.05 s clamp, so expected values can multiply by it directly.
constexpr float kStep = 0.015f;

// A world whose scene is parked out of the way, with fake bridges for every
// body added and a fake rules object published; process-wide physics state
// starts fresh.
class PhysicsWorldTest : public ::testing::Test
{
protected:
    // The state reset and the fixed seed make masses, angles and variants repeat from test to
    // test. The first kitten added afterwards gets bridge 0 and body index 8, and many expected
    // strings below rely on both numbers.
    void SetUp() override
    {
        murrak::ResetPhysicsProcessState();
        velk::SRand(1);
        murrak::SetGameObject(&game);
        world.SetBridgeFactory(&factory);
        ParkScene(world);
    }

    void TearDown() override
    {
        // The published pointer refers to a member of this fixture, which is destroyed right after
        // this method, so it has to be withdrawn first.
        murrak::SetGameObject(nullptr);
        murrak::ResetPhysicsProcessState();
    }

    // A kitten at (x, y) square to the world.
    int AddSquareKitten(float x, float y, float vx = 0.0f, float vy = 0.0f)
    {
        // AddKitten picks a random angle. Overwriting it before the first step makes box contacts
        // and bridge angles predictable, while the mass stays random.
        const int index = world.AddKitten(x, y, vx, vy);
        world.GetBody(index).angle = 0.0f;
        return index;
    }

    // Turns body index into a circle of the given radius.
    void MakeCircle(int index, float radius)
    {
        Body& body = world.GetBody(index);
        body.shape = Body::kCircle;
        body.halfExtents = {radius, radius};
    }

    std::vector<std::string> GameCalls() const
    {
        std::vector<std::string> calls;
        // A find from position 0 matches only lines that start with the prefix, so bridge lines in
        // the shared log are dropped and the order of the rest is kept.
        for (const std::string& line : log)
            if (line.rfind("game ", 0) == 0)
                calls.push_back(line);
        return calls;
    }

    // The declaration order matters: the factory and the game hold pointers to the log, and
    // members are destroyed in reverse, so the world goes first while the log it may still write
    // to through its bridges exists.
    CallLog log;
    FakeBridgeFactory factory{&log};
    FakeGame game{&log};
    CPhysicsWorld world;
};

TEST(PhysicsWorldConstruction, EightBlankBodiesWithoutBridges)
{
    CPhysicsWorld world;
    ASSERT_EQ(world.GetBodyCount(), 8);
    for (int i = 0; i < 8; ++i) {
        const Body& body = world.GetBody(i);
        EXPECT_EQ(body.position, (Vec2{0, 0}));
        EXPECT_EQ(body.halfExtents, (Vec2{0, 0}));
        EXPECT_EQ(body.inverseMass, 0.0f);
        EXPECT_EQ(body.kind, Body::kDynamic);
        EXPECT_EQ(body.bridge, nullptr);
    }
    EXPECT_EQ(world.GetContactCount(), 0);
}

// Reset keeps the number of bodies. With two kittens present the count stays 10: indices 0 to 6
// become static boxes, 7 the player, and 8 and 9 are left as default circles instead of being
// removed.
TEST_F(PhysicsWorldTest, ResetBuildsTheSceneAndTurnsKittensIntoDefaultCircles)
{
    AddSquareKitten(0, 0);
    AddSquareKitten(5, 0);
    log.clear();

    world.Reset(77);
    ASSERT_EQ(world.GetBodyCount(), 10);
    // The kittens' old bridges go, every body gets a new one.
    EXPECT_EQ(log, (CallLog{"bridge0 deleted", "bridge1 deleted"}));
    // Serials 0 and 1 went to the two kittens, so the ten new bridges number 2 to 11 in body
    // order.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(BridgeOf(world, i).serial, 2 + i);

    for (int i = 0; i < 7; ++i) {
        const Body& wall = world.GetBody(i);
        EXPECT_EQ(wall.kind, Body::kStatic) << i;
        EXPECT_EQ(wall.shape, Body::kBox) << i;
        EXPECT_EQ(wall.inverseMass, 0.0f) << i;
        EXPECT_EQ(wall.inverseInertia, 0.0f) << i;
    }
    EXPECT_EQ(world.GetBody(CPhysicsWorld::kOvenDoor).position, (Vec2{-65, -25}));
    const Body& player = world.GetBody(CPhysicsWorld::kPlayer);
    EXPECT_EQ(player.kind, Body::kPlayer);
    EXPECT_EQ(player.shape, Body::kCircle);
    EXPECT_EQ(player.position, (Vec2{0, 0}));
    EXPECT_EQ(player.halfExtents, (Vec2{5, 5}));
    // The player's mass is random between 1 and 3, so its inverse lies between a third and 1.
    EXPECT_GE(player.inverseMass, 1.0f / 3.0f);
    EXPECT_LE(player.inverseMass, 1.0f);
    // A solid circle has inertia m * r * r / 2, which is 12.5 m for radius 5.
    EXPECT_FLOAT_EQ(player.inverseInertia, player.inverseMass / 12.5f);

    // The default-body counter runs 1, -2, -5, ... over bodies 0 to 9.
    const float expectedX[] = {-46.0f, -52.0f};
    // A default body stands at x = 2c. Body 8 sees c = 1 - 3 * 8 = -23 and lands at -46; body 9
    // sees -26 and lands at -52.
    for (int i = 8; i < 10; ++i) {
        const Body& leftover = world.GetBody(i);
        EXPECT_EQ(leftover.position, (Vec2{expectedX[i - 8], -7.8f})) << i;
        EXPECT_EQ(leftover.shape, Body::kCircle);
        EXPECT_EQ(leftover.kind, Body::kDynamic);
        EXPECT_EQ(leftover.halfExtents, (Vec2{2.2f, 2.2f}));
        EXPECT_GE(leftover.inverseMass, 1.0f / 3.2f);
        EXPECT_LE(leftover.inverseMass, 1.0f / 3.1f);
    }

    // The counter lives on across resets; the same seed gives the same masses.
    const float firstMass = world.GetBody(8).inverseMass;
    // This second reset continues the count at its eleventh body, so body 8 is now number 18
    // counting from 0: c = 1 - 3 * 18 = -53, hence x = -106. The masses depend on the seed alone
    // and come out as before.
    world.Reset(77);
    EXPECT_EQ(world.GetBody(8).position.x, -106.0f);
    EXPECT_EQ(world.GetBody(8).inverseMass, firstMass);
}

// Truncation toward zero gives two branches: from 5 up the step is c - 5 (6 - 4.4 = 1.6 gives 1),
// below that it is c - 4 (1 - 4.4 = -3.4 gives -3). Plain float arithmetic would fail for large
// values: 8388613 - 4.4 is 8388608.6, which float rounds to 8388609, while 8388608 is expected. At
// the bottom of the range the result wraps instead of overflowing.
TEST(DefaultBodyCounter, StepsToTheIntegerPartOfCMinus4Point4OverTheWholeRange)
{
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    const struct
    {
        int counter;
        int next;
    } cases[] = {
        {6, 1},
        {5, 0},
        {4, 0},  // -0.4 toward zero
        {1, -3},
        {0, -4},
        {-1, -5},
        // Where c - 4.4 no longer comes out right in float.
        {8388612, 8388607},
        {8388613, 8388608},
        {16777217, 16777212},
        {-16777212, -16777216},
        {-16777213, -16777217},
        {-16777218, -16777222},
        // The ends of the 32-bit range.
        {kMax, kMax - 5},
        {kMin + 4, kMin},
        {kMin + 3, kMax},
        {kMin, kMax - 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(murrak::NextDefaultBodyCounter(c.counter), c.next) << c.counter;
}

TEST_F(PhysicsWorldTest, DefaultBodiesStayInStepFarAlongTheCounter)
{
    // In the wrapping case the first body sees the lowest int, and the step from there gives
    // 2147483644. The second body therefore sees 2147483645, and the ninth, seven steps of 4
    // later, sees 2147483617. Its closing step takes 5 off, which leaves 2147483612.
    const struct
    {
        int start;
        int after;        // after the nine body resets of the world below
        float leftoverX;  // 2 c of the ninth
    } cases[] = {
        // Each reset below 5 takes 3 off: c = start + 1 - 3k.
        {-16777214, -16777214 - 27, 2.0f * -16777237.0f},
        // Past the top the increment wraps to the bottom, and c - 4 wraps
        // back to the top, from where each reset takes 4 off.
        {std::numeric_limits<int>::max(), 2147483612, 2.0f * 2147483617.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        CPhysicsWorld leftovers;
        // One kitten on top of the eight scene bodies makes the nine resets that the table counts,
        // and it is the ninth body, index 8, whose place shows the counter.
        leftovers.AddKitten(0, 0, 0, 0);
        // The counter is set right before Reset, so that nothing but the nine body resets moves
        // it.
        murrak::GetPhysicsProcessState().defaultBodyCounter = c.start;
        leftovers.Reset(3);
        EXPECT_EQ(murrak::GetPhysicsProcessState().defaultBodyCounter, c.after);
        EXPECT_EQ(leftovers.GetBody(8).position, (Vec2{c.leftoverX, -7.8f}));
    }
}

TEST_F(PhysicsWorldTest, KittensAreBoxesWithRandomMassAndCyclingVariant)
{
    CPhysicsWorld bare;  // without a factory: no bridges
    for (int n = 0; n < 7; ++n) {
        // Kittens go by turns to the two worlds, yet the variant must still run 0, 1, 2, 0 over
        // both, which a counter kept per world would not give.
        CPhysicsWorld& target = n % 2 ? bare : world;
        const int index = target.AddKitten(1.0f, 2.0f, 3.0f, 4.0f);
        ASSERT_EQ(index, target.GetBodyCount() - 1);
        const Body& kitten = target.GetBody(index);
        EXPECT_EQ(kitten.shape, Body::kBox);
        EXPECT_EQ(kitten.kind, Body::kDynamic);
        EXPECT_EQ(kitten.halfExtents, (Vec2{2.5f, 2.5f}));
        EXPECT_EQ(kitten.position, (Vec2{1, 2}));
        EXPECT_EQ(kitten.previousPosition, (Vec2{1, 2}));
        EXPECT_EQ(kitten.velocity, (Vec2{3, 4}));
        // The variant counter is shared by every world.
        EXPECT_EQ(kitten.variant, n % 3);
        EXPECT_GE(kitten.inverseMass, 1.0f / 3.0f);
        EXPECT_LE(kitten.inverseMass, 1.0f);
        // A 5 by 5 box has inertia m * (25 + 25) / 12, so the inverse is 12 / 50 of the inverse
        // mass.
        EXPECT_NEAR(kitten.inverseInertia, kitten.inverseMass * 12.0f / 50.0f, 1e-6f);
        EXPECT_GE(kitten.angle, 0.0f);
        EXPECT_LE(kitten.angle, 6.282f);
        // A kitten has a bridge exactly when its world was given a factory.
        EXPECT_EQ(kitten.bridge != nullptr, &target == &world);
    }
}

// The draws are read ahead from a seed and the generator is then rewound to it, so the kitten must
// consume the same three numbers in the same order: x, mass, angle. An extra or reordered draw
// shows up here. A draw of 0 maps to x = -50 and 32767 to x = 50.
TEST_F(PhysicsWorldTest, SpawnedKittenDrawsItsPlaceThenItsMassAndAngle)
{
    velk::SRand(4242);
    // Elements of a braced list are evaluated left to right, so the array holds the draws in the
    // order they were made.
    const int draws[] = {velk::Rand(), velk::Rand(), velk::Rand()};
    velk::SRand(4242);
    const Body& kitten = world.GetBody(world.SpawnKitten());
    EXPECT_FLOAT_EQ(kitten.position.x, 100.0f * static_cast<float>(draws[0]) / 32767.0f - 50.0f);
    EXPECT_EQ(kitten.position.y, -50.0f);
    EXPECT_EQ(kitten.velocity, (Vec2{0, 0}));
    EXPECT_FLOAT_EQ(1.0f / kitten.inverseMass, 1.0f + 2.0f * static_cast<float>(draws[1]) / 32767.0f);
    EXPECT_FLOAT_EQ(kitten.angle, 6.282f * static_cast<float>(draws[2]) / 32767.0f);

    for (int n = 0; n < 200; ++n) {
        const float x = world.GetBody(world.SpawnKitten()).position.x;
        ASSERT_GE(x, -50.0f);
        ASSERT_LE(x, 50.0f);
    }
}

// Velocity is updated first, as (v + g * dt) * 0.999, and the position then moves by the new
// velocity. A step of 0.1 s counts as 0.05 s, so the kitten gains 9.83 * 0.05 * 0.999, about
// 0.491, rather than twice that. Gravity acts on the kitten but not on the player, and a static
// body keeps both its velocity and its place.
TEST_F(PhysicsWorldTest, ForcesByKindAndTheClampedTimeStep)
{
    const struct
    {
        const char* name;
        int kind;
        float dt;
        float usedDt;
        Vec2 expectedVelocity;  // from (1, 0)
    } cases[] = {
        {"kitten, 15 ms", Body::kDynamic, 0.015f, 0.015f, {0.999f, 9.83f * 0.015f * 0.999f}},
        {"kitten, 100 ms clamped", Body::kDynamic, 0.1f, 0.05f, {0.999f, 9.83f * 0.05f * 0.999f}},
        {"player, damped only", Body::kPlayer, 0.015f, 0.015f, {0.999f, 0.0f}},
        {"static, untouched", Body::kStatic, 0.015f, 0.0f, {1.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int index = AddSquareKitten(0, 0, 1, 0);
        world.GetBody(index).kind = c.kind;
        world.Step(c.dt);
        const Body& body = world.GetBody(index);
        EXPECT_FLOAT_EQ(body.velocity.x, c.expectedVelocity.x);
        EXPECT_FLOAT_EQ(body.velocity.y, c.expectedVelocity.y);
        EXPECT_FLOAT_EQ(body.position.x, body.velocity.x * c.usedDt);
        EXPECT_FLOAT_EQ(body.position.y, body.velocity.y * c.usedDt);
        if (c.kind != Body::kStatic) {
            EXPECT_EQ(body.previousPosition, (Vec2{0, 0}));
        }
        // Made static, the used body no longer falls, and the used bodies can share one spot
        // because static pairs are skipped.
        world.GetBody(index).kind = Body::kStatic;  // out of the next case's way
        world.GetBody(index).position = {-30, -100};
    }
    // The free-fall figure: 9.83 * 0.015 = 0.14745, then damped.
    const int faller = AddSquareKitten(20, 0);
    world.Step(kStep);
    EXPECT_FLOAT_EQ(world.GetBody(faller).velocity.y, 0.14745f * 0.999f);
}

TEST_F(PhysicsWorldTest, PairsAreOrderedCircleFirstAndStaticPairsSkipped)
{
    // The boxes are 2 wide with centres 1.5 apart, so they overlap by 0.5 along x. Two boxes
    // meeting face to face give two contact points, while a pair with a circle in it gives one. A
    // circle becomes A even if its index is higher; for two shapes of the same sort the lower
    // index is A.
    const struct
    {
        const char* name;
        int lowerShape, lowerKind, higherShape, higherKind;
        int contacts;
        bool higherIsA;
    } cases[] = {
        {"two static boxes", Body::kBox, Body::kStatic, Body::kBox, Body::kStatic, 0, false},
        {"static box, kitten box", Body::kBox, Body::kStatic, Body::kBox, Body::kDynamic, 2, false},
        {"box, circle", Body::kBox, Body::kDynamic, Body::kCircle, Body::kDynamic, 1, true},
        {"circle, box", Body::kCircle, Body::kDynamic, Body::kBox, Body::kStatic, 1, false},
        {"circle, circle", Body::kCircle, Body::kStatic, Body::kCircle, Body::kDynamic, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CPhysicsWorld pair;
        ParkScene(pair);
        const int lower = pair.AddKitten(0, 0, 0, 0);
        const int higher = pair.AddKitten(1.5f, 0, 0, 0);
        for (int index : {lower, higher}) {
            Body& body = pair.GetBody(index);
            body.angle = 0.0f;
            body.halfExtents = {1, 1};
        }
        pair.GetBody(lower).shape = c.lowerShape;
        pair.GetBody(lower).kind = c.lowerKind;
        pair.GetBody(higher).shape = c.higherShape;
        pair.GetBody(higher).kind = c.higherKind;

        // With no time passing, the contacts describe the placement above, untouched by gravity.
        pair.Step(0.0f);
        ASSERT_EQ(pair.GetContactCount(), c.contacts);
        for (int k = 0; k < c.contacts; ++k) {
            const murrak::Contact& contact = pair.GetContact(k);
            EXPECT_EQ(contact.a, c.higherIsA ? higher : lower);
            // The higher body sits to the right. When it is A the normal from B toward A is
            // therefore +x, otherwise -x.
            EXPECT_EQ(contact.b, c.higherIsA ? lower : higher);
            EXPECT_EQ(contact.mid, 0.5f * contact.pointA + 0.5f * contact.pointB);
            // From B toward A.
            EXPECT_FLOAT_EQ(contact.normal.x, c.higherIsA ? 1.0f : -1.0f);
        }
    }
}

// 142 boxes in one place form 142 * 141 / 2 = 10011 pairs, which at two contacts each would be
// 20022, more than the array takes. The step has to end with exactly kMaxContacts entries and a
// last one that is still a proper pair, lower index first.
TEST_F(PhysicsWorldTest, ContactGenerationStopsWhenTheArrayIsFull)
{
    const struct
    {
        const char* name;
        bool circleFirst;  // one contact per box, so a box pair is cut in half
        int boxes;
    } cases[] = {{"box pairs only", false, 142}, {"a circle, then box pairs", true, 143}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CPhysicsWorld crowded;
        ParkScene(crowded);
        if (c.circleFirst) {
            const int circle = crowded.AddKitten(0, 0, 0, 0);
            crowded.GetBody(circle).shape = Body::kCircle;
        }
        // All in one place, at rest: every pair touches, nothing pushes.
        for (int k = 0; k < c.boxes; ++k)
            crowded.GetBody(crowded.AddKitten(0, 0, 0, 0)).angle = 0.0f;
        crowded.Step(kStep);
        EXPECT_EQ(crowded.GetContactCount(), CPhysicsWorld::kMaxContacts);
        const murrak::Contact& last = crowded.GetContact(CPhysicsWorld::kMaxContacts - 1);
        EXPECT_LT(last.a, last.b);
    }
}

TEST_F(PhysicsWorldTest, StaticWallPassesNineTenthsAndTheKittenGetsEightyOneHundredths)
{
    // Wall (A, lower index) and a kitten turned 45 degrees that pokes one
    // corner into the wall's right face while moving left.
    Body& wall = world.GetBody(0);
    wall.position = {0, 0};
    wall.halfExtents = {2.5f, 2.5f};
    wall.angle = 0.0f;
    // The parked wall has no bridge of its own, and without one there would be nothing to record
    // the strength it is told.
    wall.bridge = factory.Create();
    // The turned kitten's corner reaches 2.5 * sqrt(2), about 3.54, from its centre, so it lies at
    // x = 1.96, some 0.54 inside the wall's face at 2.5.
    const int kitten = world.AddKitten(5.5f, 0.0f, -10.0f, 0.0f);
    world.GetBody(kitten).angle = 3.14159265f / 4.0f;
    const Body& moving = world.GetBody(kitten);
    // moving is a reference and shows the new state after Step, so the starting values are copied
    // here.
    const Vec2 startVelocity = moving.velocity;
    const Vec2 startPosition = moving.position;
    const float inverseMass = moving.inverseMass;
    const float inverseInertia = moving.inverseInertia;

    world.Step(kStep);
    ASSERT_EQ(world.GetContactCount(), 1);
    const murrak::Contact& contact = world.GetContact(0);
    EXPECT_EQ(contact.a, 0);
    EXPECT_EQ(contact.b, kitten);

    // The kitten's velocity at the contact after gravity and damping, and the
    // full impulse the contact asks for (restitution 1).
    const Vec2 approach{startVelocity.x * 0.999f, 9.83f * kStep * 0.999f};
    // The corner lies level with the kitten's centre, so this lever arm is close to zero and the
    // bounce hardly turns the kitten.
    const float turn = murrak::Cross(contact.mid - startPosition, contact.normal);
    // The factor -2 is -(1 + restitution), and the wall adds nothing to the divisor. With no lever
    // arm, j is 2 * 9.99 times the kitten's mass. The kitten receives 0.81 of it, which changes
    // its speed by about 16.18 whatever its mass, from -9.99 to about +6.19.
    const float j = -2.0f * murrak::Dot(contact.normal, Vec2{} - approach) /
                    (inverseMass + inverseInertia * turn * turn);
    ASSERT_GT(j, 0.0f);

    FakeBridge& wallBridge = BridgeOf(world, 0);
    FakeBridge& kittenBridge = BridgeOf(world, kitten);
    ASSERT_EQ(wallBridge.collisions.size(), 1u);
    ASSERT_EQ(kittenBridge.collisions.size(), 1u);
    // The strength a bridge hears is the squared impulse. The wall is told 0.9 of j; the kitten's
    // share is cut by 0.9 a second time, to 0.81.
    EXPECT_FLOAT_EQ(wallBridge.collisions[0].strength, (0.9f * j) * (0.9f * j));
    EXPECT_FLOAT_EQ(kittenBridge.collisions[0].strength, (0.81f * j) * (0.81f * j));
    EXPECT_EQ(wallBridge.collisions[0].other, &kittenBridge);
    EXPECT_EQ(kittenBridge.collisions[0].other, &wallBridge);

    // The normal points from the kitten toward the wall (-x); the kitten
    // receives -0.81 * J.
    EXPECT_NEAR(world.GetBody(kitten).velocity.x,
                approach.x + 0.81f * j * inverseMass, 1e-4f);
    EXPECT_EQ(world.GetBody(0).velocity, (Vec2{0, 0}));
    EXPECT_EQ(world.GetBody(0).position, (Vec2{0, 0}));
}

// The pushing pair is the contact after the chain's. With 199 before it, it is the 200th and still
// counts; with 200 before it, it is the 201st and is left out, so its circles keep their course
// and their bridges hear no collision.
TEST_F(PhysicsWorldTest, AtMostTwoHundredContactsAreEvaluatedPerStep)
{
    const struct
    {
        int contactsBefore;
        bool lastPairPushed;
    } cases[] = {{198, true}, {199, true}, {200, false}, {250, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.contactsBefore);
        CPhysicsWorld chained;
        ParkScene(chained);
        chained.SetBridgeFactory(&factory);
        // A resting chain of circles, each touching the next: one contact per
        // link, none of them pushing.
        for (int k = 0; k <= c.contactsBefore; ++k) {
            // Neighbours are 1.5 apart, less than the two radii together, and the next but one is
            // 3 away. So n + 1 circles give exactly n contacts. The chain runs upward, where
            // kittens do not leave.
            const int index = chained.AddKitten(0.0f, -10.0f - 1.5f * static_cast<float>(k), 0, 0);
            chained.GetBody(index).shape = Body::kCircle;
            chained.GetBody(index).halfExtents = {1, 1};
        }
        // Then, last in the contact order, two circles running into each other.
        const int left = chained.AddKitten(29.2f, 0, 5, 0);
        const int right = chained.AddKitten(30.8f, 0, -5, 0);
        for (int index : {left, right}) {
            chained.GetBody(index).shape = Body::kCircle;
            chained.GetBody(index).halfExtents = {1, 1};
        }

        chained.Step(kStep);
        ASSERT_EQ(chained.GetContactCount(), c.contactsBefore + 1);
        EXPECT_EQ(!BridgeOf(chained, left).collisions.empty(), c.lastPairPushed);
        EXPECT_EQ(chained.GetBody(left).velocity.x < 0.0f, c.lastPairPushed);
    }
}

// A kitten leaves when x is beyond 64 on either side or y is beyond 50; the limits themselves
// still count as inside, and there is none at the top. The sideways test wins when both apply, as
// (70, 60) shows.
TEST_F(PhysicsWorldTest, KittensLeaveSidewaysIntoTheOvenAndDownIntoTheHellfire)
{
    const struct
    {
        Vec2 position;
        const char* report;  // empty: the kitten stays
    } cases[] = {
        {{-64.5f, 0}, "game oven 8"}, {{64.0f, 0}, ""},           {{-64.0f, 0}, ""},
        {{64.001f, 0}, "game oven 8"}, {{0, 50.0f}, ""},           {{0, 50.001f}, "game hell 8"},
        {{70, 60}, "game oven 8"},    {{0, -500.0f}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.position.x << ", " << c.position.y);
        log.clear();
        AddSquareKitten(c.position.x, c.position.y);
        world.Step(0.0f);
        const bool leaves = *c.report != '\0';
        EXPECT_EQ(GameCalls(), leaves ? CallLog{c.report} : CallLog{});
        EXPECT_EQ(world.GetBodyCount(), leaves ? 8 : 9);
        // A kitten that stayed is put past the side limit, so that the second step removes it and
        // the next one gets index 8 again. The report this causes is wiped by the clear at the top
        // of the loop.
        if (!leaves)
            world.GetBody(8).position = {-100, 0};  // clear out for the next case
        world.Step(0.0f);
        ASSERT_EQ(world.GetBodyCount(), 8);
    }
}

// Removal moves the last body into the gap. When 8 of 8, 9, 10 leaves, body 10 becomes 8 and its
// bridge hears the new id at once. The freed index is then looked at again: in the third case the
// moved body leaves as 8 too, and body 9 follows into its place. Removing the last body moves
// nothing, so no id is sent.
TEST_F(PhysicsWorldTest, TheLastBodyTakesTheFreedIndexAndLearnsItInTheSameStep)
{
    const struct
    {
        const char* name;
        std::vector<int> leavers;
        CallLog expected;
        std::vector<int> remainingSerials;  // bridges at 8, 9, ...
    } cases[] = {
        {"first of three", {8}, {"game oven 8", "bridge0 deleted", "bridge2 id 8"}, {2, 1}},
        {"the last body", {10}, {"game oven 10", "bridge2 deleted"}, {0, 1}},
        // The moved body leaves too, under its new index.
        {"first and last",
         {8, 10},
         {"game oven 8", "bridge0 deleted", "bridge2 id 8", "game oven 8", "bridge2 deleted",
          "bridge1 id 8"},
         {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CallLog calls;
        // A factory for each case starts its serials at 0 again, which the expected strings need.
        FakeBridgeFactory numbered(&calls);
        CPhysicsWorld three;
        ParkScene(three);
        three.SetBridgeFactory(&numbered);
        FakeGame reports(&calls);
        murrak::SetGameObject(&reports);
        for (float x : {-20.0f, 0.0f, 20.0f})
            three.AddKitten(x, 0, 0, 0);
        // This step lets the bridges hear their first ids; clearing the calls afterwards leaves
        // just the changes caused by the removals.
        three.Step(0.0f);
        calls.clear();

        for (int index : c.leavers)
            three.GetBody(index).position.x = -64.5f;
        three.Step(0.0f);
        EXPECT_EQ(calls, c.expected);
        ASSERT_EQ(three.GetBodyCount(), 8 + static_cast<int>(c.remainingSerials.size()));
        for (std::size_t k = 0; k < c.remainingSerials.size(); ++k) {
            const int index = 8 + static_cast<int>(k);
            EXPECT_EQ(BridgeOf(three, index).serial, c.remainingSerials[k]);
            EXPECT_EQ(BridgeOf(three, index).GetId(), index);
        }
        // reports lives for one pass of the loop, so the fixture's object is published again
        // before it is gone.
        murrak::SetGameObject(&game);
    }
}

TEST_F(PhysicsWorldTest, FastSpinCostsHairEachStep)
{
    const struct
    {
        float spin;
        float hairAfter;
        int hairLosses;
    } cases[] = {{5.0f, 100.0f, 0}, {-5.0f, 100.0f, 0}, {5.5f, 100.0f - 6.05f, 1},
                 {10.0f, 80.0f, 1}, {-10.0f, 80.0f, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spin);
        const int index = AddSquareKitten(0, -200);
        world.GetBody(index).angularVelocity = c.spin;
        FakeBridge& bridge = BridgeOf(world, index);
        bridge.hair = 100.0f;
        world.Step(kStep);
        EXPECT_FLOAT_EQ(bridge.hair, c.hairAfter);
        EXPECT_EQ(bridge.hairLosses, c.hairLosses);
        EXPECT_EQ(bridge.spin, c.spin);
        // The bridge is deleted along with its kitten in the step below, so the checks on it have
        // to come before this point. Since each kitten is gone before the next arrives, all five
        // leave as index 8.
        world.GetBody(index).position.y = 100;  // gone with the next step
        world.GetBody(index).angularVelocity = 0;
        world.Step(0.0f);
    }
    EXPECT_EQ(GameCalls(), CallLog(5, "game hell 8"));
}

TEST_F(PhysicsWorldTest, OvenDoorOpensAtNoHairAndClosesWhenAKittenLeaves)
{
    // Shut, then open. Gravity pulls toward +y, so the smaller value means the door has been
    // lifted by 20.
    const float doorY[] = {-25.0f, -45.0f};
    const int spinner = AddSquareKitten(-30, -300);
    const int other = AddSquareKitten(30, -300);
    // At 20 a step, 25 hair leaves 5 after the first step, which keeps the door shut, and -15
    // after the second, which opens it.
    BridgeOf(world, spinner).hair = 25.0f;
    world.GetBody(spinner).angularVelocity = 10.0f;  // 20 hair per step

    world.Step(kStep);
    EXPECT_EQ(world.GetBody(CPhysicsWorld::kOvenDoor).position.y, doorY[0]);
    EXPECT_TRUE(GameCalls().empty());

    world.Step(kStep);  // hair -15: open
    EXPECT_EQ(world.GetBody(CPhysicsWorld::kOvenDoor).position.y, doorY[1]);
    EXPECT_TRUE(murrak::GetPhysicsProcessState().doorOpen);
    world.Step(kStep);  // still bald: no second opening
    EXPECT_EQ(GameCalls(), (CallLog{"game open door"}));

    // The departure is reported before the door closes. The spinner is still bald, but it does not
    // open the door again within this same step.
    world.GetBody(other).position.x = 70;
    world.Step(kStep);
    EXPECT_EQ(GameCalls(), (CallLog{"game open door", "game oven 9", "game close door"}));
    EXPECT_EQ(world.GetBody(CPhysicsWorld::kOvenDoor).position.y, doorY[0]);
    EXPECT_FALSE(murrak::GetPhysicsProcessState().doorOpen);

    // Closed again, the bald spinner opens it on its next step.
    world.Step(kStep);
    EXPECT_EQ(world.GetBody(CPhysicsWorld::kOvenDoor).position.y, doorY[1]);
}

TEST_F(PhysicsWorldTest, WithoutAGameObjectKittensStillLeaveAndTheDoorStillMoves)
{
    murrak::SetGameObject(nullptr);
    const int spinner = AddSquareKitten(-30, -300);
    BridgeOf(world, spinner).hair = 1.0f;
    world.GetBody(spinner).angularVelocity = 10.0f;
    world.Step(kStep);
    EXPECT_EQ(world.GetBody(CPhysicsWorld::kOvenDoor).position.y, -45.0f);

    // One kitten leaves by each exit in the same step. The spinner remains, which makes nine
    // bodies, and the door is shut again.
    AddSquareKitten(80, 0);
    AddSquareKitten(0, 60);
    world.GetBody(spinner).angularVelocity = 0.0f;
    world.Step(kStep);
    EXPECT_EQ(world.GetBodyCount(), 9);
    EXPECT_EQ(world.GetBody(CPhysicsWorld::kOvenDoor).position.y, -25.0f);

    world.GetBody(spinner).position.y = 100;
    world.Step(kStep);
    EXPECT_EQ(world.GetBodyCount(), 8);
    EXPECT_TRUE(GameCalls().empty());
}

// The bridge is told the state at the end of the step: x = 3 + 10 * 0.999 * 0.015 = 3.14985 and
// angle 2 * 0.015 = 0.03. The spin arrives unchanged, so the damping applied to velocity does not
// touch it.
TEST_F(PhysicsWorldTest, BridgesHearPlaceAndSpinAfterIntegration)
{
    const int index = AddSquareKitten(3, 4, 10, 0);
    world.GetBody(index).angularVelocity = 2.0f;
    world.GetBody(index).variant = 2;
    world.Step(kStep);
    const FakeBridge& bridge = BridgeOf(world, index);
    EXPECT_EQ(bridge.GetId(), index);
    EXPECT_EQ(bridge.position, world.GetBody(index).position);
    EXPECT_FLOAT_EQ(bridge.position.x, 3.0f + 10.0f * 0.999f * kStep);
    EXPECT_FLOAT_EQ(bridge.angle, 2.0f * kStep);
    EXPECT_EQ(bridge.spin, 2.0f);
    EXPECT_EQ(bridge.variant, 2);
}

TEST_F(PhysicsWorldTest, SteeringTowardNearAndFarTargets)
{
    world.GetBody(CPhysicsWorld::kPlayer).position = {0, 0};
    // Dividing the distance by 0.05 s gives the speed needed to arrive in that time, and the curve
    // bends it toward a ceiling of 75. A distance of 50 asks for 1000 and gets practically 75.
    const auto farSpeed = [](float distance) {
        return 75.0f * (1.0f - std::exp(-0.04f * distance / 0.05f));
    };
    // Near is judged for each axis, not by length: a needed velocity of (1, 1) is used as it is,
    // though it is longer than 1. The bounds are uneven, since +1 is near and -1 is far, and the
    // speed jumps there from 1 to 75 * (1 - exp(-0.04)), about 2.94.
    const struct
    {
        const char* name;
        Vec2 target;
        Vec2 velocity;
    } cases[] = {
        {"0.04 to the right", {0.04f, 0}, {0.8f, 0}},
        {"near, both axes", {-0.03f, 0.045f}, {-0.6f, 0.9f}},
        {"exactly one unit per second", {0.05f, 0.05f}, {1.0f, 1.0f}},
        {"minus one is already far", {-0.05f, 0}, {-farSpeed(0.05f), 0}},
        {"10 to the right", {10, 0}, {farSpeed(10), 0}},
        {"10 down", {0, 10}, {0, farSpeed(10)}},
        {"far diagonal", {-30, 40}, {-0.6f * farSpeed(50), 0.8f * farSpeed(50)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        world.SteerPlayer(c.target.x, c.target.y);
        const Body& player = world.GetBody(CPhysicsWorld::kPlayer);
        EXPECT_NEAR(player.velocity.x, c.velocity.x, 1e-4f);
        EXPECT_NEAR(player.velocity.y, c.velocity.y, 1e-4f);
        EXPECT_EQ(player.position, (Vec2{0, 0}));
    }
    EXPECT_FLOAT_EQ(farSpeed(10), 75.0f * (1.0f - std::exp(-8.0f)));

    // An arrival time of zero would mean a division by zero. The velocity checked next is still
    // the one from the last table entry, so that entry has to stay last.
    world.SteerPlayer(5, 5, 0.0f);  // no time to get there: ignored
    EXPECT_EQ(world.GetBody(CPhysicsWorld::kPlayer).velocity.x, -0.6f * farSpeed(50));
}

TEST_F(PhysicsWorldTest, SteeringTowardTheMousePointer)
{
    // Pixel (400, 300) is world (-0.25, 0): five units per second away.
    world.GetBody(CPhysicsWorld::kPlayer).position = {0, 0};
    // x = (400 * 0.71375 + 113 - 400) / 6 = -1.5 / 6 = -0.25, and y = (280 + 20 - 300) / 6 = 0.
    // Covering 0.25 in 0.05 s needs a speed of 5, which is far, so the exponent is 0.04 * 5 = 0.2.
    world.SteerPlayerToMouse(400, 300);
    EXPECT_FLOAT_EQ(world.GetBody(CPhysicsWorld::kPlayer).velocity.x,
                    -75.0f * (1.0f - std::exp(-0.2f)));
    EXPECT_EQ(world.GetBody(CPhysicsWorld::kPlayer).velocity.y, 0.0f);

    // A player already under the pointer stops.
    world.GetBody(CPhysicsWorld::kPlayer).position = {-0.25f, 0.0f};
    world.SteerPlayerToMouse(400, 300);
    EXPECT_EQ(world.GetBody(CPhysicsWorld::kPlayer).velocity, (Vec2{0, 0}));

    // Pixel (0, 0) is world (-47.83..., -46.67).
    world.GetBody(CPhysicsWorld::kPlayer).position = {((113.0f - 400.0f) / 6.0f) + 0.01f,
                                                      -280.0f / 6.0f};
    world.SteerPlayerToMouse(0, 0);
    EXPECT_NEAR(world.GetBody(CPhysicsWorld::kPlayer).velocity.x, -0.2f, 1e-3f);
    EXPECT_NEAR(world.GetBody(CPhysicsWorld::kPlayer).velocity.y, 0.0f, 1e-3f);
}

TEST(PhysicsWorldSteering, EveryPixelSteersTowardItsSqueezedWorldPointToTheLastBit)
{
    // target x = ((px * 0.71375 + 113) - 400) / 6 and target y =
    // ((py * q + 20) - 300) / 6 with q the float of 14/15, every intermediate
    // a float: steering toward that target by hand gives the same velocity,
    // bit for bit, as steering toward the pixel.
    const float q = 14.0f / 15.0f;
    // Steering sets the velocity and leaves the position alone, so both players stay at the origin
    // for the whole sweep and any difference comes from the conversion of the pixel.
    CPhysicsWorld byPixel;
    CPhysicsWorld byTarget;
    int differing = 0;
    std::string first;
    // The sweep goes two pixels past an 800 by 600 screen on each side, so negative and too large
    // coordinates must convert by the same formula, without clamping.
    for (int py = -2; py <= 601; ++py) {
        for (int px = -2; px <= 801; ++px) {
            // The grouping is part of what is checked: each float operation rounds, so folding the
            // constants together could change the last bit.
            const float x = ((static_cast<float>(px) * 0.71375f + 113.0f) - 400.0f) / 6.0f;
            const float y = ((static_cast<float>(py) * q + 20.0f) - 300.0f) / 6.0f;
            byPixel.SteerPlayerToMouse(px, py);
            byTarget.SteerPlayer(x, y, 0.05f);
            if (byPixel.GetBody(CPhysicsWorld::kPlayer).velocity !=
                byTarget.GetBody(CPhysicsWorld::kPlayer).velocity) {
                // Differences are counted rather than asserted one by one, so a wrong formula
                // gives one message naming the first pixel instead of hundreds of thousands.
                if (differing++ == 0)
                    first = std::to_string(px) + ", " + std::to_string(py);
            }
        }
    }
    EXPECT_EQ(differing, 0) << "first at pixel " << first;
}

TEST_F(PhysicsWorldTest, ZeroMassPairGivesNoImpulse)
{
    // Blank bodies have zero inverse mass and inertia, so the divisor of the impulse is zero. The
    // answer has to be a zero vector, not an infinity or NaN that would spread into the
    // velocities.
    Body fixedA, fixedB;
    fixedB.position = {1, 0};
    const Vec2 impulse =
        murrak::ComputeImpulse(1.0f, {1, 0}, {-1, 0}, {0.5f, 0}, {-1, 0}, fixedA, fixedB);
    EXPECT_EQ(impulse, (Vec2{0, 0}));
}

}  // namespace
