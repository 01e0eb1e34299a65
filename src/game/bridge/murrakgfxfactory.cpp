// The maker of the game's body bridges.
#include "game/bridge/murrakgfxfactory.h"

#include "game/bridge/murrakgfx.h"

namespace murrak {

std::unique_ptr<IPhysicsGfxBridge> CMurrakGfxFactory::Create()
{
    return std::make_unique<CMurrakGfx>(mGame);
}

}  // namespace murrak
