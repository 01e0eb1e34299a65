// Timed release of sprites.
#include "game/hud/deathtoasprite.h"

namespace murrak {

CDeathToASprite::CDeathToASprite(const velk::CSmartPtr<velk::CSprite>& sprite,
                                 std::uint32_t lifetime)
    : mSprite(sprite), mLifetime(lifetime)
{
    SetInterval(lifetime);
    // Nobody keeps it: the walk deletes it, and the kernel at quit while it
    // still waits.
    LeaveToTheWalk();
    Start();
}

CDeathToASprite::~CDeathToASprite() = default;

void CDeathToASprite::Update()
{
    if (GetTime() >= mLifetime)
        Kill();
}

void KillSpriteAfter(const velk::CSmartPtr<velk::CSprite>& sprite, std::uint32_t ms)
{
    new CDeathToASprite(sprite, ms);
}

}  // namespace murrak
