// CMurrakGfx: the bridge between one physics body and the picture. It fetches
// the body's sprite from the sprite-handle table (handle = the scene index,
// or 8 for every kitten), places it at the body's screen position (rotating
// kittens), swaps a kitten's image when its spin state or damage level
// changes, and forwards collisions, hair loss and moves to the rules.
//
// Kitten images after a change: "data/gfx/kitten_0" + damage level (1 to 3)
// + ".xml" when calm, "_spinning_easy.xml" when spinning, or
// "_spinning_hard.xml" when spinning hard.
#ifndef MURRAK_BRIDGE_MURRAKGFX_H
#define MURRAK_BRIDGE_MURRAKGFX_H

#include <string>

#include "game/physics/physicsgfxbridge.h"
#include "game/physics/vec2.h"
#include "velk/gfx/sprite/sprite.h"
#include "velk/utils/smartptr/smartptr.h"

namespace murrak {

class IGameObject;

class CMurrakGfx : public IPhysicsGfxBridge
{
public:
    static constexpr int kKittenHandle = 8;
    static constexpr float kStartingHair = 3000.0f;

    // Hair 3000, no sprite, id -1, calm, damage level 1. game (not owned;
    // null for none) receives the reports and must outlive the bridge.
    explicit CMurrakGfx(IGameObject* game = nullptr);
    // Releases the sprite: a removed body's picture leaves the screen unless
    // another holder keeps it.
    ~CMurrakGfx() override;

    // The first call fetches the sprite; a move (not a turn alone) places it,
    // parked at (798, 598) when it would lie wholly off the 800 x 600 screen.
    void SetPosition(float x, float y, float angle, float halfWidth, float halfHeight,
                     int shape, int variant) override;
    // A change after the first tells the game that the body moved from the
    // old index into this one.
    void SetId(int index) override;
    void OnCollision(float strength, IPhysicsGfxBridge* other) override;
    int GetId() const override { return mId; }
    void SetSpin(float angularVelocity) override;
    void OnHairLoss() override;

    // Spin state: 0 calm, 1 spinning (|w| > 5), 2 spinning hard (|w| > 10).
    int GetSpinState() const { return mSpinState; }
    // 1 at first, 2 below 1500 hair, 3 below 0 hair; never goes back.
    int GetDamageLevel() const { return mDamageLevel; }
    // The sprite, shared with the bridge; empty before the first SetPosition.
    velk::CSmartPtr<velk::CSprite> GetSprite() const { return mSprite; }

    // The kitten image of a damage level and spin state.
    static std::string KittenSpriteFile(int damageLevel, int spinState);

private:
    bool HasSprite() const { return mSprite.Get() != nullptr; }
    // Centres the sprite on the screen point of the last position.
    void PlaceSprite();

    IGameObject* mGame;  // not owned
    velk::CSmartPtr<velk::CSprite> mSprite;
    int mId = -1;
    Vec2 mLastPosition;
    float mAngularVelocity = 0.0f;
    float mRotation = 0.0f;  // degrees, as last given to the sprite
    int mSpinState = 0;
    int mDamageLevel = 1;
};

}  // namespace murrak

#endif
