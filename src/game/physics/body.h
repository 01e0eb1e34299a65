// One rigid body of the physics world and the impulse between two bodies.
// Plain value type with public fields; the world owns the bodies and hands
// out their indices as identities.
#ifndef MURRAK_PHYSICS_BODY_H
#define MURRAK_PHYSICS_BODY_H

#include <memory>

#include "game/physics/physicsgfxbridge.h"
#include "game/physics/vec2.h"

namespace murrak {

struct Body
{
    static constexpr int kCircle = 0;
    static constexpr int kBox = 1;

    static constexpr int kDynamic = 0;  // falls under gravity
    static constexpr int kStatic = 1;   // never moves, never meets another static body
    static constexpr int kPlayer = 4;   // no gravity, steered

    int shape = kCircle;
    // Half width and half height; a circle's radius is the half width.
    Vec2 halfExtents;
    Vec2 position;
    // The centre before the latest integration.
    Vec2 previousPosition;
    float angle = 0.0f;
    Vec2 velocity;
    float angularVelocity = 0.0f;
    // 0 for an immovable body.
    float inverseMass = 0.0f;
    float inverseInertia = 0.0f;
    int kind = kDynamic;
    // Handed to the bridge untouched (a kitten's look).
    int variant = 0;
    // Owned; may be null.
    std::unique_ptr<IPhysicsGfxBridge> bridge;

    // Applies 0.9 * impulse at the world point, writing the scaled impulse
    // back into impulse, and tells this body's bridge (if any) its squared
    // length together with other's bridge (or null). Applying the negated
    // result to the second body of a contact therefore gives it -0.81 times
    // the impulse first computed.
    void ApplyImpulse(Vec2& impulse, Vec2 point, Body& other);
};

// The impulse J = j*n of a contact with restitution e between bodies a and
// b, whose velocities at the contact point are velocityA and velocityB:
//   j = -(1 + e)(n.(vA - vB)) / (1/mA + 1/mB + (rA x n)^2/IA + (rB x n)^2/IB)
// with r the point relative to each centre. Two bodies that can neither move
// nor turn give the zero impulse.
Vec2 ComputeImpulse(float restitution, Vec2 velocityA, Vec2 velocityB, Vec2 point,
                    Vec2 normal, const Body& a, const Body& b);

}  // namespace murrak

#endif
