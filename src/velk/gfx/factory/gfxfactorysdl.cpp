// SDL graphics factory: display-format buffers, image loading through
// SDL_image with one conversion per file, and sharing through the cache.
#include "velk/gfx/factory/gfxfactorysdl.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "velk/gfx/surface/pixelnull.h"
#include "velk/gfx/surface/pixelsdl.h"
#include "velk/gfx/texturecache/sdltexturemanager.h"

namespace velk {

CGfxFactorySDL::CGfxFactorySDL() : mFormat(std::make_unique<Format>()) {}

CGfxFactorySDL::~CGfxFactorySDL() = default;

CGfxFactorySDL::TemporarySurface CGfxFactorySDL::NewScreenSurface(int w, int h)
{
    TemporarySurface none(nullptr, SDL_FreeSurface);
    const SDL_Surface* video = SDL_GetVideoSurface();
    // SDL makes surfaces of negative size that crash the conversion.
    if (video == nullptr || w < 0 || h < 0)
        return none;
    mFormat->bitsPerPixel = gScreenBitsPerPixel;
    mFormat->rmask = video->format->Rmask;
    mFormat->gmask = video->format->Gmask;
    mFormat->bmask = video->format->Bmask;
    mFormat->amask = video->format->Amask;
    return TemporarySurface(SDL_CreateRGBSurface(gScreenBufferFlags, w, h, mFormat->bitsPerPixel,
                                                 mFormat->rmask, mFormat->gmask, mFormat->bmask,
                                                 mFormat->amask),
                            SDL_FreeSurface);
}

IPixel* CGfxFactorySDL::NewBuffer(int w, int h, CColor key)
{
    TemporarySurface temporary = NewScreenSurface(w, h);
    if (temporary == nullptr)
        return CPixelNull::GetNull();
    SDL_Surface* converted = SDL_DisplayFormat(temporary.get());
    if (converted == nullptr)
        return CPixelNull::GetNull();
    return new CPixelSDL(converted, key, "");
}

IPixel* CGfxFactorySDL::NewBuffer(int w, int h)
{
    TemporarySurface temporary = NewScreenSurface(w, h);
    if (temporary == nullptr)
        return CPixelNull::GetNull();
    SDL_Surface* converted = SDL_DisplayFormatAlpha(temporary.get());
    if (converted == nullptr)
        return CPixelNull::GetNull();
    if (converted->format->BytesPerPixel == 4 && converted->pixels != nullptr)
        for (int row = 0; row < converted->h; ++row)
            std::memset(static_cast<Uint8*>(converted->pixels) + row * converted->pitch, 0,
                        std::size_t(converted->w) * 4);
    auto* buffer = new CPixelSDL(converted);
    buffer->SetParam(CPixelSDL::ParamRawCopy, true);
    return buffer;
}

IPixel* CGfxFactorySDL::LoadImage(const std::string& file, CColor key)
{
    CSDLTextureManager* cache = CSDLTextureManager::GetSingletonPtr();
    SDL_Surface* surface = nullptr;
    if (cache->IsCached(file)) {
        surface = cache->GetPointer(file);
    } else {
        // The conversion needs the display format, so a video mode.
        if (SDL_GetVideoSurface() == nullptr)
            return CPixelNull::GetNull();
        SDL_Surface* loaded = IMG_Load(file.c_str());
        if (loaded == nullptr)
            return CPixelNull::GetNull();
        surface = loaded->format->alpha != 0 ? SDL_DisplayFormatAlpha(loaded)
                                             : SDL_DisplayFormat(loaded);
        SDL_FreeSurface(loaded);
        if (surface == nullptr)
            return CPixelNull::GetNull();
        cache->AddNew(file, surface, false);
    }
    return new CPixelSDL(surface, key, file);
}

IPixel* CGfxFactorySDL::NewBuffer(const IPixel* source)
{
    const CPixelSDL* original = CastToPixelSDL(source);
    if (original == nullptr || original->IsNull() || original->GetSurface() == nullptr)
        return CPixelNull::GetNull();
    if (CSDLTextureManager::GetSingletonPtr()->AddReference(original->GetSurface())) {
        auto* shared = new CPixelSDL(original->GetSurface());
        shared->SetClipRect(original->GetClipRect());
        if (original->IsRawCopy())
            shared->SetParam(CPixelSDL::ParamRawCopy, true);
        return shared;
    }
    return const_cast<CPixelSDL*>(original)->Clone();
}

void CGfxFactorySDL::FreeImage(IPixel* image)
{
    if (image != nullptr && !image->IsNull())
        delete image;
}

}  // namespace velk
