// How the widgets load and change their sprites: every picture operation of
// the toolkit goes through the one handler, so a widget never touches the
// sprite factory or the sprite classes itself. The handler has no state; it
// is made on first use and never deleted.
//
//     CSpriteHandler* gfx = CSpriteHandler::GetSingletonPtr();
//     CSmartPtr<CSprite> sprite = gfx->LoadSprite("data/gui/close.gif");
//     gfx->PlayAnimation(sprite, "mouse_over");
//
// Every operation takes the sprite by value (a share for the call) and
// treats an empty pointer as no sprite: no effect, width 0.
#ifndef VELK_UI_GFXHANDLER_H
#define VELK_UI_GFXHANDLER_H

#include <cstdint>
#include <string>

#include "velk/designpatterns/singleton.h"
#include "velk/gfx/font/font.h"
#include "velk/gfx/sprite/sprite.h"
#include "velk/gfx/sprite/spritefactory.h"
#include "velk/gfx/textsprite/textsprite.h"
#include "velk/utils/smartptr/smartptr.h"

namespace velk::ui {

template <class SpritePtr, class Factory>
class CGfxHandler : public CStaticSingleton<CGfxHandler<SpritePtr, Factory>>
{
public:
    // The factory's sprite for the file, owned by the returned pointer from
    // now on. A missing file gives a sprite without a picture.
    SpritePtr LoadSprite(const std::string& file)
    {
        return SpritePtr(Factory::GetSingletonPtr()->LoadSprite(file));
    }
    void SetPosition(SpritePtr sprite, int x, int y)
    {
        if (sprite)
            sprite->SetPosition(x, y);
    }
    void SetSize(SpritePtr sprite, int w, int h)
    {
        if (sprite)
            sprite->SetSize(w, h);
    }
    void SetZ(SpritePtr sprite, int z)
    {
        if (sprite)
            sprite->SetZ(z);
    }
    // Only text sprites show it.
    void SetText(SpritePtr sprite, const std::string& text)
    {
        if (sprite)
            sprite->SetText(text);
    }
    // Only text sprites: the text edited in place (CTextSprite::InsertText
    // and CTextSprite::EraseText).
    void InsertText(SpritePtr sprite, int pos, const std::string& text)
    {
        if (CTextSprite* shown = AsText(sprite))
            shown->InsertText(pos, text);
    }
    void EraseText(SpritePtr sprite, int pos, int count)
    {
        if (CTextSprite* shown = AsText(sprite))
            shown->EraseText(pos, count);
    }
    // CTextSprite::GetTextStamp of a text sprite; 0 for any other sprite.
    std::uint64_t GetTextStamp(SpritePtr sprite)
    {
        const CTextSprite* shown = AsText(sprite);
        return shown == nullptr ? 0 : shown->GetTextStamp();
    }
    // Only animated sprites play it.
    void PlayAnimation(SpritePtr sprite, const std::string& name)
    {
        if (sprite)
            sprite->PlayAnimation(name);
    }
    // The pixel width of text in the font of a text sprite; 0 for any other
    // sprite and for a text sprite without font.
    int GetTextWidth(SpritePtr sprite, const std::string& text)
    {
        CFont* font = FontOf(sprite);
        return font == nullptr ? 0 : font->GetWidth(text);
    }
    // Stays the same exactly while GetTextWidth gives the same widths: the
    // metrics version of a text sprite's font (CFont::GetMetricsVersion),
    // else 0.
    std::uint64_t GetTextWidthStamp(SpritePtr sprite)
    {
        CFont* font = FontOf(sprite);
        return font == nullptr ? 0 : font->GetMetricsVersion();
    }

private:
    static CTextSprite* AsText(const SpritePtr& sprite)
    {
        if (!sprite || sprite->GetSpriteType() != CSprite::sprite_text)
            return nullptr;
        return static_cast<CTextSprite*>(sprite.Get());
    }
    static CFont* FontOf(const SpritePtr& sprite)
    {
        CTextSprite* shown = AsText(sprite);
        return shown == nullptr ? nullptr : shown->GetFont();
    }
};

using CSpriteHandler = CGfxHandler<CSmartPtr<CSprite>, CSpriteFactory>;

}  // namespace velk::ui

#endif
