// Impulses between bodies: the impulse of one contact and its application.
#include "game/physics/body.h"

namespace murrak {

void Body::ApplyImpulse(Vec2& impulse, Vec2 point, Body& other)
{
    impulse = impulse * 0.9f;
    if (bridge)
        bridge->OnCollision(Dot(impulse, impulse), other.bridge.get());
    velocity = velocity + impulse * inverseMass;
    const Vec2 r = point - position;
    // An impulse whose line passes through the centre has a zero cross product and adds no turn.
    angularVelocity += Cross(r, impulse) * inverseInertia;
}

Vec2 ComputeImpulse(float restitution, Vec2 velocityA, Vec2 velocityB, Vec2 point,
                    Vec2 normal, const Body& a, const Body& b)
{
    const float turnA = Cross(point - a.position, normal);
    const float turnB = Cross(point - b.position, normal);
    const float resistance = a.inverseMass + b.inverseMass +
                             a.inverseInertia * (turnA * turnA) +
                             b.inverseInertia * (turnB * turnB);
    // Written as a negation so that a NaN sum is turned away along with zero, before the division.
    if (!(resistance > 0.0f))
        return {};
    // With restitution 0.5, a closing velocity of -4 along the normal and resistance 2, j is 3,
    // which pushes a along the normal.
    const float j = -(1.0f + restitution) * Dot(normal, velocityA - velocityB) / resistance;
    return j * normal;
}

}  // namespace murrak
