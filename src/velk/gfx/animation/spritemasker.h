// Sprite maskers: what an external animator does with its progress value.
// A masker turns a value (0 at the start of the run, 1 at its end, or what
// the animator's expression made of it) into a property of its sprite:
// CSpriteMoveToUpdator moves the sprite from where it stood to a target,
// CSpriteSetAlphaUpdator fades its alpha towards a target.
//
// A masker keeps a pointer to its sprite, which must outlive it (the
// animator that owns the masker dies with its sprite).
#ifndef VELK_GFX_ANIMATION_SPRITEMASKER_H
#define VELK_GFX_ANIMATION_SPRITEMASKER_H

#include <cstdint>

#include "velk/utils/rect/rect.h"

namespace velk {

class CSprite;

class ISpriteMasker
{
public:
    explicit ISpriteMasker(CSprite* sprite) : mSprite(sprite) {}
    virtual ~ISpriteMasker() = default;

    ISpriteMasker(const ISpriteMasker&) = delete;
    ISpriteMasker& operator=(const ISpriteMasker&) = delete;

    virtual void Apply(float value) = 0;
    virtual CSprite* GetSprite() const { return mSprite; }

protected:
    CSprite* mSprite;  // not owned
};

class CSpriteMoveToUpdator : public ISpriteMasker
{
public:
    // Starts from the sprite's position now.
    CSpriteMoveToUpdator(CSprite* sprite, const CPoint<int>& target);

    // Start + trunc((target - start) * value), per axis, toward zero.
    void Apply(float value) override;

private:
    int mTargetX;
    int mTargetY;
    int mStartX;
    int mStartY;
};

class CSpriteSetAlphaUpdator : public ISpriteMasker
{
public:
    // Starts from the sprite's alpha now; changes it on every every-th Apply.
    CSpriteSetAlphaUpdator(CSprite* sprite, std::uint8_t target, int every);

    // Start + trunc((target - start) * value), in 8-bit arithmetic (the low
    // byte of the product added modulo 256).
    void Apply(float value) override;

private:
    std::uint8_t mTargetAlpha;
    std::uint8_t mStartAlpha;
    int mEvery;
    int mCounter = 0;
};

}  // namespace velk

#endif
