// The game task's handle on the physics world: owns one world for its whole
// life, forwards to it and remembers the latest mouse position it steered
// toward. Every forwarder does nothing (SpawnKitten gives 0) without a world.
#ifndef MURRAK_PHYSICS_PHYSICSHOLDER_H
#define MURRAK_PHYSICS_PHYSICSHOLDER_H

#include <memory>

#include "game/physics/physicsworld.h"

namespace murrak {

class CPhysicsHolder
{
public:
    CPhysicsHolder();
    ~CPhysicsHolder();
    CPhysicsHolder(const CPhysicsHolder&) = delete;
    CPhysicsHolder& operator=(const CPhysicsHolder&) = delete;

    // Not owned; must outlive every later ResetWorld and SpawnKitten.
    void SetBridgeFactory(IPhysicsGfxBridgeFactory* factory);
    // A new game's scene (seeded from the clock).
    void ResetWorld();
    // Stores the pointer position (screen pixels), then steers the player
    // toward it.
    void SetMouse(int x, int y);
    // Advances the world by the given milliseconds (as seconds).
    void Step(unsigned int milliseconds);
    // A new kitten; its body index.
    int SpawnKitten();

    int GetMouseX() const { return mMouseX; }
    int GetMouseY() const { return mMouseY; }
    // The held world; owned by the holder.
    CPhysicsWorld* GetWorld() { return mWorld.get(); }

private:
    std::unique_ptr<CPhysicsWorld> mWorld;
    int mMouseX = 0;
    int mMouseY = 0;
};

}  // namespace murrak

#endif
