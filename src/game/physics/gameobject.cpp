// The process-wide pointer to the rules object that receives the world's
// and the bridges' reports.
#include "game/physics/gameobject.h"

namespace murrak {

namespace {

// Constant-initialised, so it reads null before any constructor has run.
IGameObject* gGameObject = nullptr;

}  // namespace

void SetGameObject(IGameObject* game)
{
    gGameObject = game;
}

IGameObject* GetGameObject()
{
    return gGameObject;
}

}  // namespace murrak
