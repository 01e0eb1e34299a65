// CFrameRect: the frame that shows one rectangle of the sprite's sheet (by
// the sprite's source rect) for its length. A rect frame that wraps another
// frame shows its rect and takes its timing and its done test from the
// wrapped frame (a rect over a sound frame shows the picture and plays the
// sound in one update).
//
// XML content: child "Rect" (attributes "x", "y", "w", "h"), child
// "FrameLength" (ms) and, when there is a wrapped frame, child "Wrapped",
// itself a frame element.
#ifndef VELK_GFX_ANIMATION_FRAMERECT_H
#define VELK_GFX_ANIMATION_FRAMERECT_H

#include <memory>

#include "velk/gfx/animation/frame.h"
#include "velk/utils/rect/rect.h"

namespace velk {

class CFrameRect : public IFrame
{
public:
    // Rect all zeros, length 0, nothing wrapped.
    CFrameRect() = default;
    CFrameRect(const CRect<int>& rect, unsigned length) : mRect(rect), mFrameLength(length) {}

    frame_type GetType() const override { return frame_rect; }
    // The sprite's source rect becomes the rect. Done when the wrapped
    // frame says so or, without one, when elapsed reached the length.
    bool Apply(CSprite* sprite, unsigned elapsed) override;
    // Of the wrapped frame when there is one, else the length.
    unsigned GetTimeToNext() const override;
    unsigned GetLength() const override;
    // Reading replaces the wrapped frame when "Wrapped" is present with a
    // "type"; wrappings deeper than kMaxFrameWrapDepth are dropped with an
    // "[ERROR] " line.
    void Serialize(CXmlContext* context) override;

    const CRect<int>& GetRect() const { return mRect; }
    void SetRect(const CRect<int>& rect) { mRect = rect; }
    unsigned GetFrameLength() const { return mFrameLength; }
    // The wrapped frame, owned by this one, or null.
    IFrame* GetWrapped() const { return mWrapped.get(); }
    // Deletes the frame wrapped so far and keeps wrapped (owned from now on;
    // null leaves none).
    void SetWrapped(IFrame* wrapped) { mWrapped.reset(wrapped); }

private:
    CRect<int> mRect;
    unsigned mFrameLength = 0;
    std::unique_ptr<IFrame> mWrapped;  // owned
};

}  // namespace velk

#endif
