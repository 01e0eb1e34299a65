// The sprite XML: a sprite written as one element and read back into a
// fresh sprite (CSprite::Serialize).
#include "velk/gfx/sprite/sprite.h"

#include <algorithm>

#include "velk/gfx/factory/gfxfactory.h"
#include "velk/gfx/sprite/spritefactory.h"
#include "velk/gfx/surface/pixelnull.h"
#include "velk/utils/xml/xmlserialize.h"

namespace velk {

namespace {

// A rectangle as the attributes of a child element.
void WriteRectChild(CXmlContext* context, const std::string& name, const CRect<int>& rect)
{
    context->StartNode(name);
    XmlWriteRect(context, rect);
    context->EndNode(name);
}

// The rectangle of a child element; false when there is no such child.
bool ReadRectChild(CXmlContext* context, const std::string& name, CRect<int>& rect)
{
    if (!context->HasChild(name))
        return false;
    XmlLoadFromNode(context->GetChild(name), rect);
    return true;
}

}  // namespace

void CSprite::Serialize(CXmlContext* context)
{
    if (context == nullptr || context->current == nullptr)
        return;
    if (context->IsWriting()) {
        context->SetSource(__FILE__, __LINE__);
        context->current->SetAttribute("type", CSpriteFactory::GetTypeName(GetSpriteType()));
        if (mImage != nullptr) {
            context->SetSource(__FILE__, __LINE__);
            std::string file = (mBaseImage != nullptr ? mBaseImage : mImage)->GetFilename();
            XmlSerializeField(context, "ImageFilename", file);
        }
        if (mScrollRect != nullptr) {
            context->SetSource(__FILE__, __LINE__);
            WriteRectChild(context, "ScrollRect", *mScrollRect);
        }
        context->SetSource(__FILE__, __LINE__);
        WriteRectChild(context, "ImageRect", mRect);
        context->SetSource(__FILE__, __LINE__);
        XmlSerializeField(context, "Z", mZ);
        context->SetSource(__FILE__, __LINE__);
        int alpha = mAlpha;
        XmlSerializeField(context, "Alpha", alpha);
        return;
    }

    context->SetSource(__FILE__, __LINE__);
    std::string file;
    XmlSerializeField(context, "ImageFilename", file);
    // Meant for fresh sprites; whatever images were held are let go first.
    FreeImages();
    FreeSurface(mBackground);
    mImage = mBaseImage = Gfx::LoadImage(file, SpriteColorKey());
    mUseBackground = mImage != Gfx::Screen;
    if (mUseBackground)
        mBackground = Gfx::NewBuffer(mImage->GetWidth(), mImage->GetHeight(), SpriteColorKey());

    context->SetSource(__FILE__, __LINE__);
    CRect<int> scroll;
    if (ReadRectChild(context, "ScrollRect", scroll) && (scroll.w != 0 || scroll.h != 0))
        mScrollRect = std::make_unique<CRect<int>>(scroll);
    context->SetSource(__FILE__, __LINE__);
    ReadRectChild(context, "ImageRect", mRect);
    context->SetSource(__FILE__, __LINE__);
    XmlSerializeField(context, "Z", mZ);
    context->SetSource(__FILE__, __LINE__);
    int alpha = mAlpha;
    XmlSerializeField(context, "Alpha", alpha);
    SetAlpha(static_cast<std::uint8_t>(std::clamp(alpha, 0, 255)));
}

}  // namespace velk
