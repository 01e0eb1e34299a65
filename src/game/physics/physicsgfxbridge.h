// What the physics world sees of the rest of the game per body: a bridge
// that places the body's picture and hears of its collisions and spinning,
// and the factory the world asks for a new bridge. The world knows nothing
// else of sprites or rules.
#ifndef MURRAK_PHYSICS_PHYSICSGFXBRIDGE_H
#define MURRAK_PHYSICS_PHYSICSGFXBRIDGE_H

#include <memory>

namespace murrak {

// One per body, owned by the body (replacing the bridge, removing the body
// and destroying the world delete it). Every call comes from inside a world
// step; none of them may add or remove bodies of that world.
class IPhysicsGfxBridge
{
public:
    virtual ~IPhysicsGfxBridge() = default;

    // Each step, after integration: the body's centre and angle (world units,
    // radians), half extents, shape (0 circle, 1 box) and variant.
    virtual void SetPosition(float x, float y, float angle, float halfWidth,
                             float halfHeight, int shape, int variant) = 0;
    // Each step, before SetPosition: the body's index in the world. It
    // changes when the world moves the body into a slot freed by a removal.
    virtual void SetId(int index) = 0;
    // An impulse applied to this body: strength is its squared length; other
    // is the bridge of the body it came from, or null when that has none.
    virtual void OnCollision(float strength, IPhysicsGfxBridge* other) = 0;
    // The index last given by SetId.
    virtual int GetId() const = 0;
    // Each step, after SetPosition: the angular velocity, radians per second.
    virtual void SetSpin(float angularVelocity) = 0;
    // The body spins fast enough to lose hair; hair has just been lowered.
    virtual void OnHairLoss() = 0;

    // The body's hair. The world lowers it while the body spins faster than
    // 5 radians per second and opens the oven door when it reaches 0; its
    // starting value is the implementation's.
    float hair = 0.0f;
};

// Makes the bridges of a world's bodies. The world keeps a plain pointer to
// its factory, which must outlive every Reset, AddKitten and SpawnKitten of
// that world.
class IPhysicsGfxBridgeFactory
{
public:
    virtual ~IPhysicsGfxBridgeFactory() = default;

    // A new bridge for a body; the caller owns it.
    virtual std::unique_ptr<IPhysicsGfxBridge> Create() = 0;
};

}  // namespace murrak

#endif
