// CAnimation: a named run of frames played in order, once or in a loop, on
// an animated sprite. The sprite hands each update its current frame index
// and its clock; the animation applies the frame, decides whether it moves
// on, and says when its next update is due. Times are in the sprite's clock.
//
// XML: attributes "name" and "loop" ("1" or "0"), then one child "Frame"
// per frame in play order (each a frame element with its "type").
#ifndef VELK_GFX_ANIMATION_ANIMATION_H
#define VELK_GFX_ANIMATION_ANIMATION_H

#include <cstdint>
#include <string>
#include <vector>

namespace velk {

class CSprite;
class IFrame;
struct CXmlContext;

class CAnimation
{
public:
    // The due time of an animation that has nothing to show.
    static constexpr std::uint32_t kNever = 0xFFFFFFFFu;

    CAnimation() = default;
    explicit CAnimation(const std::string& name, bool loop = true) : mName(name), mLoop(loop) {}
    // Deletes every frame.
    ~CAnimation();

    CAnimation(const CAnimation&) = delete;
    CAnimation& operator=(const CAnimation&) = delete;

    std::string GetName() const { return mName; }
    bool IsLooping() const { return mLoop; }

    // Appends a frame (owned from now on; null is ignored).
    void AddFrame(IFrame* frame);
    int GetFrameCount() const { return static_cast<int>(mFrames.size()); }
    // The frame at index, owned by the animation; null outside the frames.
    IFrame* GetFrame(int index) const;
    unsigned GetCurrentFrame() const { return mCurrentFrame; }

    // One update at time now, index being the sprite's current frame (an
    // index outside the frames counts as 0): applies the frame and returns
    // the frame that is current afterwards. At the end of a non-looping run
    // an animated sprite is paused and the last frame stays. Without frames
    // the index comes back unchanged. A frame may delete the animation (its
    // sprite deleted by a console line the frame sent): the index then comes
    // back unchanged and nothing of the animation is touched any more.
    unsigned Update(CSprite* sprite, unsigned index, std::uint32_t now);
    // The last update plus the current frame's time to next; kNever without
    // frames.
    std::uint32_t GetNextUpdateTime() const;

    // Reading appends the frames of every "Frame" child with a "type" (the
    // others are skipped).
    void Serialize(CXmlContext* context);

private:
    std::string mName;
    std::vector<IFrame*> mFrames;  // owned, in play order
    unsigned mCurrentFrame = 0;
    std::uint32_t mFrameStart = 0;
    std::uint32_t mLastUpdate = 0;
    bool mLoop = true;
    bool* mDestroyed = nullptr;  // while a frame is applied: set by the destructor
};

}  // namespace velk

#endif
