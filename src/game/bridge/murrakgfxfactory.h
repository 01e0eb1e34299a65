// CMurrakGfxFactory: makes the bridges of the physics world's bodies, each
// reporting to the factory's game object.
#ifndef MURRAK_BRIDGE_MURRAKGFXFACTORY_H
#define MURRAK_BRIDGE_MURRAKGFXFACTORY_H

#include <memory>

#include "game/physics/physicsgfxbridge.h"

namespace murrak {

class IGameObject;

class CMurrakGfxFactory : public IPhysicsGfxBridgeFactory
{
public:
    // A new CMurrakGfx reporting to the game set now (null: to nobody).
    std::unique_ptr<IPhysicsGfxBridge> Create() override;

    // Not owned; must outlive every bridge made after this call.
    void SetGame(IGameObject* game) { mGame = game; }

private:
    IGameObject* mGame = nullptr;  // not owned
};

}  // namespace murrak

#endif
