// Image files made in the tests, byte by byte: small BMP, GIF, PNG and TGA
// writers for pictures given as a list of colours in rows from the top,
// and the pieces to craft broken ones.
#ifndef VELK_TESTS_GFX_IMAGE_IMAGE_FILES_H
#define VELK_TESTS_GFX_IMAGE_IMAGE_FILES_H

#include <cstdint>
#include <string>
#include <vector>

#include "velk/utils/color/color.h"

namespace velk::testing {

// Appends integers in either byte order.
class ByteWriter
{
public:
    ByteWriter& Byte(unsigned value)
    {
        bytes.push_back(static_cast<char>(value & 0xFF));
        return *this;
    }
    ByteWriter& Le16(unsigned value) { return Byte(value).Byte(value >> 8); }
    ByteWriter& Le32(std::uint32_t value) { return Le16(value & 0xFFFF).Le16(value >> 16); }
    ByteWriter& Be32(std::uint32_t value)
    {
        return Byte(value >> 24).Byte(value >> 16).Byte(value >> 8).Byte(value);
    }
    ByteWriter& Text(const std::string& text)
    {
        bytes += text;
        return *this;
    }

    std::string bytes;
};

// GIF LZW data of the palette indices, written as literal codes only (a
// clear code whenever the code width would grow), ended by the end code.
inline std::string GifLzw(const std::vector<int>& indices, int minimumCodeSize)
{
    std::string out;
    std::uint32_t bits = 0;
    int count = 0;
    const int width = minimumCodeSize + 1;
    const auto put = [&](int code) {
        bits |= std::uint32_t(code) << count;
        count += width;
        while (count >= 8) {
            out.push_back(static_cast<char>(bits & 0xFF));
            bits >>= 8;
            count -= 8;
        }
    };
    const int clear = 1 << minimumCodeSize;
    put(clear);
    bool afterClear = true;
    int next = clear + 2;
    for (int index : indices) {
        if (!afterClear && next + 1 >= (1 << width)) {
            put(clear);
            afterClear = true;
            next = clear + 2;
        }
        put(index);
        if (afterClear)
            afterClear = false;
        else
            ++next;
    }
    put(clear + 1);
    if (count > 0)
        out.push_back(static_cast<char>(bits & 0xFF));
    return out;
}

// Data split into sub-blocks of at most 255 bytes, with the terminator.
inline std::string GifSubBlocks(const std::string& data)
{
    std::string out;
    for (std::size_t at = 0; at < data.size(); at += 255) {
        const std::string piece = data.substr(at, 255);
        out.push_back(static_cast<char>(piece.size()));
        out += piece;
    }
    out.push_back('\0');
    return out;
}

// The colours of a picture as a palette (in first-seen order) and indices.
inline void ToPalette(const std::vector<CColor>& pixels, std::vector<CColor>& palette,
                      std::vector<int>& indices)
{
    for (const CColor& c : pixels) {
        int index = -1;
        for (std::size_t i = 0; i < palette.size(); ++i)
            if (palette[i].r == c.r && palette[i].g == c.g && palette[i].b == c.b)
                index = static_cast<int>(i);
        if (index < 0) {
            index = static_cast<int>(palette.size());
            palette.push_back(c);
        }
        indices.push_back(index);
    }
}

// A GIF89a of w x h pixels with a global colour table of 4 entries (at
// most 4 colours); the logical screen has the image's size unless given.
inline std::string GifFile(int w, int h, const std::vector<CColor>& pixels, int screenW = -1,
                           int screenH = -1)
{
    std::vector<CColor> palette;
    std::vector<int> indices;
    ToPalette(pixels, palette, indices);
    palette.resize(4, CColor(0, 0, 0, 255));
    ByteWriter gif;
    gif.Text("GIF89a").Le16(screenW < 0 ? w : screenW).Le16(screenH < 0 ? h : screenH);
    gif.Byte(0x81).Byte(0).Byte(0);
    for (const CColor& c : palette)
        gif.Byte(c.r).Byte(c.g).Byte(c.b);
    gif.Text(",").Le16(0).Le16(0).Le16(w).Le16(h).Byte(0);
    gif.Byte(2).Text(GifSubBlocks(GifLzw(indices, 2))).Text(";");
    return gif.bytes;
}

// A bottom-up 24-bit BMP with a 40-byte header.
inline std::string BmpFile(int w, int h, const std::vector<CColor>& pixels)
{
    std::string rows;
    for (int y = h - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < w; ++x) {
            const CColor& c = pixels[std::size_t(y * w + x)];
            row += {static_cast<char>(c.b), static_cast<char>(c.g), static_cast<char>(c.r)};
        }
        row.resize((row.size() + 3) / 4 * 4, '\0');
        rows += row;
    }
    ByteWriter bmp;
    bmp.Text("BM").Le32(54 + std::uint32_t(rows.size())).Le32(0).Le32(54);
    bmp.Le32(40).Le32(std::uint32_t(w)).Le32(std::uint32_t(h)).Le16(1).Le16(24).Le32(0);
    bmp.Le32(std::uint32_t(rows.size())).Le32(2835).Le32(2835).Le32(0).Le32(0);
    return bmp.bytes + rows;
}

// A top-down uncompressed TGA of 24 bits, or 32 with alpha.
inline std::string TgaFile(int w, int h, const std::vector<CColor>& pixels, bool alpha = false)
{
    ByteWriter tga;
    tga.Byte(0).Byte(0).Byte(2).Le16(0).Le16(0).Byte(0).Le16(0).Le16(0);
    tga.Le16(unsigned(w)).Le16(unsigned(h)).Byte(alpha ? 32 : 24).Byte(alpha ? 0x28 : 0x20);
    for (int i = 0; i < w * h; ++i) {
        const CColor& c = pixels[std::size_t(i)];
        tga.Byte(c.b).Byte(c.g).Byte(c.r);
        if (alpha)
            tga.Byte(c.a);
    }
    return tga.bytes;
}

inline std::uint32_t Crc32(const std::string& bytes)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char byte : bytes) {
        crc ^= static_cast<unsigned char>(byte);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

inline std::string PngChunk(const std::string& type, const std::string& data)
{
    ByteWriter chunk;
    chunk.Be32(std::uint32_t(data.size())).Text(type + data).Be32(Crc32(type + data));
    return chunk.bytes;
}

// The zlib stream of a PNG of 8-bit RGB (or RGBA) pixels, in one stored
// (uncompressed) deflate block.
inline std::string PngPixelData(int w, int h, const std::vector<CColor>& pixels,
                                bool alpha = false)
{
    std::string raw;
    for (int y = 0; y < h; ++y) {
        raw.push_back('\0');  // no filter
        for (int x = 0; x < w; ++x) {
            const CColor& c = pixels[std::size_t(y * w + x)];
            raw += {static_cast<char>(c.r), static_cast<char>(c.g), static_cast<char>(c.b)};
            if (alpha)
                raw.push_back(static_cast<char>(c.a));
        }
    }
    std::uint32_t a = 1, b = 0;
    for (char byte : raw) {
        a = (a + static_cast<unsigned char>(byte)) % 65521;
        b = (b + a) % 65521;
    }
    ByteWriter zlib;
    zlib.Byte(0x78).Byte(0x01).Byte(0x01).Le16(unsigned(raw.size())).Le16(~unsigned(raw.size()));
    zlib.Text(raw).Be32(b << 16 | a);
    return zlib.bytes;
}

// A PNG of w x h pixels, 8-bit RGB (or RGBA), whose IDAT chunk holds data.
inline std::string PngFileOfData(int w, int h, const std::string& data, bool alpha)
{
    ByteWriter header;
    header.Be32(std::uint32_t(w)).Be32(std::uint32_t(h)).Byte(8).Byte(alpha ? 6 : 2);
    header.Byte(0).Byte(0).Byte(0);
    return std::string("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", header.bytes) +
           PngChunk("IDAT", data) + PngChunk("IEND", "");
}

// A PNG of 8-bit RGB (or RGBA) with its pixels in one stored (uncompressed)
// deflate block.
inline std::string PngFile(int w, int h, const std::vector<CColor>& pixels, bool alpha = false)
{
    return PngFileOfData(w, h, PngPixelData(w, h, pixels, alpha), alpha);
}

}  // namespace velk::testing

#endif
