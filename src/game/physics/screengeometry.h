// How the world lies on the game's screen: 800 x 600 pixels, world (0, 0) at
// the screen's centre and 6 pixels to a world unit, y downward in both. The
// physics maps the pointer's pixels into the world with these numbers; the
// bridge's screen transform (game/bridge/screentransform.h) starts from them
// and the game task sets it to them.
//
//     pixel = world * kPixelsPerUnit + centre
//     world = (pixel - centre) / kPixelsPerUnit
#ifndef MURRAK_PHYSICS_SCREENGEOMETRY_H
#define MURRAK_PHYSICS_SCREENGEOMETRY_H

namespace murrak {

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
// The pixel of world (0, 0).
constexpr float kScreenCentreX = kScreenWidth / 2.0f;
constexpr float kScreenCentreY = kScreenHeight / 2.0f;
constexpr float kPixelsPerUnit = 6.0f;

}  // namespace murrak

#endif
