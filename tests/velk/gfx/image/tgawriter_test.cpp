/*
 * Draws known pixels into SDL software surfaces, saves them as TGA into memory and compares the
 * result with bytes put together by hand. The run-length row encoder is also called directly, once
 * with fixed packets and once with generated rows that DecodeRow turns back into pixels. Saving
 * must leave the surface's alpha and colour key settings as they were, which several tests check
 * afterwards. The last tests cover refused surfaces, streams that run full and files on disk.
 */
#include "velk/gfx/image/tgawriter.h"

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Lets unique_ptr release a surface through SDL, also when a failed ASSERT leaves the test early.
struct SurfaceDeleter
{
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// With a depth of 8 or less and all masks 0 the surface has a palette; with a greater depth, an
// alpha mask of 0 means no alpha channel.
SurfacePtr MakeSurface(int w, int h, int depth, Uint32 r, Uint32 g, Uint32 b, Uint32 a)
{
    SurfacePtr surface(SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, depth, r, g, b, a));
    // EXPECT and not ASSERT, because ASSERT can only be used in functions that return void.
    EXPECT_NE(surface, nullptr) << SDL_GetError();
    return surface;
}

SurfacePtr MakeArgb(int w, int h)
{
    // On a little-endian host these masks put the bytes in memory as blue, green, red, alpha, the
    // order of a 32-bit TGA pixel.
    return MakeSurface(w, h, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000);
}

// The value must already be in the surface's own pixel format, or be a palette index, and x and y
// must lie inside the surface. Rows are found by pitch, since SDL may pad them beyond their
// pixels.
void PutPixel(SDL_Surface* surface, int x, int y, Uint32 value)
{
    auto* at = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch +
               x * surface->format->BytesPerPixel;
    // Copies only as many low bytes as a pixel has: two for a 565 surface, one for an index. This
    // relies on the low byte coming first.
    std::memcpy(at, &value, surface->format->BytesPerPixel);  // little-endian host
}

// The stream's bytes after saving; result receives SaveTGA_RW's value. A
// capacity below the file size makes the stream fail part-way.
Bytes SaveToMemory(SDL_Surface* surface, int rle, int* result = nullptr, int capacity = 1 << 16)
{
    // The default of 65536 bytes is ample for the pictures here; the largest, 150 x 3 at 32 bits,
    // takes 1818 bytes uncompressed.
    Bytes buffer(capacity);
    SDL_RWops* out = SDL_RWFromMem(buffer.data(), capacity);
    const int saved = velk::SaveTGA_RW(surface, out, rle);
    if (result)
        *result = saved;
    // The stream's position tells how much was written, so it has to be read before SDL_RWclose
    // frees the stream. This also needs SaveTGA_RW to leave the stream open and positioned at the
    // end of its output.
    buffer.resize(SDL_RWtell(out));
    SDL_RWclose(out);
    return buffer;
}

Bytes Header(std::uint8_t mapType, std::uint8_t imageType, int mapLength, std::uint8_t entryBits,
             int w, int h, std::uint8_t depth, std::uint8_t descriptor)
{
    // The 18 bytes in file order, with 16-bit values low byte first: a map length of 256 becomes
    // 00 01. The id length, the first map index and the image origin stay 0.
    return {0, mapType, imageType, 0, 0,
            std::uint8_t(mapLength & 0xFF), std::uint8_t(mapLength >> 8), entryBits,
            0, 0, 0, 0, std::uint8_t(w & 0xFF), std::uint8_t(w >> 8),
            std::uint8_t(h & 0xFF), std::uint8_t(h >> 8), depth, descriptor};
}

Bytes Concat(std::initializer_list<Bytes> parts)
{
    // Bytes in braces make a part holding those values, so {0xFF} is a single byte and not 255
    // zeros.
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Decodes run-length packets of exactly one row; fails the test when a packet
// would run past the row end or the packets stop short of it.
Bytes DecodeRow(const Bytes& packets, size_t& pos, int w, int bytesPerPixel)
{
    // On return pos stands behind the last packet used, so that the next call can go on with the
    // next row. After a failure the row comes back incomplete, which also keeps the loop from
    // running on.
    Bytes row;
    int pixels = 0;
    while (pixels < w) {
        if (pos >= packets.size()) {
            ADD_FAILURE() << "packets end inside a row";
            return row;
        }
        const std::uint8_t header = packets[pos++];
        // The low seven bits hold the count less one, and the high bit marks a run. 0x82 is a run
        // of 3 pixels with one pixel of data, 0x03 four raw pixels with four of data.
        const int count = (header & 0x7F) + 1;
        if (pixels + count > w) {
            ADD_FAILURE() << "packet crosses the row end";
            return row;
        }
        const int dataPixels = (header & 0x80) ? 1 : count;
        // Checked before copying, so that a packet cut short is reported and not read past the end
        // of the buffer.
        if (pos + size_t(dataPixels * bytesPerPixel) > packets.size()) {
            ADD_FAILURE() << "packet data missing";
            return row;
        }
        for (int i = 0; i < count; ++i) {
            // A run copies the same pixel each time; a raw packet moves on by one pixel.
            const size_t from = pos + size_t((header & 0x80) ? 0 : i * bytesPerPixel);
            row.insert(row.end(), packets.begin() + from, packets.begin() + from + bytesPerPixel);
        }
        pos += size_t(dataPixels * bytesPerPixel);
        pixels += count;
    }
    return row;
}

TEST(TgaWriter, ArgbSurfaceWritesHeaderAndBgraPixelsTopDown)
{
    SurfacePtr surface = MakeArgb(4, 2);
    Bytes pixels;
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) {
            // The values stay within a byte and differ between pixels and channels, so a swapped
            // channel, column or row would show up in the comparison.
            const std::uint8_t r = 10 * x + y, g = 100 + x, b = 200 + y, a = 30 * x + 7 * y;
            PutPixel(surface.get(), x, y, SDL_MapRGBA(surface->format, r, g, b, a));
            pixels.insert(pixels.end(), {b, g, r, a});
        }
    }
    const Bytes expected = Concat({Header(0, 2, 0, 0, 4, 2, 32, 0x28), pixels});
    // Checks the hand-made header itself: byte 16 is the depth of 32 bits, and byte 17 joins 0x20
    // for the top row first with 8 alpha bits.
    EXPECT_EQ(expected[16], 0x20);
    EXPECT_EQ(expected[17], 0x28);
    int result = -1;
    EXPECT_EQ(SaveToMemory(surface.get(), 0, &result), expected);
    EXPECT_EQ(result, 0);
}

TEST(TgaWriter, TrueColourSourcesBecomeBgrOrBgra)
{
    // Channel values that every format below holds exactly.
    const std::uint8_t colours[3][4] = {{0x80, 0x40, 0x08, 0x00}, {0xF8, 0x00, 0x78, 0x00},
                                        {0x00, 0xFC, 0xF8, 0x00}};
    // The masks describe the source, the last two fields the file. Only a source with an alpha
    // mask is saved at 32 bits; the others become 24 bits, even one that has 32 bits itself.
    const struct
    {
        const char* name;
        int depth;
        Uint32 r, g, b, a;
        std::uint8_t fileDepth, descriptor;
    } formats[] = {
        {"32-bit without alpha", 32, 0xFF0000, 0xFF00, 0xFF, 0, 24, 0x20},
        {"32-bit ABGR", 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000, 32, 0x28},
        {"24-bit", 24, 0xFF0000, 0xFF00, 0xFF, 0, 24, 0x20},
        {"24-bit RGB order", 24, 0xFF, 0xFF00, 0xFF0000, 0, 24, 0x20},
        {"16-bit 565", 16, 0xF800, 0x07E0, 0x001F, 0, 24, 0x20},
    };
    for (const auto& format : formats) {
        SCOPED_TRACE(format.name);
        SurfacePtr surface = MakeSurface(3, 1, format.depth, format.r, format.g, format.b, format.a);
        Bytes pixels;
        for (int x = 0; x < 3; ++x) {
            const std::uint8_t* c = colours[x];
            // Without an alpha mask SDL_MapRGBA drops the alpha value, so 0xFF leaves no trace in
            // the pixel.
            const std::uint8_t alpha = format.a ? 0x55 : 0xFF;
            PutPixel(surface.get(), x, 0, SDL_MapRGBA(surface->format, c[0], c[1], c[2], alpha));
            pixels.insert(pixels.end(), {c[2], c[1], c[0]});
            if (format.fileDepth == 32)
                pixels.push_back(alpha);
        }
        EXPECT_EQ(SaveToMemory(surface.get(), 0),
                  Concat({Header(0, 2, 0, 0, 3, 1, format.fileDepth, format.descriptor), pixels}));
    }
}

// The palette goes into the file as the colour map, three bytes an entry, or four when a colour
// key has to be kept as alpha.
TEST(TgaWriter, PalettedSurfaceWritesColourMapAndIndices)
{
    for (bool keyed : {false, true}) {
        SCOPED_TRACE(keyed ? "with colour key" : "without colour key");
        SurfacePtr surface = MakeSurface(3, 2, 8, 0, 0, 0, 0);
        SDL_Color palette[256];
        // The blue value wraps at 256: entry 40 has 280 - 256 = 24. Entry 5 is red 5, green 250,
        // blue 35 and so appears in the map as 35, 250, 5.
        for (int i = 0; i < 256; ++i)
            palette[i] = {std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i * 7), 0};
        SDL_SetColors(surface.get(), palette, 0, 256);
        const std::uint8_t indices[6] = {0, 5, 5, 200, 255, 5};
        for (int i = 0; i < 6; ++i)
            PutPixel(surface.get(), i % 3, i / 3, indices[i]);
        if (keyed)
            SDL_SetColorKey(surface.get(), SDL_SRCCOLORKEY, 5);

        Bytes map;
        for (int i = 0; i < 256; ++i) {
            // With the key set, entry 5 gets alpha 0 and the others 255, which makes the map 256 x
            // 4 = 1024 bytes. The pixels stay plain indices.
            map.insert(map.end(), {palette[i].b, palette[i].g, palette[i].r});
            if (keyed)
                map.push_back(i == 5 ? 0 : 255);
        }
        EXPECT_EQ(map.size(), keyed ? 1024u : 768u);
        const Bytes expected = Concat({Header(1, 1, 256, keyed ? 32 : 24, 3, 2, 8, 0x20), map,
                                       Bytes(indices, indices + 6)});
        EXPECT_EQ(SaveToMemory(surface.get(), 0), expected);
        EXPECT_EQ(surface->flags & SDL_SRCCOLORKEY, keyed ? Uint32(SDL_SRCCOLORKEY) : 0u);
        EXPECT_EQ(surface->format->colorkey, keyed ? 5u : 0u);
    }
}

// The expected packets fix which encoding is chosen, not just that it decodes. Two equal pixels
// become a run from 16 bits up but stay raw on 8 bits, where a run saves nothing; three equal ones
// are a run on 8 bits too. The last pixel, when no run includes it, goes out as a run of 1: 1 2 3
// 4 5 gives 03 1 2 3 4, then 80 5.
TEST(TgaWriter, RowEncodingPackets)
{
    const Bytes a = {1, 2, 3, 4}, b = {9, 9, 9, 9};
    auto repeat = [](const Bytes& pixel, int n) {
        Bytes row;
        for (int i = 0; i < n; ++i)
            row.insert(row.end(), pixel.begin(), pixel.end());
        return row;
    };
    auto counting = [](int n) {
        Bytes row;
        for (int i = 0; i < n; ++i)
            row.push_back(std::uint8_t(i));
        return row;
    };
    const Bytes hundredThirty = counting(130);
    const struct
    {
        const char* name;
        int bytesPerPixel;
        Bytes row;
        Bytes packets;
    } cases[] = {
        {"empty row", 4, {}, {}},
        {"300 equal pixels: runs of 128, 128, 44", 4, repeat(a, 300),
         Concat({{0xFF}, a, {0xFF}, a, {0xAB}, a})},
        {"5 different pixels: raw 4, run 1", 1, {1, 2, 3, 4, 5}, {0x03, 1, 2, 3, 4, 0x80, 5}},
        {"a a b on 32 bits: run 2, run 1", 4, Concat({a, a, b}), Concat({{0x81}, a, {0x80}, b})},
        {"a a b on 8 bits: raw 2, run 1", 1, {7, 7, 8}, {0x01, 7, 7, 0x80, 8}},
        {"a a a b on 8 bits: run 3, run 1", 1, {7, 7, 7, 8}, {0x82, 7, 0x80, 8}},
        {"a a b b b on 16 bits: run 2, run 3", 2, {1, 1, 1, 1, 2, 2, 2, 2, 2, 2},
         {0x81, 1, 1, 0x82, 2, 2}},
        {"pending pixels before a run", 1, {1, 2, 3, 3, 3, 4, 4, 4},
         {0x01, 1, 2, 0x82, 3, 0x82, 4}},
        {"last pixel of a row is a run", 1, {1, 2, 2, 2, 3, 4}, {0x00, 1, 0x82, 2, 0x00, 3, 0x80, 4}},
        {"130 different pixels: raw 128, raw 1, run 1", 1, hundredThirty,
         Concat({{0x7F}, Bytes(hundredThirty.begin(), hundredThirty.begin() + 128), {0x00, 128},
                 {0x80, 129}})},
        {"run of 129: run 128, run 1", 1, Concat({repeat({6}, 129)}), {0xFF, 6, 0x80, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int w = int(c.row.size()) / c.bytesPerPixel;
        // Room for a header byte per pixel and two spare. After the call the buffer is cut to the
        // returned size, so a wrong length fails the comparison as well.
        Bytes out(c.row.size() + size_t(w) + 2, 0xEE);
        const int size = velk::TGA_RLEEncodeRow(c.row.data(), out.data(), w, c.bytesPerPixel);
        out.resize(size_t(size));
        EXPECT_EQ(out, c.packets);
    }
}

TEST(TgaWriter, RowEncodingDecodesBackWithinItsBound)
{
    // A fixed seed gives the same rows on each run, so a failure can be repeated.
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7FFF;
    };
    for (int bytesPerPixel = 1; bytesPerPixel <= 4; ++bytesPerPixel) {
        for (int trial = 0; trial < 300; ++trial) {
            const int w = 1 + int(next() % 400);
            const unsigned alphabet = 1 + next() % 4;  // few values: many runs
            Bytes row;
            for (int x = 0; x < w; ++x) {
                // Every third trial uses a ramp that never repeats a neighbour and so needs long
                // raw packets. The others draw from one to four values; with one value the whole
                // row is a single colour.
                const std::uint8_t value = trial % 3 ? std::uint8_t(next() % alphabet) : std::uint8_t(x);
                row.insert(row.end(), size_t(bytesPerPixel), value);
            }
            // The pixels, one header for each 128 of them or part of that, and one more for the
            // last pixel. For 400 pixels of one byte this is 400 + 4 + 1 = 405.
            const size_t bound = size_t(w * bytesPerPixel + (w + 127) / 128 + 1);
            Bytes out(bound + 64, 0xEE);
            const int size = velk::TGA_RLEEncodeRow(row.data(), out.data(), w, bytesPerPixel);
            ASSERT_LE(size_t(size), bound) << "w " << w << " bpp " << bytesPerPixel;
            // The byte just past the bound must keep its fill value. The 64 spare bytes let a
            // small overrun be noticed here without leaving the vector.
            ASSERT_EQ(out[bound], 0xEE);
            out.resize(size_t(size));
            size_t pos = 0;
            ASSERT_EQ(DecodeRow(out, pos, w, bytesPerPixel), row);
            ASSERT_EQ(pos, out.size());
        }
    }
}

TEST(TgaWriter, RunLengthFileHoldsTheSamePixelsRowByRow)
{
    // The low bit of the number picks 8 or 32 bits and the next one adds runs, which gives the
    // four combinations.
    for (int image = 0; image < 4; ++image) {
        const bool paletted = image & 1, withRuns = image & 2;
        SCOPED_TRACE(std::string(paletted ? "8-bit" : "32-bit") + (withRuns ? " with runs" : ""));
        // More than 128 pixels wide, so that a row can need more than one packet of the same kind.
        const int w = 150, h = 3;
        SurfacePtr surface = paletted ? MakeSurface(w, h, 8, 0, 0, 0, 0) : MakeArgb(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                PutPixel(surface.get(), x, y, !withRuns || (x / 7 + y) % 3 == 0 ? x + y : 0x11);

        const Bytes plain = SaveToMemory(surface.get(), 0);
        const Bytes packed = SaveToMemory(surface.get(), 1);
        ASSERT_GE(packed.size(), 18u);
        // Run-length coding adds 8 to the image type: 1 becomes 9 and 2 becomes 10.
        EXPECT_EQ(packed[2], plain[2] + 8);
        EXPECT_TRUE(std::equal(plain.begin() + 3, plain.begin() + 18, packed.begin() + 3));

        const int bytesPerPixel = paletted ? 1 : 4;
        const size_t start = paletted ? 18 + 256 * 3 : 18;
        ASSERT_EQ(plain.size(), start + size_t(w * h * bytesPerPixel));
        size_t pos = start;
        // Starts with the header and map of the plain file, so that the decoded rows can be
        // compared as part of the whole file.
        Bytes decoded(plain.begin(), plain.begin() + long(start));
        for (int y = 0; y < h; ++y) {
            // Decoding one row at a time makes a packet that spans two rows fail, even if the
            // pixels come out right.
            const Bytes row = DecodeRow(packed, pos, w, bytesPerPixel);
            decoded.insert(decoded.end(), row.begin(), row.end());
        }
        EXPECT_EQ(pos, packed.size());
        EXPECT_EQ(decoded, plain);
    }
}

TEST(TgaWriter, EqualRowsStillEncodeSeparately)
{
    SurfacePtr surface = MakeArgb(3, 2);
    SDL_FillRect(surface.get(), nullptr, 0x80112233);
    const Bytes pixel = {0x33, 0x22, 0x11, 0x80};
    // Six equal pixels would fit one packet, but each row must begin its own: twice 0x82, a run of
    // 3.
    EXPECT_EQ(SaveToMemory(surface.get(), 1),
              Concat({Header(0, 10, 0, 0, 3, 2, 32, 0x28), {0x82}, pixel, {0x82}, pixel}));
}

TEST(TgaWriter, PerSurfaceAlphaAndColourKeyDoNotChangeTheSavedPixels)
{
    SurfacePtr surface = MakeSurface(2, 1, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    PutPixel(surface.get(), 0, 0, 0x00102030);
    PutPixel(surface.get(), 1, 0, 0x00FF00FF);
    // In a blit these two settings would blend the first pixel and skip the second. The saved file
    // must hold both with their plain colours.
    SDL_SetAlpha(surface.get(), SDL_SRCALPHA, 128);
    SDL_SetColorKey(surface.get(), SDL_SRCCOLORKEY, 0x00FF00FF);

    EXPECT_EQ(SaveToMemory(surface.get(), 0),
              Concat({Header(0, 2, 0, 0, 2, 1, 24, 0x20), {0x30, 0x20, 0x10, 0xFF, 0x00, 0xFF}}));
    EXPECT_TRUE(surface->flags & SDL_SRCALPHA);
    EXPECT_EQ(surface->format->alpha, 128);
    EXPECT_TRUE(surface->flags & SDL_SRCCOLORKEY);
    EXPECT_EQ(surface->format->colorkey, 0x00FF00FFu);
}

TEST(TgaWriter, SurfacesBelowEightBitsAreRefused)
{
    SurfacePtr surface = MakeSurface(8, 2, 4, 0, 0, 0, 0);
    ASSERT_EQ(surface->format->BitsPerPixel, 4);
    // Starts at 0, so that the -1 below can only come from the call.
    int result = 0;
    EXPECT_TRUE(SaveToMemory(surface.get(), 0, &result).empty());
    EXPECT_EQ(result, -1);
    EXPECT_EQ(std::string(SDL_GetError()), "cannot save <8bpp images as TGA");
}

TEST(TgaWriter, FailingStreamGivesMinusOneAndRestoresTheSurface)
{
    SurfacePtr surface = MakeArgb(4, 4);
    // Two equal pixels and then two different ones in each row, so the run-length file has both
    // runs and single pixels.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            PutPixel(surface.get(), x, y, x < 2 ? 0xFF000000u : 0x80000000u + Uint32(x + 4 * y));
    SDL_SetAlpha(surface.get(), SDL_SRCALPHA, 77);
    for (int rle : {0, 1}) {
        // The full size is measured with ample room first. Uncompressed it is 18 + 64 = 82, which
        // gives capacities of 10, 38, 81 and 82, and byte 38 lies in the second row, at 34 to 49.
        // Only the last one may succeed.
        const int fileSize = int(SaveToMemory(surface.get(), rle).size());
        // Too short for the header, inside the second row, one byte short.
        for (int capacity : {10, 18 + fileSize / 4, fileSize - 1, fileSize}) {
            SCOPED_TRACE("capacity " + std::to_string(capacity) + " rle " + std::to_string(rle));
            // Neither of the two values the call is expected to give, so an unset result would be
            // noticed.
            int result = 1;
            SaveToMemory(surface.get(), rle, &result, capacity);
            EXPECT_EQ(result, capacity == fileSize ? 0 : -1);
            EXPECT_TRUE(surface->flags & SDL_SRCALPHA);
            EXPECT_EQ(surface->format->alpha, 77);
        }
    }
}

TEST(TgaWriter, SavesFilesAndReportsUnopenableOnes)
{
    velk::testing::TempDir dir;
    SurfacePtr surface = MakeArgb(5, 3);
    SDL_FillRect(surface.get(), nullptr, 0xFF336699);

    const std::string plainFile = dir.File("plain.tga"), packedFile = dir.File("packed.tga");
    EXPECT_EQ(velk::SaveTGA(surface.get(), plainFile.c_str()), 0);
    EXPECT_EQ(velk::SaveTGA(surface.get(), packedFile.c_str(), 1), 0);
    // Turns the characters into unsigned bytes, so that a file read as text can be compared with
    // the output saved to memory.
    auto asBytes = [](const std::string& text) { return Bytes(text.begin(), text.end()); };
    EXPECT_EQ(asBytes(velk::testing::ReadFile(plainFile)), SaveToMemory(surface.get(), 0));
    EXPECT_EQ(asBytes(velk::testing::ReadFile(packedFile)), SaveToMemory(surface.get(), 1));

    const std::string missing = dir.File("no/such/folder/image.tga");
    EXPECT_EQ(velk::SaveTGA(surface.get(), missing.c_str()), -1);
    EXPECT_EQ(velk::SaveTGA(surface.get(), missing.c_str(), 1), -1);
}

}  // namespace
