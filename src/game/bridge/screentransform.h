// The world-to-screen transform shared by the bridges and the rules: one
// process-wide offset and scale (screen pixels per world unit). It starts
// from, and the game task sets it to, the screen geometry of
// game/physics/screengeometry.h: offset (400, 300) and scale (6, 6), so world
// (0, 0) is the centre of the 800 x 600 screen and the world spans about
// +-66.7 by +-50 units.
#ifndef MURRAK_BRIDGE_SCREENTRANSFORM_H
#define MURRAK_BRIDGE_SCREENTRANSFORM_H

#include "game/physics/screengeometry.h"
#include "game/physics/vec2.h"
#include "velk/utils/rect/rect.h"

namespace murrak {

struct ScreenTransform
{
    Vec2 offset{kScreenCentreX, kScreenCentreY};
    Vec2 scale{kPixelsPerUnit, kPixelsPerUnit};
};

// The process-wide transform; made on first use.
ScreenTransform& GetScreenTransform();
void SetScreenTransform(Vec2 offset, Vec2 scale);

// Each coordinate world * scale + offset, plus 0.5, truncated toward zero.
velk::CPoint<int> WorldToScreen(Vec2 world);

}  // namespace murrak

#endif
