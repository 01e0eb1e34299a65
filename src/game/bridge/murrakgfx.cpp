// The body-to-sprite bridge of the game.
#include "game/bridge/murrakgfx.h"

#include <cmath>

#include "game/bridge/gfxfactory.h"
#include "game/bridge/screentransform.h"
#include "game/physics/gameobject.h"
#include "game/physics/screengeometry.h"
#include "velk/gfx/sprite/sprite.h"
#include "velk/gfx/sprite/spritefactory.h"

namespace murrak {

namespace {

constexpr float kDegreesPerRadian = 57.29578f;
// Where a sprite that would lie wholly off the screen is kept: its top left
// corner 2 pixels in from the screen's bottom right one.
constexpr int kParkedLeft = kScreenWidth - 2;
constexpr int kParkedTop = kScreenHeight - 2;

}  // namespace

CMurrakGfx::CMurrakGfx(IGameObject* game) : mGame(game)
{
    // hair is not a member of this class, so it is set in the body instead of the initialiser
    // list.
    hair = kStartingHair;
}

CMurrakGfx::~CMurrakGfx() = default;

std::string CMurrakGfx::KittenSpriteFile(int damageLevel, int spinState)
{
    const char* ending = spinState == 2   ? "_spinning_hard.xml"
                         : spinState == 1 ? "_spinning_easy.xml"
                                          : ".xml";
    return "data/gfx/kitten_0" + std::to_string(damageLevel) + ending;
}

void CMurrakGfx::SetId(int index)
{
    // The first id, given while mId is still -1, and a repeat of the same id are not reported. The
    // call comes before the assignment because it needs the old index.
    if (mId != -1 && index != mId && mGame != nullptr)
        mGame->SwapKittenIds(mId, index);
    mId = index;
}

void CMurrakGfx::SetPosition(float x, float y, float angle, float, float, int, int)
{
    // The handle comes from mId, so SetId has to run before the first SetPosition. Kitten ids
    // above 8 share handle 8: id 11 fetches the same entry as id 8.
    if (!HasSprite())
        mSprite = CGfxFactory::GetSingletonPtr()->GetSprite(mId < kKittenHandle ? mId
                                                                               : kKittenHandle);
    if (x == mLastPosition.x && y == mLastPosition.y)
        return;
    mLastPosition = {x, y};
    const bool kitten = mId >= kKittenHandle;
    if (kitten && mGame != nullptr)
        mGame->SetKittenPosition(mId, mLastPosition);
    if (!HasSprite())
        return;
    if (kitten) {
        // Radians become degrees with the turning sense reversed: 1.5708 gives about 270, and 0
        // gives 360.
        mRotation = 360.0f - angle * kDegreesPerRadian;
        mSprite->SetRotation(mRotation);
    }
    PlaceSprite();
}

void CMurrakGfx::PlaceSprite()
{
    const ScreenTransform& transform = GetScreenTransform();
    // With scale 6 and offset (400, 300), world (10, -5) lands on (460, 270); a 64 x 48 sprite
    // then gets its top left corner at (428, 246).
    const float screenX = mLastPosition.x * transform.scale.x + transform.offset.x;
    const float screenY = mLastPosition.y * transform.scale.y + transform.offset.y;
    const velk::CRect<int> rect = mSprite->GetRect();
    int left = static_cast<int>(screenX - 0.5f * static_cast<float>(rect.w));
    int top = static_cast<int>(screenY - 0.5f * static_cast<float>(rect.h));
    // The comparisons are strict, so a sprite that just touches an edge, such as left + w == 0,
    // keeps its place.
    if (left + rect.w < 0 || left > kScreenWidth || top > kScreenHeight || top + rect.h < 0) {
        left = kParkedLeft;
        top = kParkedTop;
    }
    mSprite->SetPosition(left, top);
}

void CMurrakGfx::SetSpin(float angularVelocity)
{
    // Stored for every body, before the kitten test, because OnHairLoss reads it later.
    mAngularVelocity = angularVelocity;
    if (mId < kKittenHandle)
        return;
    bool changed = false;
    const float speed = std::fabs(angularVelocity);
    // Exactly 10 still counts as state 1, and exactly 5 as state 0.
    const int spinState = speed > 10.0f ? 2 : speed > 5.0f ? 1 : 0;
    if (spinState != mSpinState) {
        mSpinState = spinState;
        changed = true;
    }
    if (hair < 1500.0f && mDamageLevel == 1) {
        mDamageLevel = 2;
        changed = true;
    }
    // This test follows the one above so that a single call can go from level 1 to 3: hair -10
    // passes both, and only the level 3 image is loaded.
    if (hair < 0.0f && mDamageLevel == 2) {
        mDamageLevel = 3;
        changed = true;
    }
    if (!changed || !HasSprite())
        return;
    mSprite = velk::CSpriteFactory::GetSingletonPtr()->LoadSprite(
        KittenSpriteFile(mDamageLevel, mSpinState));
    if (!HasSprite())
        return;
    // The newly loaded sprite knows nothing of the old one's pose, so the saved rotation and
    // position are applied again.
    mSprite->SetRotation(mRotation);
    PlaceSprite();
}

void CMurrakGfx::OnCollision(float strength, IPhysicsGfxBridge* other)
{
    if (mGame == nullptr)
        return;
    const int otherId = other != nullptr ? other->GetId() : 0;
    mGame->OnKittenHit(mId, strength, mLastPosition, otherId, hair);
}

void CMurrakGfx::OnHairLoss()
{
    if (mGame == nullptr)
        return;
    // The sum is signed: with hair -3, a spin of 4 is reported and -4 is not, while -12 is
    // reported for its speed alone.
    if (mAngularVelocity + hair >= 0.0f || std::fabs(mAngularVelocity) > 10.0f)
        mGame->OnKittenSpin(mId, mLastPosition, mAngularVelocity, hair);
}

}  // namespace murrak
