// The null surface: the one object every failed surface operation returns.
// It holds nothing, draws nothing and reads magenta; it is never deleted.
// Gfx::Screen, the screen the sprites draw on, holds it while no screen is
// installed.
#ifndef VELK_GFX_SURFACE_PIXELNULL_H
#define VELK_GFX_SURFACE_PIXELNULL_H

#include "velk/gfx/surface/pixel.h"

namespace velk {

class CPixelNull : public IPixel
{
public:
    // The shared instance, valid from static start-up to process exit.
    static CPixelNull* GetNull();

    constexpr CPixelNull() = default;

    bool IsNull() const override { return true; }
    int GetType() const override { return 0; }
    bool Empty() const override { return true; }
    void PutPixel(int, int, CColor) override {}
    CColor GetPixel(int, int) override { return CColor(255, 0, 255, 255); }
    void ClearRect(const CRect<int>&) override {}
    int GetWidth() const override { return 0; }
    int GetHeight() const override { return 0; }
    // These give the null object itself.
    IPixel* Resize(int, int) override { return this; }
    IPixel* Rotate(float) override { return this; }
    IPixel* CloneWithAlpha(std::uint8_t) override { return this; }
    IPixel* Clone() override { return this; }
    bool Blit(IPixel*, const CRect<int>&, const CRect<int>&) override { return false; }
    bool BlitTo(IPixel*) override { return false; }
    void SetClipRect(const CRect<int>&) override {}
    CRect<int> GetClipRect() const override { return CRect<int>(); }
    bool IsClipped() const override { return false; }
    int GetFullWidth() const override { return 0; }
    int GetFullHeight() const override { return 0; }
    int GetClipX() const override { return 0; }
    int GetClipY() const override { return 0; }
};

namespace Gfx {
// The screen surface: the null object until the screen task installs its
// screen, and again after it ends. Not owned here.
extern IPixel* Screen;
}  // namespace Gfx

}  // namespace velk

#endif
