// Pixels in an SDL surface's memory: raw reads and writes by bytes per
// pixel, blending, and copies that leave SDL's blending out.
#include "velk/gfx/surface/pixelmemory.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace velk {

namespace {

// old + (new - old) * alpha / 256 in signed arithmetic (the shift floors).
int MixChannel(int oldValue, int newValue, int alpha)
{
    // The result stays between the old and new values, so it fits the channel again. Alpha 255
    // does not quite reach the new value: from 0 to 255 it gives 65025 >> 8 = 254.
    return oldValue + (((newValue - oldValue) * alpha) >> 8);
}

// One channel of a packed pixel: new bits mixed into old under mask.
std::uint32_t MixMasked(std::uint32_t oldPixel, std::uint32_t newPixel, std::uint32_t mask,
                        int shift, int alpha)
{
    // A channel the format lacks adds no bits to the packed pixel.
    if (mask == 0)
        return 0;
    const int oldValue = static_cast<int>((oldPixel & mask) >> shift);
    const int newValue = static_cast<int>((newPixel & mask) >> shift);
    return (static_cast<std::uint32_t>(MixChannel(oldValue, newValue, alpha)) << shift) & mask;
}

}  // namespace

// x and y count from the image's corner, not from the clip rectangle, and are not checked: the
// caller keeps them inside the surface. The pitch is in bytes and may include padding after each
// row.
std::uint8_t* PixelAddress(const SDL_Surface* surface, int x, int y)
{
    return static_cast<std::uint8_t*>(surface->pixels) + surface->pitch * y +
           surface->format->BytesPerPixel * x;
}

void PutPixelRaw(SDL_Surface* surface, int x, int y, std::uint32_t value)
{
    std::uint8_t* at = PixelAddress(surface, x, y);
    switch (surface->format->BytesPerPixel) {
    case 1:
        *at = static_cast<std::uint8_t>(value);
        break;
    case 2: {
        const auto word = static_cast<std::uint16_t>(value);
        // memcpy writes the word without requiring the address to be aligned.
        std::memcpy(at, &word, 2);
        break;
    }
    case 3:
        // The low byte goes first, so 0x112233 is stored as 33 22 11. GetPixelRaw puts the bytes
        // together in the same order.
        at[0] = static_cast<std::uint8_t>(value);
        at[1] = static_cast<std::uint8_t>(value >> 8);
        at[2] = static_cast<std::uint8_t>(value >> 16);
        break;
    case 4:
        std::memcpy(at, &value, 4);
        break;
    default:
        break;
    }
}

std::uint32_t GetPixelRaw(const SDL_Surface* surface, int x, int y)
{
    const std::uint8_t* at = PixelAddress(surface, x, y);
    switch (surface->format->BytesPerPixel) {
    case 1:
        return *at;
    case 2: {
        std::uint16_t word = 0;
        std::memcpy(&word, at, 2);
        return word;
    }
    case 3:
        return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 | std::uint32_t(at[2]) << 16;
    case 4: {
        std::uint32_t value = 0;
        std::memcpy(&value, at, 4);
        return value;
    }
    default:
        return 0;
    }
}

void PutPixelAlpha(SDL_Surface* surface, int x, int y, std::uint32_t value, std::uint8_t alpha)
{
    // Full alpha is written directly, since MixChannel would stop just short of the new value.
    if (alpha == 255) {
        PutPixelRaw(surface, x, y, value);
        return;
    }
    const SDL_PixelFormat* format = surface->format;
    switch (format->BytesPerPixel) {
    case 1: {
        if (format->palette == nullptr)
            return;
        // In a palette surface both pixels are indices, so their colours are mixed and SDL_MapRGB
        // finds the closest palette entry for the result.
        const SDL_Color& oldColor = format->palette->colors[GetPixelRaw(surface, x, y)];
        const SDL_Color& newColor = format->palette->colors[value & 0xFF];
        const auto mixed = [alpha](Uint8 o, Uint8 n) {
            return static_cast<Uint8>(MixChannel(o, n, alpha));
        };
        PutPixelRaw(surface, x, y,
                    SDL_MapRGB(surface->format, mixed(oldColor.r, newColor.r),
                               mixed(oldColor.g, newColor.g), mixed(oldColor.b, newColor.b)));
        break;
    }
    case 2:
    case 4: {
        // Each channel is mixed within its own mask and range, for instance 0 to 31 for five bits.
        // Bits outside the four masks come out as 0.
        const std::uint32_t old = GetPixelRaw(surface, x, y);
        PutPixelRaw(surface, x, y,
                    MixMasked(old, value, format->Rmask, format->Rshift, alpha) |
                        MixMasked(old, value, format->Gmask, format->Gshift, alpha) |
                        MixMasked(old, value, format->Bmask, format->Bshift, alpha) |
                        MixMasked(old, value, format->Amask, format->Ashift, alpha));
        break;
    }
    case 3: {
        std::uint8_t* at = PixelAddress(surface, x, y);
        const auto mixByte = [&](int shift) {
            // A channel's shift selects its byte, 16 giving at[2], which matches the
            // low-byte-first order of PutPixelRaw.
            std::uint8_t& byte = at[shift / 8];
            byte = static_cast<std::uint8_t>(MixChannel(byte, (value >> shift) & 0xFF, alpha));
        };
        mixByte(format->Rshift);
        mixByte(format->Gshift);
        mixByte(format->Bshift);
        // Without an alpha mask there is no alpha byte, and mixing at Ashift would change a colour
        // byte a second time.
        if (format->Amask != 0)
            mixByte(format->Ashift);
        break;
    }
    default:
        break;
    }
}

// Copies whole pixels, alpha included, without comparing channel masks or applying dest's clip
// rectangle. False means that the surfaces do not suit this copy; an empty overlap counts as
// success.
bool BlitRaw32(SDL_Surface* source, const SDL_Rect& sourceRect, SDL_Surface* dest,
               const SDL_Rect& destRect)
{
    if (source == nullptr || dest == nullptr || source->format->BytesPerPixel != 4 ||
        dest->format->BytesPerPixel != 4)
        return false;
    int sx = sourceRect.x, sy = sourceRect.y, dx = destRect.x, dy = destRect.y;
    int w = std::min<int>(sourceRect.w, destRect.w);
    int h = std::min<int>(sourceRect.h, destRect.h);
    // A start outside either surface moves both starts on together.
    const auto clipStart = [](int& own, int& other, int& size) {
        // With own -3, other 10 and size 20, the result is own 0, other 13 and size 17. A start
        // only ever grows here, so after the four calls none is negative.
        if (own < 0) {
            other -= own;
            size += own;
            own = 0;
        }
    };
    clipStart(sx, dx, w);
    clipStart(sy, dy, h);
    clipStart(dx, sx, w);
    clipStart(dy, sy, h);
    // The far edges are measured from the final starts, so this has to follow the clipping above.
    // A start beyond a surface's edge gives a size below 0, caught by the next test.
    w = std::min({w, source->w - sx, dest->w - dx});
    h = std::min({h, source->h - sy, dest->h - dy});
    if (w <= 0 || h <= 0)
        return true;  // nothing of the rectangles lies on both surfaces
    std::uint8_t* to = PixelAddress(dest, dx, dy);
    const std::uint8_t* from = PixelAddress(source, sx, sy);
    const std::ptrdiff_t toPitch = dest->pitch;
    const std::ptrdiff_t fromPitch = source->pitch;
    // Each pointer advances by its own surface's pitch, as the two row lengths may differ.
    for (int row = 0; row < h; ++row, to += toPitch, from += fromPitch)
        std::memmove(to, from, std::size_t(w) * 4);
    return true;
}

bool CopyVerbatim(SDL_Surface* source, const SDL_Rect& sourceRect, SDL_Surface* dest,
                  const SDL_Rect& destRect)
{
    if (source == nullptr || dest == nullptr)
        return false;
    if (BlitRaw32(source, sourceRect, dest, destRect))
        return true;
    // Read before the calls below change them, so that the source can be given back as it was.
    const Uint32 flags = source->flags;
    const Uint8 alpha = source->format->alpha;
    const Uint32 key = source->format->colorkey;
    // With blending and colour key off, SDL writes every pixel, including transparent and
    // key-coloured ones.
    SDL_SetAlpha(source, 0, alpha);
    SDL_SetColorKey(source, 0, key);
    // SDL_UpperBlit stores the clipped rectangle in its destination argument, so it gets copies.
    SDL_Rect from = sourceRect;
    SDL_Rect to = destRect;
    const bool copied = SDL_UpperBlit(source, &from, dest, &to) == 0;
    // The settings are put back whether or not the blit worked, which is why its result is kept
    // first. The RLE flag is passed along with each setting so that acceleration is requested
    // again if it was on.
    SDL_SetAlpha(source, flags & (SDL_SRCALPHA | SDL_RLEACCEL), alpha);
    SDL_SetColorKey(source, flags & (SDL_SRCCOLORKEY | SDL_RLEACCEL), key);
    return copied;
}

}  // namespace velk
