// The null surface's storage and the screen pointer that starts out on it.
// Both are constant-initialised, so code run from static initialisers sees
// them ready; the null object is never destroyed.
#include "velk/gfx/surface/pixelnull.h"

namespace velk {

namespace {
// Holds the null object without ever running its destructor.
union NullStorage
{
    constexpr NullStorage() : object() {}
    ~NullStorage() {}
    CPixelNull object;
};
NullStorage gNullStorage;
}  // namespace

CPixelNull* CPixelNull::GetNull()
{
    return &gNullStorage.object;
}

IPixel* Gfx::Screen = &gNullStorage.object;

}  // namespace velk
