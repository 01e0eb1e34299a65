// SDL graphics factory: display-format buffers, image loading through
// SDL_image (after our own header check) with one conversion per file, and
// sharing through the cache.
#include "velk/gfx/factory/gfxfactorysdl.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "velk/gfx/factory/imageheader.h"
#include "velk/gfx/surface/pixelnull.h"
#include "velk/gfx/surface/pixelsdl.h"
#include "velk/gfx/surface/surfacelimits.h"
#include "velk/gfx/texturecache/sdltexturemanager.h"
#include "velk/utils/log/log.h"

namespace velk {

namespace {

// Reads the whole file into bytes, stopping a little past the size limit
// of the header check (which then refuses it). False when it is no regular
// file (missing, a folder, a device) or cannot be read.
bool ReadWholeFile(const std::string& file, std::string& bytes)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        return false;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    char buffer[1 << 16];
    while (bytes.size() <= CImageHeader::kMaximumFileSize) {
        in.read(buffer, sizeof buffer);
        bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (!in)
            break;
    }
    return !in.bad();
}

// The image of a file that the header check vouched for, decoded by
// SDL_image from the bytes that were checked; null when it fails or
// refuses (refusals are logged, naming the file).
SDL_Surface* DecodeImageFile(const std::string& file)
{
    std::string bytes;
    if (!ReadWholeFile(file, bytes))
        return nullptr;
    const auto refuse = [&file](const std::string& problem) {
        CLog::GetSingletonPtr()->Error() << "[ERROR] CGfxFactorySDL: " << file << ": " << problem
                                         << "; not loaded" << std::endl;
        return nullptr;
    };
    CImageHeader header;
    if (!header.Read(bytes, file))
        return refuse(header.GetProblem());
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (stream == nullptr)
        return nullptr;
    // TGA has no magic bytes: SDL_image reads one only when told the type.
    char tga[] = "TGA";
    SDL_Surface* image = IMG_LoadTyped_RW(
        stream, 1, header.GetFormat() == CImageHeader::FormatTga ? tga : nullptr);
    // Whole in its structure but not in its data (compressed pixels cut
    // short, a bad checksum): the decoder's reason.
    if (image == nullptr)
        return refuse(std::string(CImageHeader::FormatName(header.GetFormat())) +
                      " file: its image data did not decode (" + IMG_GetError() + ")");
    return image;
}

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
        Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                                std::ptrdiff_t(surface->pitch) * y);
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
