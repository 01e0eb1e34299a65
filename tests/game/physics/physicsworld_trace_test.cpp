// A long, crowded stretch of play whose every detail is pinned: every body's
// state, every contact and every call to the bridges and the rules, mixed
// into one hash step by step. Any change to what a step computes, however
// small (one bit of one float), changes the hash; a change of speed alone
// must not.
#include <cstdint>
#include <memory>

#include <gtest/gtest.h>

#include "game/physics/gameobject.h"
#include "game/physics/physicsgfxbridge.h"
#include "game/physics/physicsworld.h"
#include "velk/utils/random/rand.h"

namespace {

using murrak::Vec2;

// 64-bit FNV-1a over the bytes of the values mixed in.
class TraceHash
{
public:
    template <class T>
    void Mix(T value)
    {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
        for (std::size_t i = 0; i < sizeof value; ++i) {
            mHash ^= bytes[i];
            mHash *= 1099511628211ull;
        }
    }
    void Mix(Vec2 v)
    {
        Mix(v.x);
        Mix(v.y);
    }
    std::uint64_t Value() const { return mHash; }

private:
    std::uint64_t mHash = 1469598103934665603ull;
};

class HashingBridge : public murrak::IPhysicsGfxBridge
{
public:
    HashingBridge(TraceHash* trace, float startingHair) : mTrace(trace) { hair = startingHair; }
    void SetPosition(float x, float y, float angle, float halfWidth, float halfHeight,
                     int shape, int variant) override
    {
        for (float value : {1.0f, x, y, angle, halfWidth, halfHeight})
            mTrace->Mix(value);
        mTrace->Mix(shape);
        mTrace->Mix(variant);
    }
    void SetId(int index) override
    {
        mTrace->Mix(2);
        mTrace->Mix(index);
        mId = index;
    }
    void OnCollision(float strength, murrak::IPhysicsGfxBridge* other) override
    {
        mTrace->Mix(3);
        mTrace->Mix(strength);
        mTrace->Mix(other ? other->GetId() : -1);
    }
    int GetId() const override { return mId; }
    void SetSpin(float angularVelocity) override
    {
        mTrace->Mix(4);
        mTrace->Mix(angularVelocity);
    }
    void OnHairLoss() override
    {
        mTrace->Mix(5);
        mTrace->Mix(hair);
    }

private:
    TraceHash* mTrace;  // not owned; outlives the bridge
    int mId = -1;
};

class HashingBridgeFactory : public murrak::IPhysicsGfxBridgeFactory
{
public:
    explicit HashingBridgeFactory(TraceHash* trace) : mTrace(trace) {}
    std::unique_ptr<murrak::IPhysicsGfxBridge> Create() override
    {
        // Little hair, so the oven door opens and shuts again and again.
        return std::make_unique<HashingBridge>(mTrace, 600.0f);
    }

private:
    TraceHash* mTrace;  // not owned
};

class HashingGame : public murrak::IGameObject
{
public:
    explicit HashingGame(TraceHash* trace) : mTrace(trace) {}
    void OpenOvenDoorEffect() override { mTrace->Mix(10); }
    void CloseOvenDoorEffect() override { mTrace->Mix(11); }
    void OnKittenInOven(int index) override { Report(12, index); }
    void OnKittenFellToHell(int index) override { Report(13, index); }
    void OnKittenHit(int, float, Vec2, int, float) override {}
    void OnKittenSpin(int, Vec2, float, float) override {}
    void SwapKittenIds(int, int) override {}
    void SetKittenPosition(int, Vec2) override {}

    int leavers = 0;

private:
    void Report(int what, int index)
    {
        mTrace->Mix(what);
        mTrace->Mix(index);
        ++leavers;
    }

    TraceHash* mTrace;  // not owned
};

void MixWorld(TraceHash& trace, const murrak::CPhysicsWorld& world)
{
    trace.Mix(world.GetBodyCount());
    for (int i = 0; i < world.GetBodyCount(); ++i) {
        const murrak::Body& body = world.GetBody(i);
        trace.Mix(body.shape);
        for (Vec2 v : {body.halfExtents, body.position, body.previousPosition, body.velocity})
            trace.Mix(v);
        for (float value : {body.angle, body.angularVelocity, body.inverseMass,
                            body.inverseInertia})
            trace.Mix(value);
        trace.Mix(body.kind);
        trace.Mix(body.variant);
    }
    trace.Mix(world.GetContactCount());
    for (int c = 0; c < world.GetContactCount(); ++c) {
        const murrak::Contact& contact = world.GetContact(c);
        trace.Mix(contact.a);
        trace.Mix(contact.b);
        for (Vec2 v : {contact.pointA, contact.pointB, contact.normal, contact.mid})
            trace.Mix(v);
    }
}

struct TraceResult
{
    std::uint64_t hash;
    int leavers;
    long contacts;
};

// Thirty kittens kept in play, half dropped at their usual place and half
// thrown in from anywhere above the field; the pointer swept across and up
// and down; the world reset now and then, which turns the kittens in play
// into default circles.
TraceResult PlayCrowdedRun(int steps)
{
    murrak::ResetPhysicsProcessState();
    TraceHash trace;
    HashingBridgeFactory factory(&trace);
    HashingGame game(&trace);
    murrak::SetGameObject(&game);
    murrak::CPhysicsWorld world;
    world.SetBridgeFactory(&factory);
    world.Reset(777u);
    long contacts = 0;
    for (int step = 0; step < steps; ++step) {
        if (step % 1000 == 499)
            world.Reset(777u + static_cast<unsigned int>(step));
        for (int added = 0; added < 3 && world.GetBodyCount() < 8 + 30; ++added) {
            if (velk::Rand() % 2 == 0) {
                world.SpawnKitten();
            } else {
                const float x = static_cast<float>(velk::Rand() % 100 - 50);
                const float y = static_cast<float>(-(velk::Rand() % 120) - 20);
                const float vx = static_cast<float>(velk::Rand() % 200 - 100) * 0.5f;
                const float vy = static_cast<float>(velk::Rand() % 200 - 100) * 0.5f;
                world.AddKitten(x, y, vx, vy);
            }
        }
        const int sweep = step % 180;
        const int lift = step % 260;
        world.SteerPlayerToMouse((sweep < 90 ? sweep : 180 - sweep) * 800 / 90,
                                 100 + 3 * (lift < 130 ? lift : 260 - lift));
        world.Step(0.015f);
        MixWorld(trace, world);
        contacts += world.GetContactCount();
    }
    murrak::SetGameObject(nullptr);
    murrak::ResetPhysicsProcessState();
    return {trace.Value(), game.leavers, contacts};
}

TEST(PhysicsWorldTrace, ACrowdedRunGivesThePinnedHash)
{
    const TraceResult result = PlayCrowdedRun(3000);
    // The run is busy enough to mean something.
    EXPECT_GT(result.leavers, 100);
    EXPECT_GT(result.contacts, 1000);
    EXPECT_EQ(result.hash, 0x877aafb3899d5f66ull) << std::hex << result.hash;
}

}  // namespace
