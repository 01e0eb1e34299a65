// CAnimationUpdator: the one clock-driven engine of motion. Once per drawn
// frame the screen task hands it the animation clock's time; it advances
// every external animator and steps every playing animated sprite whose
// next change is due.
//
// It holds pointers only: playing animated sprites register themselves
// (Play) and leave (Pause, destructor); external animators register when
// made and the updator deletes them once finished. A sprite that dies takes
// its animators with it: the updator installs the sprite destruction hook
// that calls RemoveAnimatorsOf. Sprites and animators may be added, removed
// or deleted from inside an update; the walks stay valid.
//
// Made on first use, never deleted.
#ifndef VELK_GFX_ANIMATION_ANIMATIONUPDATOR_H
#define VELK_GFX_ANIMATION_ANIMATIONUPDATOR_H

#include <cstdint>
#include <list>

#include "velk/designpatterns/singleton.h"

namespace velk {

class CAnimatedSprite;
class CSprite;
class IExternalAnimator;

class CAnimationUpdator : public CStaticSingleton<CAnimationUpdator>
{
public:
    // One frame at time now: every animator in creation order (finished
    // ones are deleted), then every sprite that is due, in due order.
    void Update(std::uint32_t now);
    // The time of the last Update (0 before the first); new animators start
    // at it.
    std::uint32_t GetTime() const { return mTime; }

    // Lists the sprite (again, when it is already listed) after the sprites
    // due no later than it.
    void AddSprite(CAnimatedSprite* sprite);
    // Nothing when the sprite is not listed.
    void RemoveSprite(CAnimatedSprite* sprite);
    const std::list<CAnimatedSprite*>& GetSprites() const { return mSprites; }

    // Appends an animator (not owned until it finishes).
    void AddExternalAnimator(IExternalAnimator* animator);
    // Forgets the animator without deleting it; nothing when not listed.
    void RemoveExternalAnimator(IExternalAnimator* animator);
    // Deletes every animator of the sprite.
    void RemoveAnimatorsOf(const CSprite* sprite);
    const std::list<IExternalAnimator*>& GetExternalAnimators() const { return mAnimators; }

private:
    void UpdateAnimators(std::uint32_t now);
    void UpdateSprites(std::uint32_t now);

    std::uint32_t mTime = 0;
    std::list<CAnimatedSprite*> mSprites;          // not owned; by next update time
    CAnimatedSprite* mSteppedSprite = nullptr;     // the sprite being stepped
    std::list<IExternalAnimator*> mAnimators;      // deleted when finished
    IExternalAnimator* mUpdatedAnimator = nullptr;  // the animator being updated
};

}  // namespace velk

#endif
