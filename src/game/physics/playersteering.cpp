// The pointer's point in the world and the player's steering velocity.
#include "game/physics/playersteering.h"

#include <cmath>

#include "game/physics/screengeometry.h"

namespace murrak {

namespace {

// The pointer's range is squeezed onto the play-field's pixels: x from 113
// by 0.71375 a pixel, y from 20 by 14/15 (the float nearest it) a pixel.
constexpr float kPointerScaleX = 0.71375f;
constexpr float kPlayFieldLeft = 113.0f;
constexpr float kPointerScaleY = 14.0f / 15.0f;
constexpr float kPlayFieldTop = 20.0f;

// Far targets are approached at nearly this many units per second.
constexpr float kTopSpeed = 75.0f;
constexpr float kSpeedGrowth = 0.04f;

// How far value lies outside [low, high]; 0 inside and for what is not a
// number.
double OutsideBy(double value, double low, double high)
{
    if (value < low)
        return low - value;
    if (value > high)
        return value - high;
    return 0.0;
}

}  // namespace

Vec2 PlayerTargetOfPixel(int pixelX, int pixelY)
{
    float targetX = static_cast<float>(pixelX) * kPointerScaleX;
    targetX = targetX + kPlayFieldLeft;
    targetX = targetX - kScreenCentreX;
    targetX = targetX / kPixelsPerUnit;
    float targetY = static_cast<float>(pixelY) * kPointerScaleY;
    targetY = targetY + kPlayFieldTop;
    targetY = targetY - kScreenCentreY;
    targetY = targetY / kPixelsPerUnit;
    return {targetX, targetY};
}

Vec2 SteeringVelocity(Vec2 position, Vec2 target, float time)
{
    const float dx = (target.x - position.x) / time;
    const float dy = (target.y - position.y) / time;
    if (dx > -1.0f && dx <= 1.0f && dy > -1.0f && dy <= 1.0f)
        return {dx, dy};
    const float length = std::sqrt(dx * dx + dy * dy);
    return Vec2{dx, dy} / length * kTopSpeed * (1.0f - std::exp(-kSpeedGrowth * length));
}

bool IsWithinReachOfPointerGround(Vec2 point, double reach)
{
    const Vec2 first = PlayerTargetOfPixel(0, 0);
    const Vec2 last = PlayerTargetOfPixel(kScreenWidth - 1, kScreenHeight - 1);
    const double dx = OutsideBy(point.x, first.x, last.x);
    const double dy = OutsideBy(point.y, first.y, last.y);
    return !(dx * dx + dy * dy > reach * reach);
}

}  // namespace murrak
