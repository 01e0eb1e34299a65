// Stand-ins for the bridges, their factory and the rules object, so the
// physics world can be tested without sprites or rules. They write what
// they are told into a shared call log, in order.
#ifndef MURRAK_TESTS_PHYSICS_FAKES_H
#define MURRAK_TESTS_PHYSICS_FAKES_H

#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/physics/gameobject.h"
#include "game/physics/physicsgfxbridge.h"
#include "game/physics/physicsworld.h"

namespace murrak::testing {

using CallLog = std::vector<std::string>;

// Exact text of a float, for logs compared across runs.
inline std::string Exact(float value)
{
    std::ostringstream text;
    text << std::hexfloat << value;
    return text.str();
}

struct Collision
{
    float strength;
    IPhysicsGfxBridge* other;
};

// Logs its deletion, every change of its id and, when logCollisions is set,
// every collision and hair loss; keeps the latest values it was given.
class FakeBridge : public IPhysicsGfxBridge
{
public:
    FakeBridge(int serial, CallLog* log) : serial(serial), mLog(log) {}
    ~FakeBridge() override { Write("deleted"); }

    void SetPosition(float x, float y, float angle, float, float, int, int variant) override
    {
        position = {x, y};
        this->angle = angle;
        this->variant = variant;
    }
    void SetId(int index) override
    {
        if (index != id)
            Write("id " + std::to_string(index));
        id = index;
    }
    void OnCollision(float strength, IPhysicsGfxBridge* other) override
    {
        collisions.push_back({strength, other});
        if (logCollisions)
            Write("hit " + Exact(strength) + " by " +
                  (other ? std::to_string(other->GetId()) : std::string("none")));
    }
    int GetId() const override { return id; }
    void SetSpin(float angularVelocity) override { spin = angularVelocity; }
    void OnHairLoss() override
    {
        ++hairLosses;
        if (logCollisions)
            Write("hair " + Exact(hair));
    }

    const int serial;
    int id = -1;
    Vec2 position;
    float angle = 0.0f;
    int variant = -1;
    float spin = 0.0f;
    int hairLosses = 0;
    bool logCollisions = false;
    std::vector<Collision> collisions;

private:
    void Write(const std::string& what)
    {
        if (mLog)
            mLog->push_back("bridge" + std::to_string(serial) + " " + what);
    }

    CallLog* mLog;  // not owned; outlives the bridge
};

// Numbers its bridges 0, 1, 2, ... in order of creation.
class FakeBridgeFactory : public IPhysicsGfxBridgeFactory
{
public:
    explicit FakeBridgeFactory(CallLog* log) : mLog(log) {}

    std::unique_ptr<IPhysicsGfxBridge> Create() override
    {
        auto bridge = std::make_unique<FakeBridge>(mCreated++, mLog);
        bridge->hair = startingHair;
        bridge->logCollisions = logCollisions;
        return bridge;
    }

    float startingHair = 3000.0f;
    bool logCollisions = false;

private:
    CallLog* mLog;  // not owned
    int mCreated = 0;
};

class FakeGame : public IGameObject
{
public:
    explicit FakeGame(CallLog* log) : mLog(log) {}

    void OpenOvenDoorEffect() override { mLog->push_back("game open door"); }
    void CloseOvenDoorEffect() override { mLog->push_back("game close door"); }
    void OnKittenInOven(int index) override
    {
        mLog->push_back("game oven " + std::to_string(index));
    }
    void OnKittenFellToHell(int index) override
    {
        mLog->push_back("game hell " + std::to_string(index));
    }
    // The world itself never sends the bridges' reports.
    void OnKittenHit(int, float, Vec2, int, float) override { mLog->push_back("game hit"); }
    void OnKittenSpin(int, Vec2, float, float) override { mLog->push_back("game spin"); }
    void SwapKittenIds(int, int) override { mLog->push_back("game swap"); }
    void SetKittenPosition(int, Vec2) override { mLog->push_back("game position"); }

private:
    CallLog* mLog;  // not owned
};

// The fake bridge of a body; fails the test when it has another or none.
inline FakeBridge& BridgeOf(CPhysicsWorld& world, int index)
{
    auto* bridge = dynamic_cast<FakeBridge*>(world.GetBody(index).bridge.get());
    if (!bridge)
        throw std::logic_error("body " + std::to_string(index) + " has no fake bridge");
    return *bridge;
}

// Turns the eight blank scene bodies of a new world into static boxes far
// from the play-field, out of the way of the bodies a test places.
inline void ParkScene(CPhysicsWorld& world)
{
    for (int i = 0; i < CPhysicsWorld::kSceneBodyCount; ++i) {
        Body& body = world.GetBody(i);
        body.shape = Body::kBox;
        body.kind = Body::kStatic;
        body.halfExtents = {1.0f, 1.0f};
        body.position = {1000.0f + 10.0f * static_cast<float>(i), 1000.0f};
    }
    world.GetBody(CPhysicsWorld::kOvenDoor).position.y = -25.0f;
    world.GetBody(CPhysicsWorld::kOvenDoor).position.x = -1000.0f;
}

}  // namespace murrak::testing

#endif
