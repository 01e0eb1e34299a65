// Frame type names and the reading and writing of frame elements.
#include "velk/gfx/animation/frame.h"

#include "velk/utils/xml/xmlnode.h"
#include "velk/utils/xml/xmlserialize.h"

namespace velk {

// Translates frame types to and from their names and builds frames from XML. ReadFrame creates the
// object through the factory, then lets it load its own content; a rect frame calls back into
// ReadFrame for a wrapped child, after checking GetFrameWrapDepth to bound that recursion.
IFrame::frame_type IFrame::GetTypeFromName(const std::string& name)
{
    return name == "frame_sound" ? frame_sound : frame_rect;
}

std::string IFrame::GetTypeName(int type)
{
    switch (type) {
    case frame_rect:
        return "frame_rect";
    case frame_sound:
        return "frame_sound";
    default:
        return "";
    }
}

IFrame* ReadFrame(CXmlNode* element)
{
    if (element == nullptr || !element->HasAttribute("type"))
        return nullptr;
    const IFrame::frame_type type = IFrame::GetTypeFromName(element->GetAttribute("type").GetString());
    IFrame* frame = CFrameFactory::GetSingletonPtr()->Create(type);
    if (frame != nullptr)
        XmlLoadFromNode(element, *frame);
    return frame;
}

int GetFrameWrapDepth(const CXmlNode* element)
{
    int depth = 0;
    // For a "Wrapped" inside a "Wrapped" inside a "Frame" the innermost gives 2 and the "Frame"
    // itself 0.
    for (const CXmlNode* node = element; node != nullptr && node->GetName() == "Wrapped";
         node = node->GetParent())
        ++depth;
    return depth;
}

}  // namespace velk
