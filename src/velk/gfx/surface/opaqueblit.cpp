// Blits that copy the opaque rows of a surface with per-pixel alpha and hand
// the rest to SDL.
#include "velk/gfx/surface/opaqueblit.h"

#include <algorithm>
#include <cstdint>

#include "velk/gfx/surface/pixelmemory.h"

namespace velk {

namespace {

// The two loops over whole rows take the widest vectors the processor
// has: they run over every pixel of a full-screen repaint.
#if defined(__x86_64__) && defined(__linux__) && (defined(__GNUC__) || defined(__clang__))
#define VELK_WIDEST_VECTORS __attribute__((target_clones("avx512f", "avx2", "default")))
#else
#define VELK_WIDEST_VECTORS
#endif

// Whether every pixel of the row has full alpha.
VELK_WIDEST_VECTORS
bool IsOpaqueRow(const std::uint32_t* row, int w, std::uint32_t alphaMask)
{
    std::uint32_t all = alphaMask;
    for (int x = 0; x < w; ++x)
        all &= row[x];
    return all == alphaMask;
}

// The colour channels of from over those of to; to's other bits stay.
VELK_WIDEST_VECTORS
void CopyColours(const std::uint32_t* __restrict from, std::uint32_t* __restrict to, int w,
                 std::uint32_t colourMask)
{
    const std::uint32_t spareMask = ~colourMask;
    for (int x = 0; x < w; ++x)
        to[x] = (from[x] & colourMask) | (to[x] & spareMask);
}

// One axis of the clipping of SDL_UpperBlit: a part of the source from
// sourceStart, size long, to destStart is cut to the source's extent, then
// to the clip range of the destination.
void ClipAxis(int& sourceStart, int& destStart, int& size, int sourceExtent, int clipStart,
              int clipSize)
{
    if (sourceStart < 0) {
        size += sourceStart;
        destStart -= sourceStart;
        sourceStart = 0;
    }
    size = std::min(size, sourceExtent - sourceStart);
    if (clipStart > destStart) {
        const int cut = clipStart - destStart;
        size -= cut;
        destStart += cut;
        sourceStart += cut;
    }
    size = std::min(size, clipStart + clipSize - destStart);
}

// The rows first .. first + count - 1 of the clipped part through SDL.
int BlitRowsThroughSdl(SDL_Surface* source, int sourceX, int sourceY, SDL_Surface* dest,
                       int destX, int destY, int w, int first, int count)
{
    SDL_Rect from;
    from.x = Sint16(sourceX);
    from.y = Sint16(sourceY + first);
    from.w = Uint16(w);
    from.h = Uint16(count);
    SDL_Rect to;
    to.x = Sint16(destX);
    to.y = Sint16(destY + first);
    to.w = from.w;
    to.h = from.h;
    return SDL_UpperBlit(source, &from, dest, &to);
}

}  // namespace

bool CopiesOpaqueRows(const SDL_Surface* source, const SDL_Surface* dest)
{
    if (source == nullptr || dest == nullptr || source == dest || source->pixels == nullptr ||
        dest->pixels == nullptr)
        return false;
    const SDL_PixelFormat* from = source->format;
    const SDL_PixelFormat* to = dest->format;
    return from->BytesPerPixel == 4 && to->BytesPerPixel == 4 && from->Amask != 0 &&
           to->Amask == 0 && (source->flags & SDL_SRCALPHA) != 0 && from->alpha == 255 &&
           from->Rmask == to->Rmask && from->Gmask == to->Gmask && from->Bmask == to->Bmask &&
           !SDL_MUSTLOCK(source) && !SDL_MUSTLOCK(dest);
}

int BlitCopyingOpaqueRows(SDL_Surface* source, const SDL_Rect& sourceRect, SDL_Surface* dest,
                          const SDL_Rect& destRect, bool* noOpaqueRow)
{
    if (noOpaqueRow != nullptr)
        *noOpaqueRow = false;
    if (!CopiesOpaqueRows(source, dest)) {
        SDL_Rect from = sourceRect;
        SDL_Rect to = destRect;
        return SDL_UpperBlit(source, &from, dest, &to);
    }
    int sourceX = sourceRect.x, sourceY = sourceRect.y;
    int destX = destRect.x, destY = destRect.y;
    int w = sourceRect.w, h = sourceRect.h;
    const SDL_Rect& clip = dest->clip_rect;
    ClipAxis(sourceX, destX, w, source->w, clip.x, clip.w);
    ClipAxis(sourceY, destY, h, source->h, clip.y, clip.h);
    if (w <= 0 || h <= 0)
        return 0;

    const SDL_PixelFormat* format = source->format;
    const std::uint32_t colourMask = format->Rmask | format->Gmask | format->Bmask;
    // Runs of rows that are not opaque go to SDL together.
    int blended = 0;  // rows of the run before row
    for (int row = 0; row < h; ++row) {
        const auto* from =
            reinterpret_cast<const std::uint32_t*>(PixelAddress(source, sourceX, sourceY + row));
        // Pictures with transparent parts mostly have them at the ends of
        // their rows: those are looked at first.
        const std::uint32_t alpha = format->Amask;
        if ((from[0] & alpha) != alpha || (from[w - 1] & alpha) != alpha ||
            !IsOpaqueRow(from, w, alpha)) {
            ++blended;
            continue;
        }
        if (blended > 0) {
            const int result = BlitRowsThroughSdl(source, sourceX, sourceY, dest, destX, destY,
                                                  w, row - blended, blended);
            if (result != 0)
                return result;
            blended = 0;
        }
        auto* to = reinterpret_cast<std::uint32_t*>(PixelAddress(dest, destX, destY + row));
        CopyColours(from, to, w, colourMask);
    }
    if (blended == 0)
        return 0;
    if (noOpaqueRow != nullptr)
        *noOpaqueRow = blended == source->h && w == source->w;
    return BlitRowsThroughSdl(source, sourceX, sourceY, dest, destX, destY, w, h - blended,
                              blended);
}

}  // namespace velk
