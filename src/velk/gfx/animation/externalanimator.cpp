// External animators: progress, expression, pause and speed.
#include "velk/gfx/animation/externalanimator.h"

#include <cctype>
#include <cmath>
#include <iomanip>
#include <ostream>
#include <sstream>

#include "velk/gfx/animation/animationupdator.h"
#include "velk/gfx/animation/spritemasker.h"
#include "velk/utils/log/log.h"

namespace velk {

namespace {

// Runs a tween from the updator's clock to a masker. Construction registers the animator; each
// Update turns the time since mStartTime into a progress, and Apply passes it on, reshaped by the
// expression if there is one. Pausing and changes of speed work by moving mStartTime (and, for
// speed, the duration), so Update needs no separate count of progress. This helper lets
// SubstituteT tell the variable t from a letter inside a name.
bool IsWordCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// A time from a count of ms that may lie outside 32 bits: it wraps as the
// unsigned clock does, so distances to it stay right.
std::uint32_t WrapToTime(double ms)
{
    if (!std::isfinite(ms))
        return 0;
    const double wrapped = std::fmod(std::trunc(ms), 4294967296.0);
    // The signed step is needed because converting a negative double straight to unsigned is
    // undefined; -500 becomes 4294966796, and now minus that is now + 500.
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(wrapped));
}

// A duration, held to what 32 bits can count.
std::uint32_t ToDuration(double ms)
{
    // Written as a negation so that NaN gives 0 too.
    if (!(ms > 0.0))
        return 0;
    if (ms >= 4294967295.0)
        return 0xFFFFFFFFu;
    return static_cast<std::uint32_t>(ms);
}

}  // namespace

IExternalAnimator::IExternalAnimator(CSprite* sprite) : mSprite(sprite)
{
    // Only the pointer is stored, as the derived part is not built yet. The updator ends animators
    // with delete, so they must come from new.
    CAnimationUpdator::GetSingletonPtr()->AddExternalAnimator(this);
}

IExternalAnimator::~IExternalAnimator()
{
    CAnimationUpdator::GetSingletonPtr()->RemoveExternalAnimator(this);
}

// The sprite is read from the raw pointer before mMasker takes ownership, and mLastTime can copy
// mStartTime because it is declared after it.
CExternalAnimator::CExternalAnimator(ISpriteMasker* masker, std::uint32_t duration,
                                     const std::string& expression, bool clamp)
    : IExternalAnimator(masker != nullptr ? masker->GetSprite() : nullptr), mMasker(masker),
      mStartTime(CAnimationUpdator::GetSingletonPtr()->GetTime()), mDuration(duration),
      mClamp(clamp), mExpression(expression), mLastTime(mStartTime)
{
}

// Defined here, where spritemasker.h is included, because unique_ptr needs the complete masker
// type to delete it.
CExternalAnimator::~CExternalAnimator() = default;

void CExternalAnimator::Update(std::uint32_t now)
{
    if (mPaused || mDuration == 0) {
        // Start and clock move together: start 1000, last 1400 and now 1900 give a start of 1500,
        // so the run stays at 400 ms.
        mStartTime += now - mLastTime;
        mLastTime = now;
        return;
    }
    mLastTime = now;
    float t = float(now - mStartTime) / float(mDuration);
    if (t > 1.0f) {
        SetFinished(true);
        t = 1.0f;
    } else if (t < 0.0f) {
        t = 0.0f;
    }
    // Comes last, since a masker that brings about the sprite's end also deletes this animator.
    Apply(t);
}

void CExternalAnimator::Apply(float t)
{
    float value = t;
    if (!mExpression.empty()) {
        value = mCalculator.Calculate(SubstituteT(mExpression, t));
        if (mClamp)
            value = value > 1.0f ? 1.0f : (value < 0.0f ? 0.0f : value);
    }
    if (mMasker != nullptr)
        mMasker->Apply(value);
}

void CExternalAnimator::SetSpeed(float speed)
{
    // The negated test also refuses NaN; the second refuses speeds so small that their reciprocal
    // overflows.
    if (!(speed > 0.0f) || !std::isfinite(1.0f / speed)) {
        CLog::GetSingletonPtr()->Error()
            << "[ERROR] CExternalAnimator::SetSpeed() - a speed of " << speed
            << " is refused; the pace stays" << std::endl;
        return;
    }
    const double last = mLastTime;
    // How far the run had come at the last update, in ms of the current pace.
    auto elapsed = [this]() { return double(std::uint32_t(mLastTime - mStartTime)); };
    // An earlier change is undone first, so speeds do not multiply. With duration 1000, start 0
    // and last update 400, speed 2 gives duration 500 and start 200; going back to 1 restores 1000
    // and 0, and progress is 0.4 throughout.
    if (mSpeedFactor != 1.0f) {
        const double k = mSpeedFactor;
        const double run = elapsed();
        mDuration = ToDuration(std::trunc(double(mDuration) / k + 0.5));
        mStartTime = WrapToTime(last - run / k + 0.5);
        mSpeedFactor = 1.0f;
    }
    if (speed == 1.0f)
        return;
    mSpeedFactor = 1.0f / speed;
    const double k = mSpeedFactor;
    const double run = elapsed();
    mDuration = ToDuration(std::trunc(double(mDuration) * k + 0.5));
    mStartTime = WrapToTime(last - run * k);
}

std::string CExternalAnimator::SubstituteT(const std::string& expression, float t)
{
    std::ostringstream number;
    number << std::fixed << std::setprecision(6) << t;
    std::string result;
    for (std::size_t i = 0; i < expression.size(); ++i) {
        // At 0.5 "sin(t*1.57)" becomes "sin(0.500000*1.57)"; in "2t" the t stays, because a digit
        // counts as a word character.
        const bool word = expression[i] == 't' && (i == 0 || !IsWordCharacter(expression[i - 1])) &&
                          (i + 1 == expression.size() || !IsWordCharacter(expression[i + 1]));
        if (word)
            result += number.str();
        else
            result += expression[i];
    }
    return result;
}

}  // namespace velk
