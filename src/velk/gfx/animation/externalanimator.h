// External animators: tweens attached to any sprite. Over a duration in
// milliseconds of the animation updator's time an animator computes the
// progress t from 0 to 1, optionally reshapes it with an arithmetic
// expression in the variable t, and hands the value to a masker
// (spritemasker.h) that turns it into a position or an alpha.
//
//     // The score rises 40 pixels over 1.5 s, slowing down at the end.
//     new CExternalAnimator(new CSpriteMoveToUpdator(score, {x, y - 40}), 1500,
//                           "sin(t*1.57)", false);
//
// Making an animator starts it: it joins the updator, which deletes it in
// the update after t passed 1. It also dies with its sprite (the updator
// deletes the animators of every sprite that is destroyed), and whoever
// deletes it earlier takes it out of the updator by doing so.
#ifndef VELK_GFX_ANIMATION_EXTERNALANIMATOR_H
#define VELK_GFX_ANIMATION_EXTERNALANIMATOR_H

#include <cstdint>
#include <memory>
#include <string>

#include "velk/utils/calculator/calculator.h"

namespace velk {

class CSprite;
class ISpriteMasker;

class IExternalAnimator
{
public:
    // Joins the updator. The sprite (not owned) must outlive the animator,
    // which the updator sees to.
    explicit IExternalAnimator(CSprite* sprite);
    // Leaves the updator.
    virtual ~IExternalAnimator();

    IExternalAnimator(const IExternalAnimator&) = delete;
    IExternalAnimator& operator=(const IExternalAnimator&) = delete;

    virtual void Update(std::uint32_t now) = 0;
    virtual bool IsFor(const CSprite* sprite) const { return sprite == mSprite; }
    virtual bool IsFinished() const { return mFinished; }
    virtual void SetFinished(bool finished) { mFinished = finished; }
    // Nothing here.
    virtual void Pause() {}
    virtual void Resume() {}
    virtual void SetSpeed(float speed) { (void)speed; }

protected:
    CSprite* mSprite;  // not owned
    bool mFinished = false;
};

class CExternalAnimator : public IExternalAnimator
{
public:
    // Runs over duration ms from the updator's time now, on the masker's
    // sprite; masker is owned from now on. An empty expression hands t
    // itself to the masker; with clamp the expression's value is kept to
    // 0..1. A duration of 0 never progresses and never finishes.
    CExternalAnimator(ISpriteMasker* masker, std::uint32_t duration,
                      const std::string& expression = std::string(), bool clamp = false);
    ~CExternalAnimator() override;

    // t = elapsed / duration; past 1 the animator finishes and applies 1.
    // While paused the start follows the clock, so paused time does not
    // count.
    void Update(std::uint32_t now) override;
    void Pause() override { mPaused = true; }
    void Resume() override { mPaused = false; }
    // Runs the rest at speed times the normal pace (1 is normal), keeping
    // the progress reached at the last update. A speed that is not above 0
    // is refused with an "[ERROR] " line.
    void SetSpeed(float speed) override;
    // The expression's value of t (or t) to the masker.
    virtual void Apply(float t);

    bool IsPaused() const { return mPaused; }
    std::uint32_t GetDuration() const { return mDuration; }

    // The expression with every t that stands as a word of its own (not a
    // letter of a name such as "tan" or "sqrt") replaced by the value in
    // fixed notation ("0.500000"), which the calculator can read.
    static std::string SubstituteT(const std::string& expression, float t);

private:
    std::unique_ptr<ISpriteMasker> mMasker;  // owned
    std::uint32_t mStartTime;
    std::uint32_t mDuration;
    bool mClamp;
    std::string mExpression;
    CCalculator<float> mCalculator;
    std::uint32_t mLastTime;
    bool mPaused = false;
    float mSpeedFactor = 1.0f;  // 1 / the speed
};

}  // namespace velk

#endif
