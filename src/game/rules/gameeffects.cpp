// Bonus signs, timed effect sprites, the oven's slide and the game's sounds.
#include "game/rules/gameeffects.h"

#include "game/hud/deathtoasprite.h"
#include "game/physics/screengeometry.h"
#include "game/rules/playsound.h"
#include "velk/gfx/animation/externalanimator.h"
#include "velk/gfx/animation/spritemasker.h"
#include "velk/gfx/sprite/spritefactory.h"
#include "velk/gfx/surface/pixel.h"
#include "velk/utils/random/random.h"
#include "velk/utils/smartptr/smartptr.h"
#include "velk/utils/timer/globaltimer.h"

namespace murrak {

namespace {

constexpr std::uint32_t kSignStackTime = 1000;
// Where a sign comes to rest: the y of its centre.
constexpr int kSignRestCentreY = 125;
// The move ends 100 ms before the release at kEffectLifetime, so a sprite is not dropped in the
// middle of its slide. Keep the lifetime the longer of the two.
constexpr std::uint32_t kEffectTime = 2000;
constexpr std::uint32_t kEffectLifetime = 2100;
constexpr std::uint32_t kOvenSlideTime = 1000;

// The loaded sprite, or null (the failed one deleted) when it has no picture.
velk::CSmartPtr<velk::CSprite> LoadPicture(const std::string& file)
{
    // Until the return hands the raw pointer to a smart pointer, the sprite is this function's to
    // delete.
    velk::CSprite* sprite = velk::CSpriteFactory::GetSingletonPtr()->LoadSprite(file);
    if (sprite != nullptr && (sprite->GetImage() == nullptr || sprite->GetImage()->IsNull())) {
        delete sprite;
        sprite = nullptr;
    }
    return sprite;
}

void MoveSprite(velk::CSprite* sprite, const velk::CPoint<int>& target, std::uint32_t duration,
                const std::string& expression, bool clamp)
{
    new velk::CExternalAnimator(new velk::CSpriteMoveToUpdator(sprite, target), duration,
                                expression, clamp);
}

}  // namespace

bool SlideInBonusSign(const std::string& file, SignStacking& stacking)
{
    const velk::CSmartPtr<velk::CSprite> sign = LoadPicture(file);
    if (!sign)
        return false;
    const velk::CRect<int> rect = sign->GetRect();
    const int left = kScreenWidth / 2 - rect.w / 2;
    sign->SetPosition(left, -rect.h);
    // A sign 60 pixels high rests with its top at 125 - 30 = 95; a second one within the second
    // goes to 95 + 60 = 155.
    int targetY = kSignRestCentreY - rect.h / 2;
    const std::uint32_t now = velk::GetGlobalClock().GetTime();
    if (now - stacking.lastTime < kSignStackTime)
        targetY = stacking.lastTargetY + stacking.lastHeight;
    // Noted for stacked signs too, so the second starts again with each sign and a quick run keeps
    // growing downward.
    stacking.lastTime = now;
    stacking.lastTargetY = targetY;
    stacking.lastHeight = rect.h;
    // Doubled and clamped, the sine holds the sign at its target while sin is at least a half:
    // from about 333 to 1667 ms of the 2000.
    MoveSprite(sign.Get(), {left, targetY}, kEffectTime, "sin(t*3.14)*2", true);
    // The timed release shares the sprite and keeps it alive after the local pointer goes.
    KillSpriteAfter(sign, kEffectLifetime);
    return true;
}

void ShowTimedEffect(const std::string& file, const velk::CPoint<int>& point,
                     const velk::CPoint<int>& target, const std::string& expression)
{
    const velk::CSmartPtr<velk::CSprite> effect = LoadPicture(file);
    if (!effect)
        return;
    if (point.x != 0 && point.y != 0) {
        const velk::CRect<int> rect = effect->GetRect();
        // The point is the centre, the position the top left corner: an 80 x 60 picture for (400,
        // 300) goes to (360, 270).
        effect->SetPosition(point.x - rect.w / 2, point.y - rect.h / 2);
    }
    if (!expression.empty())
        MoveSprite(effect.Get(), target, kEffectTime, expression, true);
    KillSpriteAfter(effect, kEffectLifetime);
}

void SlideOven(velk::CSprite* oven, const velk::CPoint<int>& target)
{
    if (oven != nullptr)
        MoveSprite(oven, target, kOvenSlideTime, "", false);
}

void PlayHitSound()
{
    PlaySound("data/sfx/kitten_0" + std::to_string(velk::Random(1, 5)) + ".wav");
}

void PlayBurnSound()
{
    PlaySound("data/sfx/kitten_burn.wav");
}

}  // namespace murrak
