// The world-to-screen transform shared by the bridges and the rules: one
// process-wide offset and scale (screen pixels per world unit). The game task
// sets offset (400, 300) and scale (6, 6), so world (0, 0) is the centre of
// the 800 x 600 screen and the world spans about +-66.7 by +-50 units.
#ifndef MURRAK_BRIDGE_SCREENTRANSFORM_H
#define MURRAK_BRIDGE_SCREENTRANSFORM_H

#include "game/physics/vec2.h"
#include "velk/utils/rect/rect.h"

namespace murrak {

struct ScreenTransform
{
    Vec2 offset{400.0f, 300.0f};
    Vec2 scale{6.0f, 6.0f};
};

// The process-wide transform; made on first use.
ScreenTransform& GetScreenTransform();
void SetScreenTransform(Vec2 offset, Vec2 scale);

// Each coordinate world * scale + offset, plus 0.5, truncated toward zero.
velk::CPoint<int> WorldToScreen(Vec2 world);

}  // namespace murrak

#endif
