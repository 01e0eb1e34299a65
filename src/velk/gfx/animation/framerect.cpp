// Rect frames: showing a part of the sheet, their timing and their XML.
#include "velk/gfx/animation/framerect.h"

#include <ostream>

#include "velk/gfx/sprite/sprite.h"
#include "velk/utils/log/log.h"
#include "velk/utils/xml/xmlserialize.h"

namespace velk {

// Points the sprite at one part of its sheet and answers the animation's timing questions, or
// hands them to a wrapped frame. This constant registers the type with the factory during
// start-up, which is how ReadFrame can make one. Serialize handles both directions and recurses
// through ReadFrame for the wrapped element.
const CFrameFactory::CRegistration<CFrameRect> RegisterFrameRect(IFrame::frame_rect);

bool CFrameRect::Apply(CSprite* sprite, unsigned elapsed)
{
    if (sprite != nullptr)
        sprite->SetSourceRect(mRect);
    // The wrapped frame's answer is returned directly: its Apply may lead to the deletion of this
    // frame, so no member is read afterwards.
    if (mWrapped != nullptr)
        return mWrapped->Apply(sprite, elapsed);
    return elapsed >= mFrameLength;
}

unsigned CFrameRect::GetTimeToNext() const
{
    return mWrapped != nullptr ? mWrapped->GetTimeToNext() : GetLength();
}

unsigned CFrameRect::GetLength() const
{
    return mWrapped != nullptr ? mWrapped->GetLength() : mFrameLength;
}

void CFrameRect::Serialize(CXmlContext* context)
{
    if (context == nullptr || context->current == nullptr)
        return;
    if (context->IsWriting()) {
        context->current->SetAttribute("type", GetTypeName(GetType()));
        context->SetSource(__FILE__, __LINE__);
        context->StartNode("Rect");
        XmlSerialize(context, mRect);
        context->EndNode("Rect");
        context->SetSource(__FILE__, __LINE__);
        XmlSerializeField(context, "FrameLength", mFrameLength);
        if (mWrapped != nullptr)
            context->current->AddChild(XmlSaveToNode(*mWrapped, "Wrapped"));
        return;
    }

    context->SetSource(__FILE__, __LINE__);
    if (context->HasChild("Rect"))
        XmlLoadFromNode(context->GetChild("Rect"), mRect);
    context->SetSource(__FILE__, __LINE__);
    // The same call as in the writing branch; the context's mode decides whether the length is
    // stored or loaded.
    XmlSerializeField(context, "FrameLength", mFrameLength);
    context->SetSource(__FILE__, __LINE__);
    if (!context->HasChild("Wrapped"))
        return;
    CXmlNode* wrapped = context->GetChild("Wrapped");
    if (!wrapped->HasAttribute("type"))
        return;
    // Checked before ReadFrame, which would recurse into the next level: the 16th "Wrapped" is
    // still read, the 17th is not.
    if (GetFrameWrapDepth(wrapped) > kMaxFrameWrapDepth) {
        CLog::GetSingletonPtr()->Error()
            << "[ERROR] CFrameRect: frames wrapped deeper than " << kMaxFrameWrapDepth
            << " levels are not read" << std::endl;
        return;
    }
    mWrapped.reset(ReadFrame(wrapped));
}

}  // namespace velk
