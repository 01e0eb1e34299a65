// The reports the game rules receive from the physics world and from the
// body bridges, and the one process-wide pointer through which both reach
// the rules object. The rules object implements this interface and
// publishes itself with SetGameObject.
#ifndef MURRAK_PHYSICS_GAMEOBJECT_H
#define MURRAK_PHYSICS_GAMEOBJECT_H

#include "game/physics/vec2.h"

namespace murrak {

// Indices are body indices of the world: 0 to 7 the fixed scene, kittens
// from 8 on. Positions are world points; strengths are squared impulses.
// Every report is sent from inside a physics step and must not add or remove
// bodies of the world.
class IGameObject
{
public:
    virtual ~IGameObject() = default;

    // From the world.
    // The oven door opens: a body has lost all its hair.
    virtual void OpenOvenDoorEffect() = 0;
    // A kitten leaves the play-field while the door is open.
    virtual void CloseOvenDoorEffect() = 0;
    // A kitten is out sideways, into the oven. It is removed right after.
    virtual void OnKittenInOven(int index) = 0;
    // A kitten dropped through the floor. It is removed right after.
    virtual void OnKittenFellToHell(int index) = 0;

    // From the bridges.
    // A collision impulse reported to the bridge of body index; otherIndex
    // is 0 when the other body has no bridge.
    virtual void OnKittenHit(int index, float strength, Vec2 position,
                             int otherIndex, float hair) = 0;
    // A body that loses hair while spinning.
    virtual void OnKittenSpin(int index, Vec2 position, float angularVelocity,
                              float hair) = 0;
    // The world moved the body of index from into the freed index to.
    virtual void SwapKittenIds(int from, int to) = 0;
    // A kitten body moved.
    virtual void SetKittenPosition(int index, Vec2 position) = 0;
};

// Publishes the rules object (null withdraws it). Not owned: the caller
// withdraws it before destroying it. Null at start; while it is null the
// world and the bridges send no report.
void SetGameObject(IGameObject* game);

// The published rules object, or null.
IGameObject* GetGameObject();

}  // namespace murrak

#endif
