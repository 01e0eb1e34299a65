// IPixel: every image, drawing buffer, font sheet and the screen itself.
// Sprites, fonts and the game draw through it and never see the platform's
// surfaces. Coordinates of the pixel and blit operations are relative to the
// surface's clip rectangle (its "view" onto the image):
//
//     +-------------------------+  full rectangle {0, 0, full w, full h}
//     |   (cx,cy)+-------+      |
//     |          | view  |      |  PutPixel(0, 0) writes image pixel (cx, cy)
//     |          +-------+      |
//     +-------------------------+
//
// Surfaces are made and freed only through the Gfx functions of the graphics
// factory; failures give the shared null object (CPixelNull), never null.
#ifndef VELK_GFX_SURFACE_PIXEL_H
#define VELK_GFX_SURFACE_PIXEL_H

#include <cstdint>
#include <string>

#include "velk/utils/color/color.h"
#include "velk/utils/containers/anycontainer/anycontainer.h"
#include "velk/utils/rect/rect.h"

namespace velk {

class IPixel
{
public:
    virtual ~IPixel() = default;

    // True only for the null object.
    virtual bool IsNull() const { return false; }
    // 1 for surfaces over SDL (the screen too), 0 for the null object.
    virtual int GetType() const = 0;
    // No image is held.
    virtual bool Empty() const = 0;

    // Sets one pixel of the view; alpha below 255 blends it in. Outside the
    // view nothing happens.
    virtual void PutPixel(int x, int y, CColor color) = 0;
    // One pixel of the view; outside it opaque black.
    virtual CColor GetPixel(int x, int y) = 0;
    // Sets a block of the view to 0 (transparent black).
    virtual void ClearRect(const CRect<int>& rect) = 0;

    // Size of the view.
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;

    // New surfaces owned by the caller (give them back with Gfx::FreeImage):
    // the view scaled to w x h, the view rotated, a copy with its alpha
    // scaled by alpha / 255, a plain copy.
    virtual IPixel* Resize(int w, int h) = 0;
    virtual IPixel* Rotate(float degrees) = 0;
    virtual IPixel* CloneWithAlpha(std::uint8_t alpha) = 0;
    virtual IPixel* Clone() = 0;

    // Copies the part src of this view to dst of dest's view; false when
    // dest cannot receive pixels or the copy failed.
    virtual bool Blit(IPixel* dest, const CRect<int>& src, const CRect<int>& dst) = 0;
    // Copies this view to the origin of dest's view, cut to dest's view.
    virtual bool BlitTo(IPixel* dest) = 0;

    virtual void SetClipRect(const CRect<int>& rect) = 0;
    virtual CRect<int> GetClipRect() const = 0;
    // The view differs from the whole image.
    virtual bool IsClipped() const = 0;
    virtual int GetFullWidth() const = 0;
    virtual int GetFullHeight() const = 0;
    virtual int GetClipX() const = 0;
    virtual int GetClipY() const = 0;

    // A tuning parameter by id (see the implementation); others are ignored.
    virtual void SetParam(int id, const CAnyContainer& value)
    {
        (void)id;
        (void)value;
    }
    // Writes the whole image to a file; false on failure.
    virtual bool SaveToFile(const std::string& name)
    {
        (void)name;
        return false;
    }
    // The file the image was loaded from, "" for made surfaces.
    virtual std::string GetFilename() const { return ""; }
    // Screen only: presents the frame.
    virtual void Update() {}
    // Screen only: notes a changed screen area.
    virtual void AddDirtyRect(const CRect<int>& rect) { (void)rect; }
};

}  // namespace velk

#endif
