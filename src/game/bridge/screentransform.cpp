// The process-wide world-to-screen transform.
#include "game/bridge/screentransform.h"

namespace murrak {

ScreenTransform& GetScreenTransform()
{
    // Built on the first call, so code that runs during static initialization can already use it;
    // the returned reference lets every caller share one object.
    static ScreenTransform transform;
    return transform;
}

void SetScreenTransform(Vec2 offset, Vec2 scale)
{
    GetScreenTransform() = ScreenTransform{offset, scale};
}

velk::CPoint<int> WorldToScreen(Vec2 world)
{
    const ScreenTransform& transform = GetScreenTransform();
    // The added half makes the cast round to nearest for coordinates from zero up: world x 10.1
    // gives 461.1, hence pixel 461.
    const float x = world.x * transform.scale.x + transform.offset.x + 0.5f;
    const float y = world.y * transform.scale.y + transform.offset.y + 0.5f;
    return velk::CPoint<int>(static_cast<int>(x), static_cast<int>(y));
}

}  // namespace murrak
