// The physics holder: the world's owner and the game task's forwarder to it.
#include "game/physics/physicsholder.h"

namespace murrak {

CPhysicsHolder::CPhysicsHolder() : mWorld(std::make_unique<CPhysicsWorld>()) {}

CPhysicsHolder::~CPhysicsHolder() = default;

void CPhysicsHolder::SetBridgeFactory(IPhysicsGfxBridgeFactory* factory)
{
    if (mWorld)
        mWorld->SetBridgeFactory(factory);
}

void CPhysicsHolder::ResetWorld()
{
    if (mWorld)
        mWorld->Reset();
}

void CPhysicsHolder::SetMouse(int x, int y)
{
    mMouseX = x;
    mMouseY = y;
    if (mWorld)
        mWorld->SteerPlayerToMouse(x, y);
}

void CPhysicsHolder::Step(unsigned int milliseconds)
{
    // Dividing by 1000.0 keeps the fraction an integer division would drop: 16 ms becomes 0.016 s.
    // The world caps each step at 0.05 s, so a 200 ms frame still advances the scene by 0.05 s.
    if (mWorld)
        mWorld->Step(static_cast<float>(milliseconds / 1000.0));
}

int CPhysicsHolder::SpawnKitten()
{
    return mWorld ? mWorld->SpawnKitten() : 0;
}

}  // namespace murrak
