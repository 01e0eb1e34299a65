// CImageHeader: vouches for an image file before the image library reads
// it. The library decides the type by the first bytes (TGA, which has no
// magic, by the name ending in ".tga") and trusts what the file says; this
// reader takes the same decision and checks what the library does not: the
// width and height, every part the file declares lying inside it, and the
// structures its GIF reader walks without bounds. Each type has its own
// checker (imageformats.h). No SDL; pure byte reading.
//
// Only four types are vouched for, each in the forms the library reads
// soundly; anything else is refused:
//   BMP  "BM": a header of 12, 40, 52, 56, 108 or 124 bytes, 1, 4, 8, 16, 24
//        or 32 bits, uncompressed (or 16 and 32 bits in bit fields held in a
//        header of 56 bytes or more), the whole palette, every pixel row
//        from the pixel offset on, and the file and pixel sizes the header
//        states inside the file.
//   GIF  "GIF87a"/"GIF89a": the blocks up to the end of the first image whole
//        and well formed, its LZW data valid (see gifheader.cpp).
//   PNG  the 8-byte signature, an IHDR chunk first, and every chunk up to
//        IEND inside the file, CRC included, none declaring more than
//        2^31 - 1 bytes.
//   TGA  by name: colour-mapped (8 bits, 1 to 256 map entries), true-colour
//        (15, 16, 24 or 32 bits) or grey (8 bits), plain or run-length, rows
//        from the left; its id, colour map and every pixel (or run-length
//        packet) in the file.
#ifndef VELK_GFX_IMAGE_IMAGEHEADER_H
#define VELK_GFX_IMAGE_IMAGEHEADER_H

#include <cstddef>
#include <string>
#include <string_view>

#include "velk/gfx/surface/surfacelimits.h"

namespace velk {

class CImageHeader
{
public:
    enum Format
    {
        FormatUnknown,
        FormatBmp,
        FormatGif,
        FormatPng,
        FormatTga,
    };

    // The longest side of an image, and the most pixels in all: those of
    // any surface the engine makes.
    static constexpr int kMaximumSide = kMaximumSurfaceSide;
    static constexpr long long kMaximumPixels = kMaximumSurfacePixels;
    // Files are read whole into memory before they are checked; no image
    // within the limits above needs more.
    static constexpr std::size_t kMaximumFileSize = std::size_t(128) << 20;

    // Checks bytes, the whole content of the file named fileName (the name
    // only decides TGA). True when the file is vouched for: format, width
    // and height are then those of the image the library will make. False
    // otherwise, with the reason in GetProblem(); format, width and height
    // then hold what was read before the problem.
    bool Read(std::string_view bytes, const std::string& fileName);
    // The problem Read gives for a file over kMaximumFileSize, for a reader
    // that learns the size before it has the bytes.
    static std::string FileTooLargeProblem();

    Format GetFormat() const { return mFormat; }
    int GetWidth() const { return mWidth; }
    int GetHeight() const { return mHeight; }
    // Why the last Read refused the file, a text for a log line; "" after
    // an accepted file.
    const std::string& GetProblem() const { return mProblem; }

    // "BMP", "GIF", "PNG", "TGA"; "unknown" for FormatUnknown.
    static const char* FormatName(Format format);
    // True when the library takes a file of this name for a TGA file: the
    // text after the name's last "." is "tga" in any case.
    static bool IsTgaName(const std::string& fileName);

private:
    Format mFormat = FormatUnknown;
    int mWidth = 0;
    int mHeight = 0;
    std::string mProblem;
};

}  // namespace velk

#endif
