// What the rules remember of one kitten while it is in play.
#ifndef MURRAK_RULES_KITTENRECORD_H
#define MURRAK_RULES_KITTENRECORD_H

#include <cstdint>
#include <vector>

#include "game/physics/vec2.h"

namespace murrak {

struct KittenRecord
{
    // Set by a player touch, cleared by every logic tick.
    bool touchedThisTick = false;
    // The kitten's latest world position (from its bridge).
    Vec2 position;
    // Where the player last touched it; (0, 0) until then.
    Vec2 touchPosition;
    // The sum of its hit points.
    int damageBonus = 0;
    float lastHair = 3000.0f;
    // The scene body that touched it most recently; 8 (none) at first.
    int lastToucher = 8;
    std::uint32_t lastSpinTime = 0;
    int spinCount = 0;
    // Every scene-body touch in order (7 the player, 1 the right lower wall).
    std::vector<int> touchers;
    // What it has earned while in play.
    int accumulatedScore = 0;
    // Where it has lain nearly still out of the player's reach, and since
    // when (game clock); a kitten that stays so is pushed back into play.
    // The first logic tick sets them: the world's origin is within reach.
    Vec2 restPosition;
    std::uint32_t restSince = 0;
};

}  // namespace murrak

#endif
