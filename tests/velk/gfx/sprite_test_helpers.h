// Sprites for the sprite and layer tests: solid or patterned images, and a
// sprite that counts its drawing steps.
#ifndef VELK_TESTS_GFX_SPRITE_TEST_HELPERS_H
#define VELK_TESTS_GFX_SPRITE_TEST_HELPERS_H

#include "gfx_test_helpers.h"
#include "velk/gfx/sprite/sprite.h"

namespace velk::testing {

// A w x h image of one colour, ready to hand to a sprite (which owns it).
inline IPixel* SolidImage(int w, int h, CColor color)
{
    return MakeImage(w, h, [&](int, int) { return color; }).release();
}

class CountingSprite : public CSprite
{
public:
    using CSprite::CSprite;

    bool Update(CSprite* target) override
    {
        const bool drawn = CSprite::Update(target);
        draws += drawn;
        return drawn;
    }
    bool Erase(CSprite* target) override
    {
        erases += !MustDraw();
        return CSprite::Erase(target);
    }

    int draws = 0;
    int erases = 0;  // erases that restored (the sprite was drawn)
};

}  // namespace velk::testing

#endif
