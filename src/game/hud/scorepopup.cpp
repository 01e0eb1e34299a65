// Rising, fading score texts.
#include "game/hud/scorepopup.h"

#include <memory>

#include "game/hud/deathtoasprite.h"
#include "game/hud/scoreboard.h"
#include "velk/gfx/animation/externalanimator.h"
#include "velk/gfx/animation/spritemasker.h"
#include "velk/gfx/font/font.h"
#include "velk/gfx/sprite/screenlayer.h"
#include "velk/gfx/textsprite/textsprite.h"

namespace murrak {

namespace {

constexpr int kPopupZ = 20;
constexpr int kRise = 150;
constexpr unsigned kRiseTime = 1500;
// Ends 100 ms before the lifetime, leaving room for the fade to finish before the sprite is let
// go.
constexpr unsigned kFadeTime = 1400;
constexpr unsigned kLifetime = 1500;

}  // namespace

void ShowScorePopup(const velk::CPoint<int>& point, const std::string& text)
{
    // Owned here so that the early returns free the font; release() gives it up once the text
    // sprite is made.
    std::unique_ptr<velk::CFont> font(LoadOgfFont(NumbersFontFile()));
    if (font->GetImage() == nullptr)
        return;
    const int h = font->GetLineHeight();
    if (point.y <= -h)
        return;
    const int w = font->GetWidth(text);
    auto* popup = new velk::CTextSprite(font.release(), w, h);
    // Holds the popup from its creation; after this function returns, the copy kept by
    // KillSpriteAfter's thread takes over.
    const velk::CSmartPtr<velk::CSprite> holder = popup;
    const int left = point.x - w / 2;
    const int top = point.y - h / 2;
    popup->SetPosition(left, top);
    popup->SetZ(kPopupZ);
    popup->SetText(text);
    popup->SetAlpha(0);
    popup->SetParent(velk::CScreenLayer::GetSingletonPtr());
    // As t goes from 0 to 1 the sine climbs a quarter wave to about 1, so the rise starts fast and
    // eases out; the fade's half wave below peaks at t = 0.5 and returns to about 0.
    new velk::CExternalAnimator(new velk::CSpriteMoveToUpdator(popup, {left, top - kRise}),
                                kRiseTime, "sin(t*1.57)", false);
    new velk::CExternalAnimator(new velk::CSpriteSetAlphaUpdator(popup, 255, 2), kFadeTime,
                                "sin(t*3.14)*2", true);
    KillSpriteAfter(holder, kLifetime);
}

}  // namespace murrak
