// SDL graphics factory: display-format buffers, images decoded by the image
// decoder (velk/gfx/image/imagedecoder.h) and converted once per file, and
// sharing through the cache.
#include "velk/gfx/factory/gfxfactorysdl.h"

#include <SDL.h>

#include <cstddef>
#include <cstring>

#include "velk/gfx/image/imagedecoder.h"
#include "velk/gfx/surface/pixelmemory.h"
#include "velk/gfx/surface/pixelnull.h"
#include "velk/gfx/surface/pixelsdl.h"
#include "velk/gfx/surface/surfacelimits.h"
#include "velk/gfx/texturecache/sdltexturemanager.h"

namespace velk {

namespace {

// Whether a decoded image can hold pixels of the key colour: one with a
// palette only when the palette has it.
bool MayHoldKeyColour(const SDL_Surface* decoded, CColor key)
{
    const SDL_Palette* palette = decoded->format->palette;
    if (palette == nullptr)
        return true;
    for (int i = 0; i < palette->ncolors; ++i) {
        const SDL_Color& colour = palette->colors[i];
        if (colour.r == key.r && colour.g == key.g && colour.b == key.b)
            return true;
    }
    return false;
}

// Makes every pixel of the key colour transparent (0, as SDL leaves the
// keyed pixels of a converted image). For a 32-bit surface with alpha
// made from an image without alpha: SDL ignores a colour key on per-pixel
// alpha, so the key only works through the pixels themselves.
void ClearKeyPixels(SDL_Surface* surface, CColor key)
{
    const SDL_PixelFormat* format = surface->format;
    if (format->BytesPerPixel != 4 || format->Amask == 0)
        return;
    if (format->Rloss != 0 || format->Gloss != 0 || format->Bloss != 0) {
        // Channels of fewer than 8 bits: compared as SDL reads them back.
        for (int y = 0; y < surface->h; ++y)
            for (int x = 0; x < surface->w; ++x) {
                Uint8 r = 0, g = 0, b = 0;
                SDL_GetRGB(GetPixelRaw(surface, x, y), surface->format, &r, &g, &b);
                if (r == key.r && g == key.g && b == key.b)
                    PutPixelRaw(surface, x, y, 0);
            }
        return;
    }
    // Channels of 8 bits read back as they are stored: the key is one value
    // of the colour bits, and the rows are compared word by word.
    const Uint32 colourMask = format->Rmask | format->Gmask | format->Bmask;
    const Uint32 keyValue = SDL_MapRGB(surface->format, key.r, key.g, key.b) & colourMask;
    for (int y = 0; y < surface->h; ++y) {
        Uint32* row = reinterpret_cast<Uint32*>(PixelAddress(surface, 0, y));
        for (int x = 0; x < surface->w; ++x)
            if ((row[x] & colourMask) == keyValue)
                row[x] = 0;
    }
}

}  // namespace

CGfxFactorySDL::CGfxFactorySDL() : mFormat(std::make_unique<Format>()) {}

CGfxFactorySDL::~CGfxFactorySDL() = default;

CGfxFactorySDL::TemporarySurface CGfxFactorySDL::NewScreenSurface(int w, int h)
{
    TemporarySurface none(nullptr, SDL_FreeSurface);
    const SDL_Surface* video = SDL_GetVideoSurface();
    // SDL makes surfaces of negative size that crash the conversion; a size
    // beyond the limits fails as a surface SDL cannot make does.
    if (video == nullptr || !IsWithinSurfaceLimits(w, h))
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
        SDL_Surface* loaded = DecodeImageFile(file);
        if (loaded == nullptr)
            return CPixelNull::GetNull();
        const bool clearKey = loaded->format->Amask == 0 && MayHoldKeyColour(loaded, key);
        surface = loaded->format->alpha != 0 ? SDL_DisplayFormatAlpha(loaded)
                                             : SDL_DisplayFormat(loaded);
        SDL_FreeSurface(loaded);
        if (surface == nullptr)
            return CPixelNull::GetNull();
        if (clearKey)
            ClearKeyPixels(surface, key);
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
