// Animated sprites: playing, the sprite's clock and their XML.
#include "velk/gfx/animation/animatedsprite.h"

#include <cmath>

#include "velk/gfx/animation/animation.h"
#include "velk/gfx/animation/animationupdator.h"
#include "velk/gfx/sprite/spritefactory.h"
#include "velk/utils/xml/xmlserialize.h"

namespace velk {

namespace {

// Animated sprites come out of sprite XML files of type "sprite_animated".
const CSpriteTypeRegistration<CAnimatedSprite> gAnimatedSprites(CSprite::sprite_animated);

// A time in unsigned ms from a value that may be negative, not a number or
// too large.
std::uint32_t ClampToTime(double ms)
{
    if (!(ms > 0.0))
        return 0;
    if (ms >= double(CAnimation::kNever))
        return CAnimation::kNever;
    return static_cast<std::uint32_t>(ms);
}

}  // namespace

CAnimatedSprite::~CAnimatedSprite()
{
    if (mDestroyed != nullptr)
        *mDestroyed = true;
    CAnimationUpdator::GetSingletonPtr()->RemoveSprite(this);
    for (CAnimation* animation : mAnimations)
        delete animation;
}

void CAnimatedSprite::SetSize(int w, int h)
{
    (void)w;
    (void)h;
}

void CAnimatedSprite::SetRotation(float degrees)
{
    (void)degrees;
}

void CAnimatedSprite::PlayAnimation(const std::string& name)
{
    StartAnimation(name);
}

void CAnimatedSprite::Play()
{
    mPlaying = true;
    CAnimationUpdator::GetSingletonPtr()->AddSprite(this);
}

void CAnimatedSprite::Pause()
{
    mPlaying = false;
    CAnimationUpdator::GetSingletonPtr()->RemoveSprite(this);
}

void CAnimatedSprite::StartAnimation(const std::string& name)
{
    const bool doSwitch =
        mCurrentAnimation == nullptr || mCurrentAnimation->GetName() != name || !mPlaying;
    if (doSwitch) {
        for (CAnimation* animation : mAnimations)
            if (animation->GetName() == name) {
                mCurrentAnimation = animation;
                break;
            }
        mCurrentFrame = 0;
        mClock = 0;
    }
    Play();
}

std::uint32_t CAnimatedSprite::GetNextUpdateTime() const
{
    if (mCurrentAnimation == nullptr)
        return ClampToTime(double(mLastUpdate) + double(mMinimumUpdateTime));
    const std::uint32_t due = mCurrentAnimation->GetNextUpdateTime();
    // Until the first step sets the clock to the updator's time, and at the
    // normal pace, the two clocks agree.
    if (mTimeMultiplier == 1.0f || mClock == 0 || due == CAnimation::kNever)
        return due;
    // The due time is in the sprite's clock; the updator waits in its own.
    if (due <= mClock)
        return mLastUpdate;
    if (!(mTimeMultiplier > 0.0f))
        return CAnimation::kNever;
    return ClampToTime(double(mLastUpdate) + std::ceil(double(due - mClock) / mTimeMultiplier));
}

void CAnimatedSprite::AdvanceClock(std::uint32_t now)
{
    if (mClock == 0) {
        mClock = now;
        mLastUpdate = now;
        return;
    }
    if (mTimeMultiplier == 1.0f) {
        mClock += now - mLastUpdate;
        mLastUpdate = mClock;
        return;
    }
    // Scaled: the clock runs at its own pace, the updator's time is kept to
    // measure the next interval from.
    const std::uint32_t elapsed = now > mLastUpdate ? now - mLastUpdate : 0;
    mClock = ClampToTime(double(mClock) + std::trunc(double(elapsed) * mTimeMultiplier));
    mLastUpdate = now;
}

void CAnimatedSprite::StepAnimation()
{
    if (mCurrentAnimation == nullptr || !mPlaying)
        return;
    // A frame may end up deleting this sprite (a console line it sends).
    bool destroyed = false;
    mDestroyed = &destroyed;
    const unsigned frame = mCurrentAnimation->Update(this, mCurrentFrame, mClock);
    if (destroyed)
        return;
    mDestroyed = nullptr;
    mCurrentFrame = frame;
}

void CAnimatedSprite::AddAnimation(CAnimation* animation)
{
    if (animation != nullptr)
        mAnimations.push_back(animation);
}

void CAnimatedSprite::Serialize(CXmlContext* context)
{
    CSprite::Serialize(context);
    if (context == nullptr || context->current == nullptr)
        return;

    std::string current = mCurrentAnimation != nullptr ? mCurrentAnimation->GetName() : "";
    int frame = static_cast<int>(mCurrentFrame);
    context->SetSource(__FILE__, __LINE__);
    XmlSerializeField(context, "CurrentAnimation", current);
    context->SetSource(__FILE__, __LINE__);
    XmlSerializeField(context, "CurrentFrame", frame);
    context->SetSource(__FILE__, __LINE__);
    XmlSerializeField(context, "MiniumUpdateTime", mMinimumUpdateTime);
    context->SetSource(__FILE__, __LINE__);
    XmlSerializeField(context, "Play", mPlaying);
    context->SetSource(__FILE__, __LINE__);
    XmlSerializeField(context, "TimeMultiply", mTimeMultiplier);

    CXmlNode* element = context->current;
    context->SetSource(__FILE__, __LINE__);
    if (context->IsWriting()) {
        for (CAnimation* animation : mAnimations)
            element->AddChild(XmlSaveToNode(*animation, "Animation"));
        return;
    }

    mCurrentFrame = static_cast<unsigned>(frame);
    for (int i = 0; i < element->GetChildCount(); ++i) {
        CXmlNode* child = element->GetChild(i);
        if (child->GetName() != "Animation")
            continue;
        auto* animation = new CAnimation;
        XmlLoadFromNode(child, *animation);
        mAnimations.push_back(animation);
    }
    mCurrentAnimation = nullptr;
    if (!current.empty())
        StartAnimation(current);
}

}  // namespace velk
