// Animations: stepping through frames and their XML.
#include "velk/gfx/animation/animation.h"

#include "velk/gfx/animation/animatedsprite.h"
#include "velk/gfx/animation/frame.h"
#include "velk/utils/xml/xmlserialize.h"

namespace velk {

// Keeps a run of frames and moves through it as the clock advances. Update applies the current
// frame, then stays on it or picks the next, and the time stamp it leaves feeds GetNextUpdateTime.
// Serialize writes the run or appends frames made by ReadFrame. Applying a frame can end in this
// destructor, which reports through mDestroyed to the Update still running before it deletes the
// frames.
CAnimation::~CAnimation()
{
    if (mDestroyed != nullptr)
        *mDestroyed = true;
    for (IFrame* frame : mFrames)
        delete frame;
}

void CAnimation::AddFrame(IFrame* frame)
{
    if (frame != nullptr)
        mFrames.push_back(frame);
}

IFrame* CAnimation::GetFrame(int index) const
{
    return index >= 0 && index < GetFrameCount() ? mFrames[index] : nullptr;
}

unsigned CAnimation::Update(CSprite* sprite, unsigned index, std::uint32_t now)
{
    if (mFrames.empty())
        return index;
    if (index >= mFrames.size())
        index = 0;
    if (index != mCurrentFrame) {
        mFrameStart = now;
        mCurrentFrame = index;
    }

    IFrame* frame = mFrames[mCurrentFrame];
    bool destroyed = false;
    // The flag lives on the stack because the members may be gone once Apply returns; only the
    // local can be read then.
    mDestroyed = &destroyed;
    const bool done = frame->Apply(sprite, now - mLastUpdate);
    if (destroyed)
        return index;
    // Left set, the pointer would outlive the flag and a later destructor would write through it.
    mDestroyed = nullptr;
    // Unsigned subtraction survives a wrap of the clock: a start of 0xFFFFFFFB and a now of 5 give
    // 10.
    if (!done && now - mFrameStart < frame->GetLength()) {
        mLastUpdate = now;
        return mCurrentFrame;
    }

    if (mCurrentFrame + 1 < mFrames.size()) {
        ++mCurrentFrame;
    } else if (mLoop) {
        mCurrentFrame = 0;
    } else if (sprite != nullptr && sprite->GetSpriteType() == CSprite::sprite_animated) {
        if (auto* animated = dynamic_cast<CAnimatedSprite*>(sprite))
            animated->Pause();
    }
    // Lateness is not caught up: a rect frame of 100 ms that becomes current at 5130 is due at
    // 5230.
    mFrameStart = now;
    mLastUpdate = now;
    return mCurrentFrame;
}

std::uint32_t CAnimation::GetNextUpdateTime() const
{
    if (mFrames.empty())
        return kNever;
    return mFrames[mCurrentFrame]->GetTimeToNext() + mLastUpdate;
}

void CAnimation::Serialize(CXmlContext* context)
{
    if (context == nullptr || context->current == nullptr)
        return;
    CXmlNode* element = context->current;
    context->SetSource(__FILE__, __LINE__);
    if (context->IsWriting()) {
        element->SetAttribute("name", mName);
        element->SetAttribute("loop", mLoop);
        for (IFrame* frame : mFrames)
            element->AddChild(XmlSaveToNode(*frame, "Frame"));
        return;
    }

    if (element->HasAttribute("name"))
        mName = element->GetAttribute("name").GetString();
    if (element->HasAttribute("loop"))
        ConvertFromString(element->GetAttribute("loop").GetString(), mLoop);
    for (int i = 0; i < element->GetChildCount(); ++i) {
        CXmlNode* child = element->GetChild(i);
        if (child->GetName() == "Frame")
            AddFrame(ReadFrame(child));
    }
}

}  // namespace velk
