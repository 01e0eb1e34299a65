// TGA writer: a header, the colour map of 8-bit surfaces, then each row
// blitted into a one-row surface of the file's pixel layout and written out
// as it is or run-length encoded.
#include "velk/gfx/image/tgawriter.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "velk/gfx/image/surfacefile.h"

namespace velk {

namespace {

// Writes a surface as TGA in one pass: header, colour map, then the rows from the top down.
// SaveTGA opens and closes the file through WriteFileThroughStream, while SaveTGA_RW writes to the
// stream it is given and leaves it open. One row surface is reused for every row, so that SDL's
// blit converts the pixel layout before the row goes out plain or through TGA_RLEEncodeRow. The
// first failed blit or write ends the work with -1.
constexpr int kHeaderSize = 18;
constexpr int kMaxPacketPixels = 128;
constexpr std::uint8_t kTopLeftOrigin = 0x20;
constexpr std::uint8_t kEightAlphaBits = 0x08;
constexpr std::uint8_t kColorMappedType = 1;
constexpr std::uint8_t kTrueColorType = 2;
constexpr std::uint8_t kRunLengthTypeOffset = 8;

void PutLittleEndian16(std::uint8_t* at, int value)
{
    at[0] = static_cast<std::uint8_t>(value & 0xFF);
    at[1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

bool Write(SDL_RWops* out, const void* data, int size)
{
    if (size == 0)
        return true;
    // The data goes as one object, so a result of 1 means all of it was written and a short write
    // counts as a failure.
    if (SDL_RWwrite(out, data, size, 1) == 1)
        return true;
    SDL_SetError("cannot write TGA data");
    return false;
}

// The most bytes one encoded row can take: all pixels raw, a header byte for every 128 pixels
// begun, and one more because the row's last run gets a packet of its own. A row of 130 pixels at
// 3 bytes needs at most 390 + 2 + 1 = 393.
int LongestRowEncoding(int w, int bytesPerPixel)
{
    return w * bytesPerPixel + (w + kMaxPacketPixels - 1) / kMaxPacketPixels + 1;
}

// Switches a surface's per-surface alpha and colour key off for the life of
// the object, so blits from it copy pixels instead of blending or skipping.
class ScopedPlainBlits
{
public:
    // The old flags and values are saved in the initialisers, before the body clears them; the
    // surface must outlive this object.
    explicit ScopedPlainBlits(SDL_Surface* surface)
        : mSurface(surface),
          mAlphaFlags(surface->flags & (SDL_SRCALPHA | SDL_RLEACCELOK)),
          mKeyFlags(surface->flags & (SDL_SRCCOLORKEY | SDL_RLEACCELOK)),
          mAlpha(surface->format->alpha),
          mKey(surface->format->colorkey)
    {
        SDL_SetAlpha(mSurface, 0, SDL_ALPHA_OPAQUE);
        SDL_SetColorKey(mSurface, 0, mKey);
    }
    ~ScopedPlainBlits()
    {
        SDL_SetAlpha(mSurface, mAlphaFlags, mAlpha);
        SDL_SetColorKey(mSurface, mKeyFlags, mKey);
    }
    // A copy would restore the surface when it dies, while the other object still needs it plain.
    ScopedPlainBlits(const ScopedPlainBlits&) = delete;
    ScopedPlainBlits& operator=(const ScopedPlainBlits&) = delete;

private:
    SDL_Surface* mSurface;
    Uint32 mAlphaFlags;
    Uint32 mKeyFlags;
    Uint8 mAlpha;
    Uint32 mKey;
};

}  // namespace

// Returns the number of bytes put in dst, which needs room for LongestRowEncoding. Nothing is kept
// between calls, so no packet crosses a row; a width of 0 gives 0 bytes.
int TGA_RLEEncodeRow(const std::uint8_t* src, std::uint8_t* dst, int w, int bytesPerPixel)
{
    auto pixel = [&](int x) { return src + x * bytesPerPixel; };
    auto emit = [&](int& out, std::uint8_t header, const std::uint8_t* from, int bytes) {
        dst[out++] = header;
        std::memcpy(dst + out, from, bytes);
        out += bytes;
    };

    int out = 0;
    int raw = 0;  // first pixel not yet emitted
    int x = 0;
    while (x < w) {
        const int runStart = x;
        ++x;
        // A packet holds at most 128 pixels, so 300 equal ones become runs of 128, 128 and 44.
        while (x < w && x - runStart < kMaxPacketPixels &&
               std::memcmp(pixel(x), pixel(runStart), bytesPerPixel) == 0)
            ++x;
        // A run gets its own packet once its repeats cover 2 bytes or more: 3 pixels at 1 byte
        // each, but only 2 pixels at 3 bytes each.
        const int runLength = x - runStart;

        // Short runs stay pending and go out inside a raw packet, unless
        // the row ends here.
        if ((runLength - 1) * bytesPerPixel < 2 && x < w)
            continue;
        // Pending pixels come before the run in the row, so they must go out first. With raw at 0
        // and runStart at 200 they make packets of 128 and 72 pixels.
        while (raw < runStart) {
            const int count = std::min(kMaxPacketPixels, runStart - raw);
            emit(out, static_cast<std::uint8_t>(count - 1), pixel(raw), count * bytesPerPixel);
            raw += count;
        }
        // The header is the repeat bit 0x80 plus the run length less one: 3 pixels give 0x82, 128
        // give 0xFF.
        emit(out, static_cast<std::uint8_t>(0x7F + runLength), pixel(runStart), bytesPerPixel);
        raw = x;
    }
    return out;
}

// The surface must not be null, as it is read at once; SaveImageFile tests that beforehand. On
// failure, what was already written stays in the stream.
int SaveTGA_RW(SDL_Surface* surface, SDL_RWops* out, int rle)
{
    const SDL_PixelFormat* format = surface->format;
    if (format->BitsPerPixel < 8) {
        SDL_SetError("cannot save <8bpp images as TGA");
        return -1;
    }
    const bool colorMapped = format->BitsPerPixel == 8;
    const bool hasColorKey = (surface->flags & SDL_SRCCOLORKEY) != 0;
    const int colorCount = colorMapped && format->palette ? format->palette->ncolors : 0;
    // Only an alpha mask leads to 32 bits: a 16-bit surface without one is written at 24.
    const int depth = colorMapped ? 8 : (format->Amask ? 32 : 24);
    const int bytesPerPixel = depth / 8;

    // Zeroed, so the fields not set below, such as the image id length and the origin, are 0.
    std::uint8_t header[kHeaderSize] = {};
    header[1] = colorMapped ? 1 : 0;
    header[2] = (colorMapped ? kColorMappedType : kTrueColorType) +
                (rle ? kRunLengthTypeOffset : 0);
    PutLittleEndian16(header + 5, colorCount);
    // With a colour key the map entries grow to 4 bytes, so that the key's entry can carry alpha 0
    // and the others 255.
    header[7] = colorMapped ? (hasColorKey ? 32 : 24) : 0;
    PutLittleEndian16(header + 12, surface->w);
    PutLittleEndian16(header + 14, surface->h);
    header[16] = static_cast<std::uint8_t>(depth);
    header[17] = kTopLeftOrigin | (depth == 32 ? kEightAlphaBits : 0);
    if (!Write(out, header, kHeaderSize))
        return -1;

    for (int i = 0; i < colorCount; ++i) {
        const SDL_Color& color = format->palette->colors[i];
        const bool transparent = hasColorKey && static_cast<Uint32>(i) == format->colorkey;
        const std::uint8_t entry[4] = {color.b, color.g, color.r,
                                       static_cast<std::uint8_t>(transparent ? 0 : 255)};
        if (!Write(out, entry, hasColorKey ? 4 : 3))
            return -1;
    }

    SDL_Surface* row = colorMapped
        ? SDL_CreateRGBSurface(SDL_SWSURFACE, surface->w, 1, 8, 0, 0, 0, 0)
        : SDL_CreateRGBSurface(SDL_SWSURFACE, surface->w, 1, depth, 0xFF0000, 0xFF00, 0xFF,
                               depth == 32 ? 0xFF000000 : 0);
    if (row == nullptr)
        return -1;
    // The row gets the surface's own palette so that the blit keeps the colour indices, which must
    // match the map already written.
    if (colorCount > 0)
        SDL_SetColors(row, format->palette->colors, 0, colorCount);

    const int rowBytes = surface->w * bytesPerPixel;
    std::unique_ptr<std::uint8_t[]> packets;
    if (rle) {
        packets.reset(new (std::nothrow) std::uint8_t[LongestRowEncoding(surface->w, bytesPerPixel)]);
        if (!packets) {
            SDL_FreeSurface(row);
            SDL_SetError("out of memory");
            return -1;
        }
    }

    bool written = true;
    {
        // The inner block ends this object's life before the return, so the caller's surface gets
        // its alpha and key back after a failure too.
        ScopedPlainBlits plain(surface);
        for (int y = 0; y < surface->h && written; ++y) {
            SDL_Rect source = {0, static_cast<Sint16>(y), static_cast<Uint16>(surface->w), 1};
            if (SDL_UpperBlit(surface, &source, row, nullptr) < 0) {
                written = false;
                break;
            }
            const std::uint8_t* pixels = static_cast<const std::uint8_t*>(row->pixels);
            if (rle) {
                const int size = TGA_RLEEncodeRow(pixels, packets.get(), surface->w, bytesPerPixel);
                written = Write(out, packets.get(), size);
            } else {
                written = Write(out, pixels, rowBytes);
            }
        }
    }
    SDL_FreeSurface(row);
    return written ? 0 : -1;
}

int SaveTGA(SDL_Surface* surface, const char* file, int rle)
{
    return WriteFileThroughStream(
        file, [surface, rle](SDL_RWops* out) { return SaveTGA_RW(surface, out, rle); });
}

int SaveTGA(SDL_Surface* surface, const char* file)
{
    return SaveTGA(surface, file, 0);
}

}  // namespace velk
