// The checkers behind CImageHeader, one per image type (bmpheader.cpp,
// gifheader.cpp, pngheader.cpp, tgaheader.cpp): each tells its files apart
// and checks one against what the image library trusts. They share the
// byte reader and the size limits below; nothing outside the header check
// uses them. No SDL.
#ifndef VELK_GFX_IMAGE_IMAGEFORMATS_H
#define VELK_GFX_IMAGE_IMAGEFORMATS_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "velk/utils/string/stringhelpers.h"

namespace velk::imageformats {

// The bytes of a file with bounds-checked little- and big-endian reads.
// Holds a view: the bytes must outlive it.
class CImageBytes
{
public:
    explicit CImageBytes(std::string_view bytes) : mBytes(bytes) {}
    CImageBytes(std::string&&) = delete;

    std::size_t Size() const { return mBytes.size(); }
    // Whether count bytes from offset lie inside the file.
    bool Has(std::size_t offset, std::size_t count) const
    {
        return offset <= mBytes.size() && count <= mBytes.size() - offset;
    }
    // The reads below expect Has to hold for what they read.
    unsigned At(std::size_t offset) const { return static_cast<unsigned char>(mBytes[offset]); }
    unsigned Le16(std::size_t offset) const { return At(offset) | At(offset + 1) << 8; }
    std::uint32_t Le32(std::size_t offset) const
    {
        return Le16(offset) | std::uint32_t(Le16(offset + 2)) << 16;
    }
    std::int32_t Le32Signed(std::size_t offset) const
    {
        return static_cast<std::int32_t>(Le32(offset));
    }
    std::uint32_t Be32(std::size_t offset) const
    {
        return std::uint32_t(At(offset)) << 24 | At(offset + 1) << 16 | At(offset + 2) << 8 |
               At(offset + 3);
    }
    // Whether the file starts with (or, from offset, holds) these bytes.
    bool HoldsAt(std::size_t offset, const char* text, std::size_t length) const
    {
        return offset <= Size() &&
               StartsWith(mBytes.substr(offset), std::string_view(text, length));
    }

private:
    std::string_view mBytes;
};

// What one check found: the image's size once read, and why the file was
// refused.
class CImageCheck
{
public:
    // Stores the size; false with a problem when a side is below 1 or the
    // image is larger than the surface limits.
    bool TakeSize(long long width, long long height);
    // Stores the problem, a text for a log line; always false.
    bool Refuse(const std::string& problem);

    int width = 0;
    int height = 0;
    std::string problem;
};

// "w x h".
std::string SizeText(long long width, long long height);

// Each type: whether the file is one (the library's own test, by content;
// for TGA by name), and the check of such a file (true when vouched for).
bool IsBmpFile(const CImageBytes& file, const std::string& fileName);
bool CheckBmpFile(const CImageBytes& file, CImageCheck& check);
bool IsGifFile(const CImageBytes& file, const std::string& fileName);
bool CheckGifFile(const CImageBytes& file, CImageCheck& check);
bool IsPngFile(const CImageBytes& file, const std::string& fileName);
bool CheckPngFile(const CImageBytes& file, CImageCheck& check);
bool IsTgaFile(const CImageBytes& file, const std::string& fileName);
bool CheckTgaFile(const CImageBytes& file, CImageCheck& check);

}  // namespace velk::imageformats

#endif
