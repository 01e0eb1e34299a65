/*
 * Runs the image header check over whole files held as strings and compares its verdict, format,
 * size and refusal text with a table. Small builders make the opening bytes of a GIF, BMP, PNG or
 * TGA with chosen fields, and the cases join, cut or pad these pieces, so a file can claim a huge
 * picture and still be a few bytes long. One loop hands the bytes and the name to a fresh
 * CImageHeader and then reads its getters. Two smaller tests cover the limit on the file size and
 * the rule that tells a TGA by its name.
 */
#include "velk/gfx/image/imageheader.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "image_files.h"

namespace {

using velk::CColor;
using velk::CImageHeader;
using velk::testing::ByteWriter;

const CColor kRed(255, 0, 0, 255);
const CColor kBlue(0, 0, 255, 255);
// Read as 3 x 2 pixels from the top, this is red blue red over blue blue red. The rows differ, and
// two colours fit the four palette entries of GifFile.
const std::vector<CColor> kSixPixels = {kRed, kBlue, kRed, kBlue, kBlue, kRed};

// The header and logical screen of a GIF89a without colour table.
std::string GifStart(unsigned screenW, unsigned screenH)
{
    ByteWriter gif;
    // Thirteen bytes: six of signature, two for each side and three more. The first of those three
    // holds the flags, and its zero says that no colour table follows, so the next block begins at
    // byte 13. The cases lean on this layout: substr(6) drops the signature to put GIF87a in its
    // place, and substr(0, 11) ends the file right after the flags.
    gif.Text("GIF89a").Le16(screenW).Le16(screenH).Byte(0).Byte(0).Byte(0);
    return gif.bytes;
}

// An image descriptor without colour table, the code size and the data.
std::string GifImage(unsigned w, unsigned h, int codeSize, const std::string& blocks)
{
    ByteWriter image;
    // The image lies at 0, 0 of the screen. The blocks are appended as they come, so they must
    // bring their own length bytes and the closing zero; kOnePixel without its last byte lacks
    // that zero and counts as cut short in its image data.
    image.Text(",").Le16(0).Le16(0).Le16(w).Le16(h).Byte(0).Byte(unsigned(codeSize));
    return image.bytes + blocks;
}

// The LZW data of one pixel: clear, 0, end, in 3-bit codes.
const std::string kOnePixel = std::string("\x02\x44\x01\x00", 4);

// A 40-byte BMP header for w x h at bits per pixel and compression, its
// pixels said to start at offset and the file then padded to size.
std::string BmpHeader(std::int32_t w, std::int32_t h, unsigned bits, unsigned compression,
                      std::uint32_t offset, std::size_t size, std::uint32_t colours = 0)
{
    ByteWriter bmp;
    // The file header takes 14 bytes and the header after it 40, so pixels start at byte 54, or at
    // 62 behind a palette of two 4-byte entries.
    bmp.Text("BM").Le32(std::uint32_t(size)).Le32(0).Le32(offset);
    // A negative height goes in as its two's complement: -3 becomes FD FF FF FF, which a BMP uses
    // for rows stored from the top.
    bmp.Le32(40).Le32(std::uint32_t(w)).Le32(std::uint32_t(h)).Le16(1).Le16(bits);
    bmp.Le32(compression).Le32(0).Le32(0).Le32(0).Le32(colours).Le32(0);
    // The padding never cuts into the 54 header bytes, whatever size says. With a size of 306 only
    // 252 zero bytes follow them, while 13824 x 10240 pixels at 24 bits would need 424673280.
    bmp.bytes.resize(std::max(size, bmp.bytes.size()), '\0');
    return bmp.bytes;
}

// The signature and IHDR chunk of a w x h PNG.
std::string PngStart(std::uint32_t w, std::uint32_t h)
{
    ByteWriter header;
    header.Be32(w).Be32(h).Byte(8).Byte(2).Byte(0).Byte(0).Byte(0);
    // The signature has 8 bytes and the chunk 25: length 4, type 4, data 13, CRC 4. The next chunk
    // therefore begins at byte 33, which is why cases append png.substr(33) to this and why one
    // refusal names the chunk at byte 33.
    return std::string("\x89PNG\r\n\x1a\n", 8) + velk::testing::PngChunk("IHDR", header.bytes);
}

// The signature, IHDR and IEND of a w x h PNG.
std::string PngHeader(std::uint32_t w, std::uint32_t h)
{
    // No IDAT chunk stands between the two, yet the 8192 x 2048 case is accepted. The limits on
    // the size can so be tried without building megabytes of pixels.
    return PngStart(w, h) + velk::testing::PngChunk("IEND", "");
}

// A chunk's length and type, then data (no CRC unless data holds one).
std::string PngChunkHead(std::uint32_t length, const std::string& type, const std::string& data)
{
    // The length is written as given and need not match the data: a case can announce 1000 bytes
    // and let 4 follow.
    return ByteWriter().Be32(length).Text(type + data).bytes;
}

// bytes with the 32-bit little-endian value at offset replaced.
std::string WithLe32(std::string bytes, std::size_t offset, std::uint32_t value)
{
    const std::string word = ByteWriter().Le32(value).bytes;
    // The length of the file stays the same as long as offset + 4 lies within it. In a BMP, offset
    // 2 is the stated file size and offset 34 the stated number of pixel bytes (14 bytes of file
    // header and 20 more).
    bytes.replace(offset, 4, word);
    return bytes;
}

// A run-length TGA header of w x h at 32 bits, then packets.
std::string RunLengthTga(unsigned w, unsigned h, const std::string& packets)
{
    ByteWriter tga;
    // Image type 10 is run-length coded true colour. In the descriptor 0x28 further down, 0x20
    // puts the first row at the top and 8 is the number of alpha bits.
    tga.Byte(0).Byte(0).Byte(10).Le16(0).Le16(0).Byte(0).Le16(0).Le16(0);
    tga.Le16(w).Le16(h).Byte(32).Byte(0x28);
    return tga.bytes + packets;
}

// count packets that repeat one 32-bit pixel 128 times.
std::string RepeatPackets(int count)
{
    std::string packets;
    // The first byte FF has its high bit set for a run, and its low seven bits, 127, stand for 128
    // pixels. Twenty packets thus give 2560 pixels, enough for 50 x 50 = 2500, and nineteen give
    // 2432, which is too few.
    for (int i = 0; i < count; ++i)
        packets += std::string("\xFF\x01\x02\x03\xFF", 5);
    return packets;
}

// A TGA header: image type, map type, map length and bits, size, pixel
// bits and descriptor; then size bytes more.
std::string TgaHeader(unsigned type, unsigned map, unsigned mapLength, unsigned mapBits,
                      unsigned w, unsigned h, unsigned bits, unsigned descriptor,
                      std::size_t more)
{
    ByteWriter tga;
    // The leading zero is the length of the image id. One case replaces this byte with FF to claim
    // 255 id bytes that do not follow.
    tga.Byte(0).Byte(map).Byte(type).Le16(0).Le16(mapLength).Byte(mapBits).Le16(0).Le16(0);
    tga.Le16(w).Le16(h).Byte(bits).Byte(descriptor);
    // The extra bytes must cover the colour map and the pixels together. Two map entries of 24
    // bits and 2 x 2 pixels of one byte need 6 + 4; with 6 + 3 a pixel is missing, and with 5 the
    // file ends inside the map.
    tga.bytes.resize(tga.bytes.size() + more, '\0');
    return tga.bytes;
}

// One file for the check and what it should say about it. The loop takes the expected verdict from
// w alone, so an accepted case needs a width other than 0.
struct Case
{
    const char* what;
    // The name matters for TGA: the same bytes are FormatTga as a.tga and FormatUnknown as a.tgax,
    // while a GIF stays a GIF when it is called a.png.
    std::string name;
    std::string bytes;
    // Compared for refused files as well: a broken GIF is still reported as FormatGif.
    CImageHeader::Format format;
    int w, h;              // of an accepted file; 0 when refused
    const char* problem;   // a part of the refusal text
};

TEST(ImageHeader, VouchesOnlyForSoundFilesWithinTheLimits)
{
    using F = CImageHeader;
    const std::string gif = velk::testing::GifFile(3, 2, kSixPixels);
    // Each row has 9 bytes of colour padded to 12, so the file has 54 + 24 = 78 bytes. The cases
    // that overwrite its size fields count on these numbers.
    const std::string bmp = velk::testing::BmpFile(3, 2, kSixPixels);
    // This file has 88 bytes: 33 up to the end of IHDR, 43 for IDAT and 12 for IEND. Taking 12 off
    // the end removes exactly IEND, 13 also takes the last CRC byte of IDAT, and 6 leaves 6 of the
    // 8 bytes that give IEND's length and type.
    const std::string png = velk::testing::PngFile(3, 2, kSixPixels);
    const std::string tga = velk::testing::TgaFile(3, 2, kSixPixels);
    const std::string extension = std::string("\x21\xFE\x01x\x00", 5);  // a comment
    // A graphic control extension in its regular form: a block of 4 bytes, then the terminator.
    // One case has a zero where the 4 stands here and is refused.
    const std::string control = std::string("\x21\xF9\x04\x01\x00\x00\x00\x00", 8);
    // The data bytes are again 44 and 01, but each sits in a sub-block of length 1. The codes are
    // the same, and the refusal comes from the one-byte block alone.
    const std::string sixBlocks = std::string("\x01\x44\x01\x01\x00", 5);  // kOnePixel cut in two

    // Pairs around a limit show where it lies: 8192 x 2048, or 16777216 pixels, is accepted and
    // 8192 x 2049 refused, while 9000 x 1 is refused although it has few pixels. Strings with zero
    // bytes inside are built with an explicit length, because a plain literal would end at its
    // first zero.
    const Case cases[] = {
        {"GIF", "a.gif", gif, F::FormatGif, 3, 2, ""},
        {"GIF by content under any name", "a.png", gif, F::FormatGif, 3, 2, ""},
        {"GIF87a, comment and control", "a",
         "GIF87a" + GifStart(1, 1).substr(6) + extension + control +
             GifImage(1, 1, 2, kOnePixel),
         F::FormatGif, 1, 1, ""},
        {"GIF whose screen is larger than its image", "a",
         GifStart(4, 4) + GifImage(1, 1, 2, kOnePixel), F::FormatGif, 1, 1, ""},
        // 15 bytes: a graphic control extension cut after its label.
        {"GIF cut in an extension", "a", GifStart(1, 1) + "\x21\xF9",
         F::FormatGif, 0, 0, "cut short in an extension"},
        {"GIF of 16384 pixels wide", "a",
         GifStart(16384, 1) + GifImage(16384, 1, 2, kOnePixel), F::FormatGif, 0, 0,
         "16384 x 1"},
        {"GIF image 0 wide", "a", GifStart(1, 1) + GifImage(0, 1, 2, kOnePixel),
         F::FormatGif, 0, 0, "0 x 1"},
        {"GIF image 0 high", "a", GifStart(1, 1) + GifImage(1, 0, 2, kOnePixel),
         F::FormatGif, 0, 0, "1 x 0"},
        {"GIF screen 0 wide", "a", GifStart(0, 1) + GifImage(1, 1, 2, kOnePixel),
         F::FormatGif, 0, 0, "0 x 1"},
        {"GIF cut in its header", "a", GifStart(1, 1).substr(0, 11), F::FormatGif, 0, 0,
         "cut short in its header"},
        {"GIF cut in its colour table", "a",
         "GIF89a" + std::string("\x01\x00\x01\x00\x81\x00\x00\x00\x00", 9), F::FormatGif, 0,
         0, "cut short in its colour table"},
        {"GIF without an image", "a", GifStart(1, 1) + ";", F::FormatGif, 0, 0,
         "byte 59 before its first image"},
        {"GIF ending before its image", "a", GifStart(1, 1) + extension, F::FormatGif, 0, 0,
         "ends before its first image"},
        {"GIF control without its block", "a",
         GifStart(1, 1) + "\x21\xF9" + std::string(1, '\0') + GifImage(1, 1, 2, kOnePixel),
         F::FormatGif, 0, 0, "graphic control extension"},
        {"GIF cut in its image data", "a",
         GifStart(1, 1) + GifImage(1, 1, 2, kOnePixel.substr(0, 3)), F::FormatGif, 0, 0,
         "cut short in its image data"},
        {"GIF code size 12", "a", GifStart(1, 1) + GifImage(1, 1, 12, kOnePixel),
         F::FormatGif, 0, 0, "code size of 12"},
        {"GIF one-byte block inside the data", "a",
         GifStart(1, 1) + GifImage(1, 1, 2, sixBlocks), F::FormatGif, 0, 0,
         "one-byte block"},
        // Clear (4), then 7: no code after a clear may be more than a literal.
        {"GIF code past the table", "a",
         GifStart(1, 1) + GifImage(1, 1, 2, std::string("\x02\x3C\x01\x00", 4)),
         F::FormatGif, 0, 0, "code no LZW coder writes"},

        {"BMP", "a.bmp", bmp, F::FormatBmp, 3, 2, ""},
        {"BMP from the top", "a", BmpHeader(2, -3, 24, 0, 54, 54 + 24), F::FormatBmp, 2, 3, ""},
        {"BMP of 8 bits and 2 colours", "a", BmpHeader(4, 1, 8, 0, 62, 66, 2), F::FormatBmp,
         4, 1, ""},
        // 306 bytes that ask for 13824 x 10240 pixels.
        {"BMP of 13824 x 10240", "a", BmpHeader(13824, 10240, 24, 0, 54, 306), F::FormatBmp, 0,
         0, "13824 x 10240"},
        {"BMP of 8192 x 8192", "a", BmpHeader(8192, 8192, 1, 0, 62, 64), F::FormatBmp, 0, 0,
         "8192 x 8192"},
        {"BMP cut in its pixels", "a", bmp.substr(0, bmp.size() - 1), F::FormatBmp, 0, 0,
         "cut short in its pixels"},
        {"BMP cut in its header", "a", bmp.substr(0, 30), F::FormatBmp, 0, 0,
         "cut short in its header"},
        {"BMP run-length coded", "a", BmpHeader(2, 2, 8, 1, 54, 100), F::FormatBmp, 0, 0,
         "compression 1"},
        {"BMP bit fields after a short header", "a", BmpHeader(2, 2, 32, 3, 66, 100),
         F::FormatBmp, 0, 0, "compression 3"},
        {"BMP of 2 bits", "a", BmpHeader(2, 2, 2, 0, 54, 100), F::FormatBmp, 0, 0,
         "2 bits per pixel"},
        {"BMP palette larger than its bits", "a", BmpHeader(2, 2, 1, 0, 62, 100, 3),
         F::FormatBmp, 0, 0, "palette of 3 colours"},
        {"BMP whose pixels start past its end", "a", BmpHeader(2, 2, 24, 0, 1000, 100),
         F::FormatBmp, 0, 0, "cut short in its pixels (2 x 2 at 24 bits from byte 1000)"},
        {"BMP whose pixels start at its end", "a", BmpHeader(2, 2, 24, 0, 100, 100),
         F::FormatBmp, 0, 0, "cut short in its pixels"},
        {"BMP stating a larger file", "a", WithLe32(bmp, 2, std::uint32_t(bmp.size() + 1)),
         F::FormatBmp, 0, 0, "cut short: its header says 79 bytes, the file holds 78"},
        {"BMP stating more pixel bytes than follow", "a", WithLe32(bmp, 34, 25), F::FormatBmp, 0,
         0, "its header says 25 bytes of them from byte 54"},
        {"BMP stating the pixel bytes that follow", "a", WithLe32(bmp, 34, 24), F::FormatBmp, 3,
         2, ""},
        {"BMP of an unknown header", "a",
         "BM" + std::string(12, '\0') + std::string("\x20\x00\x00\x00", 4) +
             std::string(40, '\0'),
         F::FormatBmp, 0, 0, "header of 32 bytes"},

        {"PNG", "a.png", png, F::FormatPng, 3, 2, ""},
        {"PNG of 8192 x 2048", "a", PngHeader(8192, 2048), F::FormatPng, 8192, 2048, ""},
        {"PNG of 8192 x 2049", "a", PngHeader(8192, 2049), F::FormatPng, 0, 0, "8192 x 2049"},
        {"PNG of 9000 x 1", "a", PngHeader(9000, 1), F::FormatPng, 0, 0, "9000 x 1"},
        {"PNG 0 high", "a", PngHeader(5, 0), F::FormatPng, 0, 0, "5 x 0"},
        {"PNG of 2^32 - 1 wide", "a", PngHeader(0xFFFFFFFFu, 1), F::FormatPng, 0, 0,
         "4294967295 x 1"},
        {"PNG cut in its header", "a", png.substr(0, 20), F::FormatPng, 0, 0,
         "cut short in its header"},
        {"PNG without IHDR first", "a",
         std::string("\x89PNG\r\n\x1a\n", 8) + velk::testing::PngChunk("tEXt", "abcdefghijklm"),
         F::FormatPng, 0, 0, "IHDR"},
        // 45 bytes that held libpng for good.
        {"PNG with a chunk past its end", "a", PngStart(3, 2) + PngChunkHead(1000, "tEXt", "ab=c"),
         F::FormatPng, 0, 0, "cut short in the tEXt chunk (of 1000 bytes; 4 bytes follow"},
        {"PNG with image data past its end", "a",
         PngStart(3, 2) + PngChunkHead(1000, "IDAT", std::string("\x78\x01\x01\x00", 4)),
         F::FormatPng, 0, 0, "cut short in the IDAT chunk"},
        {"PNG with a chunk of 2^31 bytes", "a",
         PngStart(3, 2) + PngChunkHead(0x80000000u, "tEXt", "") + png.substr(33),
         F::FormatPng, 0, 0, "the tEXt chunk says 2147483648 bytes (a chunk has at most 2147483647)"},
        {"PNG with a chunk of 2^31 - 1 bytes", "a",
         PngStart(3, 2) + PngChunkHead(0x7FFFFFFFu, "tEXt", "") + png.substr(33),
         F::FormatPng, 0, 0, "cut short in the tEXt chunk"},
        {"PNG chunk of no readable type past its end", "a",
         PngStart(3, 2) + PngChunkHead(64, std::string("\x00\x01\x02\x03", 4), ""),
         F::FormatPng, 0, 0, "cut short in the chunk at byte 33"},
        {"PNG cut in its image data", "a", png.substr(0, png.size() - 20), F::FormatPng, 0, 0,
         "cut short in the IDAT chunk"},
        {"PNG cut in a chunk's CRC", "a", png.substr(0, png.size() - 13), F::FormatPng, 0, 0,
         "cut short in the IDAT chunk"},
        {"PNG cut before IEND", "a", png.substr(0, png.size() - 12), F::FormatPng, 0, 0,
         "cut short before its IEND chunk"},
        {"PNG cut in a chunk's type", "a", png.substr(0, png.size() - 6), F::FormatPng, 0, 0,
         "cut short in a chunk's length and type"},
        {"PNG cut in IEND's CRC", "a", png.substr(0, png.size() - 1), F::FormatPng, 0, 0,
         "cut short in the IEND chunk"},
        {"PNG with bytes after IEND", "a", png + "trailing", F::FormatPng, 3, 2, ""},

        {"TGA", "a.tga", tga, F::FormatTga, 3, 2, ""},
        {"TGA under a name in capitals", "dir.x/A.TGA", tga, F::FormatTga, 3, 2, ""},
        {"TGA colour-mapped", "a.tga", TgaHeader(1, 1, 2, 24, 2, 2, 8, 0x20, 6 + 4),
         F::FormatTga, 2, 2, ""},
        // 2500 pixels in 20 packets of 128 (the last one running over).
        {"TGA run-length", "a.tga", RunLengthTga(50, 50, RepeatPackets(20)), F::FormatTga, 50,
         50, ""},
        {"TGA run-length in raw packets across rows", "a.tga",
         RunLengthTga(3, 2, std::string("\x04", 1) + std::string(20, '\x07') +
                                std::string("\x00\x01\x02\x03\x04", 5)),
         F::FormatTga, 3, 2, ""},
        {"TGA run-length cut in its packets", "a.tga", RunLengthTga(50, 50, RepeatPackets(19)),
         F::FormatTga, 0, 0, "cut short in its pixels (50 x 50 at 32 bits, run-length coded)"},
        {"TGA run-length cut in a raw packet", "a.tga",
         RunLengthTga(3, 2, std::string("\x05", 1) + std::string(23, '\x07')), F::FormatTga, 0,
         0, "run-length coded"},
        {"TGA run-length without packets", "a.tga", RunLengthTga(1, 1, ""), F::FormatTga, 0, 0,
         "run-length coded"},
        {"TGA grey", "a.tga", TgaHeader(3, 0, 0, 0, 2, 2, 8, 0x20, 4), F::FormatTga, 2, 2, ""},
        {"TGA content under another name", "a.tgax", tga, F::FormatUnknown, 0, 0,
         "not a BMP, GIF, PNG or TGA file"},
        {"PNG content under a TGA name", "a.tga", png, F::FormatTga, 0, 0, "image type 78"},
        {"TGA cut in its pixels", "a.tga", tga.substr(0, tga.size() - 1), F::FormatTga, 0, 0,
         "cut short in its pixels"},
        {"TGA cut in its header", "a.tga", tga.substr(0, 17), F::FormatTga, 0, 0,
         "cut short in its header"},
        {"TGA cut in its colour map", "a.tga", TgaHeader(1, 1, 2, 24, 2, 2, 8, 0x20, 5),
         F::FormatTga, 0, 0, "cut short in its colour map"},
        {"TGA whose colour map runs past its end", "a.tga",
         TgaHeader(1, 1, 256, 32, 2, 2, 8, 0x20, 4), F::FormatTga, 0, 0,
         "cut short in its colour map"},
        {"TGA whose id runs past its end", "a.tga",
         "\xFF" + TgaHeader(2, 0, 0, 0, 1, 1, 24, 0x20, 3).substr(1), F::FormatTga, 0, 0,
         "cut short in its image id"},
        {"TGA colour-mapped cut in its pixels", "a.tga",
         TgaHeader(1, 1, 2, 24, 2, 2, 8, 0x20, 6 + 3), F::FormatTga, 0, 0,
         "cut short in its pixels"},
        {"TGA 0 wide", "a.tga", TgaHeader(2, 0, 0, 0, 0, 2, 24, 0x20, 0), F::FormatTga, 0, 0,
         "0 x 2"},
        {"TGA of 300 map entries", "a.tga", TgaHeader(1, 1, 300, 24, 1, 1, 8, 0x20, 901),
         F::FormatTga, 0, 0, "image type 1"},
        {"TGA of 16 bits colour-mapped", "a.tga", TgaHeader(1, 1, 2, 24, 1, 1, 16, 0x20, 8),
         F::FormatTga, 0, 0, "16 bits per pixel"},
        {"TGA from the right", "a.tga", TgaHeader(2, 0, 0, 0, 1, 1, 24, 0x30, 3),
         F::FormatTga, 0, 0, "from the right"},
        {"TGA type 32", "a.tga", TgaHeader(32, 0, 0, 0, 1, 1, 24, 0x20, 3), F::FormatTga, 0, 0,
         "image type 32"},

        {"empty", "a.png", "", F::FormatUnknown, 0, 0, "the file is empty"},
        {"JPEG", "a.jpg", std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00", 11),
         F::FormatUnknown, 0, 0, "not a BMP, GIF, PNG or TGA file"},
        {"ICO", "a.ico", std::string("\x00\x00\x01\x00\x01\x00", 6), F::FormatUnknown, 0, 0,
         "not a BMP, GIF, PNG or TGA file"},
        {"text", "a.xpm", "/* XPM */\n", F::FormatUnknown, 0, 0,
         "not a BMP, GIF, PNG or TGA file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new object for each case, so that no format or text from the previous file can remain
        // in it.
        CImageHeader header;
        const bool accepted = header.Read(c.bytes, c.name);
        // The reason is printed with a wrong verdict. When a sound file is refused, the text
        // search below cannot fail, since its expected part is empty, so this line is the one that
        // reports the refusal.
        EXPECT_EQ(accepted, c.w != 0) << header.GetProblem();
        EXPECT_EQ(header.GetFormat(), c.format);
        if (accepted) {
            EXPECT_EQ(header.GetWidth(), c.w);
            EXPECT_EQ(header.GetHeight(), c.h);
            EXPECT_EQ(header.GetProblem(), "");
        } else {
            // Only a part of the text is compared, so the words around it may change, but the
            // numbers within that part may not.
            EXPECT_NE(header.GetProblem().find(c.problem), std::string::npos)
                << header.GetProblem();
        }
    }
}

TEST(ImageHeader, RefusesFilesOverTheSizeLimit)
{
    std::string big = velk::testing::BmpFile(3, 2, kSixPixels);
    // One byte past the limit. The zeros go behind a complete BMP, and the string really takes up
    // that much memory, unlike the sparse file in the decoder's test.
    big.resize(CImageHeader::kMaximumFileSize + 1, '\0');
    CImageHeader header;
    EXPECT_FALSE(header.Read(big, "big.bmp"));
    EXPECT_NE(header.GetProblem().find("larger than"), std::string::npos);
}

TEST(ImageHeader, KnowsTgaByTheTextAfterTheLastDot)
{
    // In x.tga/a the last dot belongs to the folder, and the text after it, tga/a, is no match. A
    // name without a dot fails even if it is just tga, while .tga with nothing before the dot
    // passes.
    const struct
    {
        const char* name;
        bool tga;
    } cases[] = {{"a.tga", true}, {"a.TgA", true}, {".tga", true}, {"a.tga.png", false},
                 {"tga", false},  {"a.tg", false}, {"a.tgaa", false}, {"a.png.tga", true},
                 {"atga", false}, {"", false},     {"x.tga/a", false}, {"A.TGA", true}};
    for (const auto& c : cases)
        EXPECT_EQ(CImageHeader::IsTgaName(c.name), c.tga) << c.name;
}

}  // namespace
