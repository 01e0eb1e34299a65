// The game's short-lived pictures and sounds, as the rules ask for them:
// bonus signs that slide in from above the screen and stack when they come
// quickly, effect sprites that go after 2100 ms, the oven's slide, and the
// hit and burn sounds. Each picture is held by a timed release
// (game/hud/deathtoasprite.h); an animator moves it on the animation clock.
// What to show when is the rules' (game/rules/murrakgame.h).
#ifndef MURRAK_RULES_GAMEEFFECTS_H
#define MURRAK_RULES_GAMEEFFECTS_H

#include <cstdint>
#include <string>

#include "velk/gfx/sprite/sprite.h"
#include "velk/utils/rect/rect.h"

namespace murrak {

// The last bonus sign shown: when (global clock), the y it slid to and its
// height. A sign within a second of it slides to just below it.
struct SignStacking
{
    std::uint32_t lastTime = 0;
    int lastTargetY = 0;
    int lastHeight = 0;
};

// A sign from file that starts just above the top of the screen, centred
// across it, slides down to rest centred on y 125 (or below the last sign,
// see SignStacking) and back out over 2000 ms along "sin(t*3.14)*2", and
// goes after 2100 ms. False, and nothing shown or noted, when the file gives
// no picture.
bool SlideInBonusSign(const std::string& file, SignStacking& stacking);

// An effect sprite from file, centred on point unless a coordinate of it is
// 0 (then where its file puts it), moved toward target along expression
// over 2000 ms (clamped) unless the expression is empty, and gone after
// 2100 ms. Nothing when the file gives no picture.
void ShowTimedEffect(const std::string& file, const velk::CPoint<int>& point,
                     const velk::CPoint<int>& target, const std::string& expression);

// Slides the oven's sprite (not owned; null: nothing) to target over 1000 ms
// at an even pace.
void SlideOven(velk::CSprite* oven, const velk::CPoint<int>& target);

// One of the five hit sounds, "data/sfx/kitten_01.wav" to "kitten_05.wav",
// picked at random (one draw of velk::Random).
void PlayHitSound();
// "data/sfx/kitten_burn.wav": a kitten in the oven or the hellfire.
void PlayBurnSound();

}  // namespace murrak

#endif
