// Steering the player from the mouse pointer. The pointer's pixel is
// squeezed onto the pixels of the play-field and taken into world units by
// the screen geometry (game/physics/screengeometry.h); the player gets the
// velocity that reaches that point in about kSteeringTime seconds. The world
// (game/physics/physicsworld.h) sets it on the player's body.
//
//     pointer x 0 .. 799  ->  pixels 113 .. 683.3  ->  world -47.8 .. 47.2
//     pointer y 0 .. 599  ->  pixels  20 .. 579.1  ->  world -46.7 .. 46.5
//
// Every intermediate is a float, in the order written, so a pixel gives the
// same point and the same velocity on every machine.
#ifndef MURRAK_PHYSICS_PLAYERSTEERING_H
#define MURRAK_PHYSICS_PLAYERSTEERING_H

#include "game/physics/vec2.h"

namespace murrak {

// The time, in seconds, in which the player is steered to reach the
// pointer's point.
constexpr float kSteeringTime = 0.05f;

// The world point the player is steered toward from a screen pixel.
Vec2 PlayerTargetOfPixel(int pixelX, int pixelY);

// The velocity that takes a body at position to target in about time
// seconds (time above 0): the difference over the time while both of its
// components lie within (-1, 1]; otherwise along it at
// 75 * (1 - e^(-0.04 * length)) units per second, so that far targets are
// approached at nearly 75.
Vec2 SteeringVelocity(Vec2 position, Vec2 target, float time);

// Whether a point comes within reach of the ground the pointer steers the
// player over (the targets of every pixel of the screen, a rectangle): not
// farther than reach from it. The walls do not fence that ground in; a point
// that is not a number counts as within reach.
bool IsWithinReachOfPointerGround(Vec2 point, double reach);

}  // namespace murrak

#endif
