// CDeathToASprite: a fake thread that holds a sprite for a lifetime of the
// global clock and then lets it go, so the effects, signs and popups of the
// game vanish on their own. It kills itself once the lifetime has passed;
// the next fake-thread walk deletes it and so releases the sprite (the last
// holder deletes the sprite, which leaves the screen with its animators).
// One still waiting when the program quits is deleted by the kernel before
// the tasks stop, while the graphics that free the sprite's images run.
#ifndef MURRAK_HUD_DEATHTOASPRITE_H
#define MURRAK_HUD_DEATHTOASPRITE_H

#include <cstdint>

#include "velk/gfx/sprite/sprite.h"
#include "velk/tasks/fakethread.h"
#include "velk/utils/smartptr/smartptr.h"

namespace murrak {

class CDeathToASprite : public velk::CFakeThread
{
public:
    // Holds sprite from now on; made with new and left to the fake-thread
    // walk, which deletes it.
    CDeathToASprite(const velk::CSmartPtr<velk::CSprite>& sprite, std::uint32_t lifetime);
    // Releases the sprite.
    ~CDeathToASprite() override;

    // Kills the thread once its time has reached the lifetime.
    void Update() override;

private:
    velk::CSmartPtr<velk::CSprite> mSprite;
    std::uint32_t mLifetime;
};

// Lets sprite go about ms from now (a new CDeathToASprite, left to the walk).
void KillSpriteAfter(const velk::CSmartPtr<velk::CSprite>& sprite, std::uint32_t ms);

}  // namespace murrak

#endif
