// The Gfx functions: forwarding to the installed factory, with a warning
// (or silence for the colour-keyed buffer) when none is installed.
#include "velk/gfx/factory/gfxfactory.h"

#include <ostream>

#include "velk/gfx/surface/pixelnull.h"
#include "velk/utils/log/log.h"

namespace velk {

std::uint32_t gScreenBufferFlags = 0;
int gScreenBitsPerPixel = 32;

namespace {

// Read afresh by each Gfx call, so a newly installed factory serves the next one, including the
// freeing of surfaces an earlier factory made.
CGfxFactory* gFactory = nullptr;  // owned by whoever installed it

void WarnNoFactory(const char* function, const char* what)
{
    CLog::GetSingletonPtr()->Warning() << "Gfx::" << function
                                       << "() - no GFXFactory given, cannot " << what
                                       << " graphics surface." << std::endl;
}

}  // namespace

namespace Gfx {

IPixel* NewBuffer(int w, int h)
{
    if (gFactory == nullptr) {
        WarnNoFactory("NewBuffer", "create");
        return CPixelNull::GetNull();
    }
    return gFactory->NewBuffer(w, h);
}

IPixel* NewBuffer(int w, int h, CColor key)
{
    if (gFactory == nullptr)
        return CPixelNull::GetNull();
    return gFactory->NewBuffer(w, h, key);
}

IPixel* NewBuffer(const IPixel* source)
{
    if (gFactory == nullptr) {
        WarnNoFactory("NewBuffer", "create");
        return CPixelNull::GetNull();
    }
    // The source is passed on unchecked, even when null; the factory decides what that gives.
    return gFactory->NewBuffer(source);
}

IPixel* LoadImage(const std::string& file, CColor key)
{
    if (gFactory == nullptr) {
        WarnNoFactory("LoadImage", "create");
        return CPixelNull::GetNull();
    }
    return gFactory->LoadImage(file, key);
}

void FreeImage(IPixel* image)
{
    if (gFactory == nullptr) {
        WarnNoFactory("FreeImage", "free");
        // The creators above return the null object when no factory is installed, so it can come
        // back here and must not be deleted. The pointer is tested first because IsNull is a
        // member call.
        if (image != nullptr && !image->IsNull())
            delete image;
        return;
    }
    gFactory->FreeImage(image);
}

void SetFactory(CGfxFactory* factory)
{
    gFactory = factory;
}

CGfxFactory* GetFactory()
{
    return gFactory;
}

void DeleteFactory()
{
    CGfxFactory* factory = gFactory;
    // Uninstalled before the delete, so a Gfx call made from the factory's destructor finds none
    // installed instead of one half destroyed. With none installed, deleting null does nothing.
    gFactory = nullptr;
    delete factory;
}

}  // namespace Gfx

}  // namespace velk
