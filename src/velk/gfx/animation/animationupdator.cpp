// The animation updator's walks over animators and animated sprites.
#include "velk/gfx/animation/animationupdator.h"

#include <algorithm>

#include "velk/gfx/animation/animatedsprite.h"
#include "velk/gfx/animation/externalanimator.h"
#include "velk/gfx/sprite/sprite.h"

namespace velk {

namespace {

// Every sprite that dies takes its external animators with it.
void RemoveAnimatorsOfDyingSprite(CSprite* sprite)
{
    CAnimationUpdator::GetSingletonPtr()->RemoveAnimatorsOf(sprite);
}
// Initialising this constant installs the hook as a side effect of the comma expression, so no
// caller has to do it.
const bool gSpriteDestructionHookInstalled =
    (CSprite::SetDestructionHook(&RemoveAnimatorsOfDyingSprite), true);

}  // namespace

void CAnimationUpdator::Update(std::uint32_t now)
{
    // Set before the walks, because an animator made during them takes its start time from
    // GetTime.
    mTime = now;
    UpdateAnimators(now);
    UpdateSprites(now);
    // Stepping changes due times, so the order is restored only after the walk; UpdateSprites and
    // AddSprite both rely on it.
    mSprites.sort([](const CAnimatedSprite* a, const CAnimatedSprite* b) {
        return a->GetNextUpdateTime() < b->GetNextUpdateTime();
    });
}

void CAnimationUpdator::UpdateAnimators(std::uint32_t now)
{
    // List iterators stay valid while other entries come and go; when the
    // animator being updated is removed meanwhile the walk stops.
    for (auto it = mAnimators.begin(); it != mAnimators.end();) {
        IExternalAnimator* animator = *it;
        mUpdatedAnimator = animator;
        animator->Update(now);
        // The removal functions clear the mark when they take out this very animator. Its list
        // node is then gone, so the iterator cannot advance; the animators behind it wait for the
        // next Update.
        if (mUpdatedAnimator == nullptr)
            return;
        mUpdatedAnimator = nullptr;
        if (animator->IsFinished()) {
            // Erased before the delete, since the animator's destructor removes itself from the
            // list and would otherwise invalidate the iterator.
            it = mAnimators.erase(it);
            delete animator;
        } else {
            ++it;
        }
    }
}

void CAnimationUpdator::UpdateSprites(std::uint32_t now)
{
    for (auto it = mSprites.begin(); it != mSprites.end(); ++it) {
        CAnimatedSprite* sprite = *it;
        // The first sprite not yet due ends the walk: with due times 90, 120 and 150 and now at
        // 120, the first two are stepped.
        if (sprite->GetNextUpdateTime() > now)
            break;
        mSteppedSprite = sprite;
        sprite->AdvanceClock(now);
        sprite->StepAnimation();
        // A sprite that left the list during its step, or was listed anew, took the iterator's
        // node with it, so the walk ends here.
        if (mSteppedSprite == nullptr)
            return;
    }
    mSteppedSprite = nullptr;
}

void CAnimationUpdator::AddSprite(CAnimatedSprite* sprite)
{
    if (sprite == nullptr)
        return;
    RemoveSprite(sprite);
    const std::uint32_t due = sprite->GetNextUpdateTime();
    // Equal due times keep their order of arrival: 200 added to 100, 200, 300 goes just before
    // 300.
    auto later = std::find_if(mSprites.begin(), mSprites.end(), [due](const CAnimatedSprite* s) {
        return s->GetNextUpdateTime() > due;
    });
    mSprites.insert(later, sprite);
}

void CAnimationUpdator::RemoveSprite(CAnimatedSprite* sprite)
{
    mSprites.remove(sprite);
    if (sprite == mSteppedSprite)
        mSteppedSprite = nullptr;
}

void CAnimationUpdator::AddExternalAnimator(IExternalAnimator* animator)
{
    if (animator != nullptr)
        mAnimators.push_back(animator);
}

void CAnimationUpdator::RemoveExternalAnimator(IExternalAnimator* animator)
{
    mAnimators.remove(animator);
    if (animator == mUpdatedAnimator)
        mUpdatedAnimator = nullptr;
}

void CAnimationUpdator::RemoveAnimatorsOf(const CSprite* sprite)
{
    for (auto it = mAnimators.begin(); it != mAnimators.end();) {
        IExternalAnimator* animator = *it;
        if (!animator->IsFor(sprite)) {
            ++it;
            continue;
        }
        // An animator may destroy its own sprite while updating; clearing the mark tells
        // UpdateAnimators not to touch it again.
        if (animator == mUpdatedAnimator)
            mUpdatedAnimator = nullptr;
        it = mAnimators.erase(it);
        // Its destructor finds no entry left to remove.
        delete animator;
    }
}

}  // namespace velk
