// CAnimatedSprite: a sprite whose image is a sheet of pictures, played by
// named animations (CAnimation) whose frames choose the part of the sheet
// that is shown or play sounds. While it plays, the sprite is listed in the
// animation updator, which steps it whenever its next change is due.
//
//     CSprite* door = CSpriteFactory::GetSingletonPtr()->LoadSprite("data/gfx/door.xml");
//     door->PlayAnimation("open");
//
// Sprite XML files of type "sprite_animated" make one through the sprite
// factory. After the sprite's own children it writes "CurrentAnimation",
// "CurrentFrame", "MiniumUpdateTime", "Play", "TimeMultiply" and one
// "Animation" element per animation. Reading a non-empty
// "CurrentAnimation" starts that animation from its first frame.
//
// The sprite owns its animations (and they their frames). The updator
// holds a pointer to a playing sprite, which the destructor takes back.
#ifndef VELK_GFX_ANIMATION_ANIMATEDSPRITE_H
#define VELK_GFX_ANIMATION_ANIMATEDSPRITE_H

#include <cstdint>
#include <list>
#include <string>

#include "velk/gfx/sprite/sprite.h"

namespace velk {

class CAnimation;

class CAnimatedSprite : public CSprite
{
public:
    // No image, no animations, stopped.
    CAnimatedSprite() = default;
    // Over the sheet image (owned from now on).
    explicit CAnimatedSprite(IPixel* sheet) : CSprite(sheet) {}
    // Leaves the updator and deletes every animation.
    ~CAnimatedSprite() override;

    int GetSpriteType() const override { return sprite_animated; }
    void Serialize(CXmlContext* context) override;
    // The sheet keeps its size and the frames choose what is shown: these
    // do nothing.
    void SetSize(int w, int h) override;
    void SetRotation(float degrees) override;
    // StartAnimation.
    void PlayAnimation(const std::string& name) override;

    // Plays and joins the updator (re-sorted when already listed).
    void Play();
    // Stops and leaves the updator.
    void Pause();
    // Switches to the first animation of that name from its first frame,
    // unless that animation is current and playing already; a name that no
    // animation has restarts the current animation. Then plays.
    void StartAnimation(const std::string& name);

    // When the sprite is due in the updator's time: the current animation's
    // due time, else the last update plus the minimum update time.
    std::uint32_t GetNextUpdateTime() const;
    // The updator's time reaches the sprite's clock, scaled by the time
    // multiplier (the first call sets the clock to now).
    void AdvanceClock(std::uint32_t now);
    // One update of the current animation at the clock, while playing.
    void StepAnimation();

    // Appends an animation (owned from now on; null is ignored).
    void AddAnimation(CAnimation* animation);
    const std::list<CAnimation*>& GetAnimations() const { return mAnimations; }
    // The current animation, owned by the sprite, or null.
    CAnimation* GetCurrentAnimation() const { return mCurrentAnimation; }
    unsigned GetCurrentFrame() const { return mCurrentFrame; }
    bool IsPlaying() const { return mPlaying; }
    std::uint32_t GetMinimumUpdateTime() const { return mMinimumUpdateTime; }
    void SetTimeMultiplier(float multiplier) { mTimeMultiplier = multiplier; }

private:
    std::list<CAnimation*> mAnimations;       // owned, in reading order
    CAnimation* mCurrentAnimation = nullptr;  // one of them, or null
    unsigned mCurrentFrame = 0;
    std::uint32_t mClock = 0;  // 0: not started
    std::uint32_t mLastUpdate = 0;
    std::uint32_t mMinimumUpdateTime = 250;
    bool mPlaying = false;
    float mTimeMultiplier = 1.0f;
    bool* mDestroyed = nullptr;  // while a step runs: set by the destructor
};

}  // namespace velk

#endif
