// The graphics factory: every surface of the engine is made and freed
// through the installed factory, reached by the Gfx functions below. The
// screen task installs the SDL factory while it runs; before and after, the
// Gfx functions warn and give the null surface.
//
//     IPixel* image = Gfx::LoadImage("data/gfx/ball.png", CColor(255, 0, 255, 255));
//     ...
//     Gfx::FreeImage(image);
#ifndef VELK_GFX_FACTORY_GFXFACTORY_H
#define VELK_GFX_FACTORY_GFXFACTORY_H

#include <cstdint>
#include <string>

#include "velk/gfx/surface/pixel.h"
#include "velk/utils/color/color.h"

namespace velk {

// Written by the window task after every video mode set: the surface flags
// for new buffers (0 until then) and the screen's bits per pixel (32 until
// then).
extern std::uint32_t gScreenBufferFlags;
extern int gScreenBitsPerPixel;

class CGfxFactory
{
public:
    virtual ~CGfxFactory() = default;

    // Every surface returned belongs to the caller and goes back through
    // FreeImage; failures give the null object.

    // A w x h buffer in the display format with key (red, green and blue
    // count) as its colour key.
    virtual IPixel* NewBuffer(int w, int h, CColor key) = 0;
    // A w x h buffer in the display format with alpha, all pixels 0, in
    // raw-copy mode: a drawing target that receives pixels with their alpha.
    virtual IPixel* NewBuffer(int w, int h) = 0;
    // The image of a file, shared by file name through the texture cache;
    // sets key as the colour key of the shared image. An image without an
    // alpha channel of its own has its pixels of the key colour (that of
    // its first load) made transparent, so the key also works where the
    // image is drawn with alpha.
    virtual IPixel* LoadImage(const std::string& file, CColor key) = 0;
    // A surface of the same pixels: a cached image is shared, anything else
    // copied.
    virtual IPixel* NewBuffer(const IPixel* source) = 0;
    // Deletes image unless it is null or the null object.
    virtual void FreeImage(IPixel* image) = 0;
};

namespace Gfx {

IPixel* NewBuffer(int w, int h);
IPixel* NewBuffer(int w, int h, CColor key);
IPixel* NewBuffer(const IPixel* source);
IPixel* LoadImage(const std::string& file, CColor key);
// With no factory installed (the screen task stopped while sprites live
// on) it warns and still deletes the image, as every factory does: kept, it
// would never be freed.
void FreeImage(IPixel* image);

// Installs factory (owned by the caller; an earlier one is not deleted);
// null uninstalls.
void SetFactory(CGfxFactory* factory);
// The installed factory, null when none is.
CGfxFactory* GetFactory();
// Deletes the installed factory, if any, and uninstalls it.
void DeleteFactory();

}  // namespace Gfx

}  // namespace velk

#endif
