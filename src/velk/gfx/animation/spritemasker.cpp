// The move and alpha maskers of external animators.
#include "velk/gfx/animation/spritemasker.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "velk/gfx/sprite/sprite.h"

namespace velk {

namespace {

// trunc((to - from) * value), toward zero; 0 for a value that is not a
// number, and cut to what an int can hold.
std::int64_t Step(int from, int to, float value)
{
    // Doubles hold the difference of any two ints, which could overflow an int. From 10 to 0 at
    // 0.25 the step is -2.
    const double step = std::trunc((double(to) - double(from)) * double(value));
    if (std::isnan(step))
        return 0;
    // The bounds cover the difference of any two ints, so only values outside 0 to 1 can be cut;
    // casting an unbounded double would be undefined.
    return static_cast<std::int64_t>(std::clamp(step, -4294967296.0, 4294967296.0));
}

int ToInt(std::int64_t value)
{
    return static_cast<int>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

CSpriteMoveToUpdator::CSpriteMoveToUpdator(CSprite* sprite, const CPoint<int>& target)
    : ISpriteMasker(sprite), mTargetX(target.x), mTargetY(target.y),
      mStartX(sprite != nullptr ? sprite->GetX() : 0),
      mStartY(sprite != nullptr ? sprite->GetY() : 0)
{
}

void CSpriteMoveToUpdator::Apply(float value)
{
    if (mSprite == nullptr)
        return;
    // Measured from the start, not the current position, so truncation never adds up and value 1
    // lands on the target.
    mSprite->SetPosition(ToInt(mStartX + Step(mStartX, mTargetX, value)),
                         ToInt(mStartY + Step(mStartY, mTargetY, value)));
}

CSpriteSetAlphaUpdator::CSpriteSetAlphaUpdator(CSprite* sprite, std::uint8_t target, int every)
    : ISpriteMasker(sprite), mTargetAlpha(target),
      mStartAlpha(sprite != nullptr ? sprite->GetAlpha() : 255), mEvery(every)
{
}

void CSpriteSetAlphaUpdator::Apply(float value)
{
    ++mCounter;
    // With mEvery 3 the third call acts; with 1 or less, every call.
    if (mCounter < mEvery)
        return;
    mCounter = 0;
    if (mSprite == nullptr)
        return;
    // Fading 200 to 100 at 0.5 gives step -50, low byte 206, and 200 + 206 wraps to 150.
    const auto lowByte = static_cast<std::uint8_t>(Step(mStartAlpha, mTargetAlpha, value) & 0xFF);
    mSprite->SetAlpha(static_cast<std::uint8_t>(mStartAlpha + lowByte));
}

}  // namespace velk
