// Image headers read by hand: the type, the size and the structure the image
// library trusts, for BMP, GIF, PNG and TGA files.
#include "velk/gfx/factory/imageheader.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <sstream>

namespace velk {

namespace {

// The bytes of a file with bounds-checked little- and big-endian reads.
class CBytes
{
public:
    explicit CBytes(const std::string& bytes) : mBytes(bytes) {}

    std::size_t Size() const { return mBytes.size(); }
    bool Has(std::size_t offset, std::size_t count) const
    {
        return offset <= mBytes.size() && count <= mBytes.size() - offset;
    }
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
    bool StartsWith(const char* magic, std::size_t length) const
    {
        return mBytes.compare(0, length, magic, length) == 0;
    }

private:
    const std::string& mBytes;
};

const char kPngSignature[] = "\x89PNG\r\n\x1a\n";
const std::size_t kPngSignatureLength = 8;

// ---------------------------------------------------------------------------
// GIF

const unsigned kGifExtension = '!';
const unsigned kGifImage = ',';
const unsigned kGifGraphicControl = 0xF9;
const int kLzwMaximumBits = 12;

// Bytes of a colour table whose flags byte says it is there, else 0.
std::size_t GifColourTableSize(unsigned flags)
{
    return (flags & 0x80) != 0 ? 3 * (std::size_t(2) << (flags & 7)) : 0;
}

// Walks a chain of data sub-blocks (a length byte, that many bytes, until
// a length 0) from at; at ends after the terminator. Appends the data to
// data when given. False when the file ends inside the chain. The length
// of each block is put in sizes when given.
bool SkipGifSubBlocks(const CBytes& file, std::size_t& at, std::string* data,
                      std::string* sizes)
{
    while (true) {
        if (!file.Has(at, 1))
            return false;
        const unsigned length = file.At(at++);
        if (length == 0)
            return true;
        if (!file.Has(at, length))
            return false;
        if (sizes != nullptr)
            sizes->push_back(static_cast<char>(length));
        if (data != nullptr)
            for (unsigned i = 0; i < length; ++i)
                data->push_back(static_cast<char>(file.At(at + i)));
        at += length;
    }
}

// Decodes the codes of a GIF image's LZW data without producing pixels:
// true when every code is one the decoder can know at that point (a
// literal first and after every clear code, and no code past the next
// table entry). Data that ends without the end code is valid up to there.
// The library's decoder trusts this; a code it cannot know sends it along
// stale table entries.
bool IsValidLzw(const std::string& data, int minimumCodeSize)
{
    const int clear = 1 << minimumCodeSize;
    const int end = clear + 1;
    int width = minimumCodeSize + 1;
    int next = clear + 2;
    bool afterClear = true;
    const std::size_t totalBits = data.size() * 8;
    std::size_t bit = 0;
    while (bit + std::size_t(width) <= totalBits) {
        int code = 0;
        for (int i = 0; i < width; ++i, ++bit)
            code |= ((static_cast<unsigned char>(data[bit / 8]) >> (bit % 8)) & 1) << i;
        if (code == clear) {
            width = minimumCodeSize + 1;
            next = clear + 2;
            afterClear = true;
            continue;
        }
        if (afterClear) {
            if (code > clear)
                return false;
            afterClear = false;
            continue;
        }
        if (code == end)
            return true;
        if (code > next)
            return false;
        if (next < (1 << kLzwMaximumBits)) {
            ++next;
            if (next >= (1 << width) && width < kLzwMaximumBits)
                ++width;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------
// BMP

const std::size_t kBmpFileHeader = 14;
const std::uint32_t kBmpRgb = 0;
const std::uint32_t kBmpBitFields = 3;

bool IsBmpInfoSize(std::uint32_t size)
{
    return size == 12 || size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

// ---------------------------------------------------------------------------
// TGA

const std::size_t kTgaHeader = 18;
const unsigned kTgaColourMapped = 1;
const unsigned kTgaTrueColour = 2;
const unsigned kTgaGrey = 3;
const unsigned kTgaRunLength = 8;
const unsigned kTgaOriginRight = 0x10;
const unsigned kTgaInterleave = 0xC0;

std::string SizeText(long long width, long long height)
{
    std::ostringstream text;
    text << width << " x " << height;
    return text.str();
}

}  // namespace

bool CImageHeader::Read(const std::string& bytes, const std::string& fileName)
{
    mFormat = FormatUnknown;
    mWidth = 0;
    mHeight = 0;
    mProblem.clear();
    const CBytes file(bytes);
    if (bytes.size() > kMaximumFileSize)
        return Refuse("the file is larger than " + std::to_string(kMaximumFileSize) + " bytes");
    // The library tries TGA first, for a name that says so, whatever the
    // content.
    if (IsTgaName(fileName)) {
        mFormat = FormatTga;
        return ReadTga(bytes);
    }
    if (file.StartsWith("BM", 2)) {
        mFormat = FormatBmp;
        return ReadBmp(bytes);
    }
    if (file.StartsWith("GIF87a", 6) || file.StartsWith("GIF89a", 6)) {
        mFormat = FormatGif;
        return ReadGif(bytes);
    }
    if (file.StartsWith(kPngSignature, kPngSignatureLength)) {
        mFormat = FormatPng;
        return ReadPng(bytes);
    }
    if (bytes.empty())
        return Refuse("the file is empty");
    return Refuse("not a BMP, GIF, PNG or TGA file");
}

const char* CImageHeader::FormatName(Format format)
{
    switch (format) {
    case FormatBmp:
        return "BMP";
    case FormatGif:
        return "GIF";
    case FormatPng:
        return "PNG";
    case FormatTga:
        return "TGA";
    default:
        return "unknown";
    }
}

bool CImageHeader::IsTgaName(const std::string& fileName)
{
    const std::string::size_type dot = fileName.rfind('.');
    if (dot == std::string::npos || fileName.size() - dot != 4)
        return false;
    for (std::size_t i = 0; i < 3; ++i)
        if (std::tolower(static_cast<unsigned char>(fileName[dot + 1 + i])) != "tga"[i])
            return false;
    return true;
}

bool CImageHeader::Refuse(const std::string& problem)
{
    mProblem = mFormat == FormatUnknown ? problem
                                        : std::string(FormatName(mFormat)) + " file: " + problem;
    return false;
}

bool CImageHeader::TakeSize(long long width, long long height)
{
    if (width < 1 || height < 1 || !IsWithinSurfaceLimits(width, height))
        return Refuse("an image of " + SizeText(width, height) +
                      " pixels (each side must be 1 to " + std::to_string(kMaximumSide) +
                      ", the whole at most " + std::to_string(kMaximumPixels) + " pixels)");
    mWidth = static_cast<int>(width);
    mHeight = static_cast<int>(height);
    return true;
}

bool CImageHeader::ReadPng(const std::string& bytes)
{
    const CBytes file(bytes);
    // Signature, then the IHDR chunk: length 13, type, width, height, ...
    const std::size_t chunk = kPngSignatureLength;
    if (!file.Has(chunk, 8 + 13))
        return Refuse("cut short in its header");
    if (file.Be32(chunk) != 13 || !std::equal(bytes.begin() + chunk + 4,
                                              bytes.begin() + chunk + 8, "IHDR"))
        return Refuse("its first chunk is not the IHDR header");
    return TakeSize(file.Be32(chunk + 8), file.Be32(chunk + 12));
}

bool CImageHeader::ReadGif(const std::string& bytes)
{
    const CBytes file(bytes);
    // Header and logical screen: width, height, flags, background, aspect.
    if (!file.Has(0, 13))
        return Refuse("cut short in its header");
    if (!TakeSize(file.Le16(6), file.Le16(8)))
        return false;
    std::size_t at = 13 + GifColourTableSize(file.At(10));
    if (!file.Has(0, at))
        return Refuse("cut short in its colour table");
    // Extensions until the first image; the library reads no further.
    while (true) {
        if (!file.Has(at, 1))
            return Refuse("it ends before its first image");
        const unsigned introducer = file.At(at++);
        if (introducer == kGifExtension) {
            if (!file.Has(at, 1))
                return Refuse("cut short in an extension");
            const unsigned label = file.At(at++);
            // The library reads the graphic control fields from the first
            // block and then drains the blocks after it: without that
            // block it would drain the rest of the file.
            if (label == kGifGraphicControl && file.Has(at, 1) && file.At(at) != 4)
                return Refuse("a graphic control extension whose first block is not 4 bytes");
            if (!SkipGifSubBlocks(file, at, nullptr, nullptr))
                return Refuse("cut short in an extension");
            continue;
        }
        if (introducer != kGifImage)
            return Refuse("a block starting with byte " + std::to_string(introducer) +
                          " before its first image");
        // Image descriptor: left, top, width, height, flags.
        if (!file.Has(at, 9))
            return Refuse("cut short in an image descriptor");
        const long long width = file.Le16(at + 4);
        const long long height = file.Le16(at + 6);
        const unsigned flags = file.At(at + 8);
        at += 9 + GifColourTableSize(flags);
        if (!file.Has(0, at))
            return Refuse("cut short in a colour table");
        if (!TakeSize(width, height))
            return false;
        if (!file.Has(at, 1))
            return Refuse("cut short before its image data");
        const int minimumCodeSize = static_cast<int>(file.At(at++));
        if (minimumCodeSize < 2 || minimumCodeSize > 8)
            return Refuse("an LZW code size of " + std::to_string(minimumCodeSize) +
                          " (must be 2 to 8)");
        std::string data;
        std::string sizes;
        if (!SkipGifSubBlocks(file, at, &data, &sizes))
            return Refuse("cut short in its image data");
        // The library's bit reader keeps two bytes of one block when it
        // moves to the next, so a code must not reach across a whole
        // one-byte block.
        for (std::size_t i = 0; i + 1 < sizes.size(); ++i)
            if (sizes[i] == 1)
                return Refuse("a one-byte block inside its image data");
        if (!IsValidLzw(data, minimumCodeSize))
            return Refuse("its image data holds a code no LZW coder writes");
        return true;
    }
}

bool CImageHeader::ReadBmp(const std::string& bytes)
{
    const CBytes file(bytes);
    if (!file.Has(0, kBmpFileHeader + 4))
        return Refuse("cut short in its header");
    const std::uint32_t pixelOffset = file.Le32(10);
    const std::uint32_t infoSize = file.Le32(kBmpFileHeader);
    if (!IsBmpInfoSize(infoSize))
        return Refuse("an unknown header of " + std::to_string(infoSize) + " bytes");
    if (!file.Has(kBmpFileHeader, infoSize))
        return Refuse("cut short in its header");
    const std::size_t info = kBmpFileHeader;
    long long width = 0;
    long long height = 0;
    unsigned bits = 0;
    std::uint32_t compression = kBmpRgb;
    std::uint32_t coloursUsed = 0;
    std::size_t paletteEntry = 4;
    if (infoSize == 12) {
        width = file.Le16(info + 4);
        height = file.Le16(info + 6);
        bits = file.Le16(info + 10);
        paletteEntry = 3;
    } else {
        width = file.Le32Signed(info + 4);
        height = file.Le32Signed(info + 8);
        bits = file.Le16(info + 14);
        compression = file.Le32(info + 16);
        coloursUsed = file.Le32(info + 32);
    }
    // A negative height stores the rows from the top.
    if (height < 0)
        height = -height;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return Refuse(std::to_string(bits) + " bits per pixel");
    // SDL_image reads four masks after the first 40 header bytes: only the
    // longer headers hold all four.
    if (compression != kBmpRgb &&
        !(compression == kBmpBitFields && (bits == 16 || bits == 32) && infoSize >= 56))
        return Refuse("compression " + std::to_string(compression) +
                      " (only uncompressed files and bit fields in a header of 56 bytes or "
                      "more are read)");
    if (!TakeSize(width, height))
        return false;
    std::size_t headerEnd = info + infoSize;
    if (bits <= 8) {
        const std::uint32_t entries = 1u << bits;
        if (coloursUsed > entries)
            return Refuse("a palette of " + std::to_string(coloursUsed) + " colours for " +
                          std::to_string(bits) + " bits per pixel");
        headerEnd += paletteEntry * (coloursUsed != 0 ? coloursUsed : entries);
    }
    if (!file.Has(0, headerEnd))
        return Refuse("cut short in its header or palette");
    const unsigned long long rowBytes =
        (static_cast<unsigned long long>(width) * bits + 31) / 32 * 4;
    if (pixelOffset > file.Size() || rowBytes * height > file.Size() - pixelOffset)
        return Refuse("cut short in its pixels (" + SizeText(width, height) + " at " +
                      std::to_string(bits) + " bits)");
    return true;
}

bool CImageHeader::ReadTga(const std::string& bytes)
{
    const CBytes file(bytes);
    // id length, map type, image type, map start, map length, map entry
    // bits, x and y origin, width, height, pixel bits, descriptor.
    if (!file.Has(0, kTgaHeader))
        return Refuse("cut short in its header");
    const unsigned idLength = file.At(0);
    const unsigned hasMap = file.At(1);
    const unsigned type = file.At(2);
    const unsigned mapLength = file.Le16(5);
    const unsigned mapBits = file.At(7);
    const unsigned pixelBits = file.At(16);
    const unsigned descriptor = file.At(17);
    const unsigned plainType = type & ~kTgaRunLength;
    const bool runLength = (type & kTgaRunLength) != 0;

    bool known = false;
    if (plainType == kTgaColourMapped)
        known = hasMap == 1 && pixelBits == 8 && mapLength >= 1 && mapLength <= 256 &&
                (mapBits == 15 || mapBits == 16 || mapBits == 24 || mapBits == 32);
    else if (plainType == kTgaTrueColour)
        known = hasMap == 0 &&
                (pixelBits == 15 || pixelBits == 16 || pixelBits == 24 || pixelBits == 32);
    else if (plainType == kTgaGrey)
        known = hasMap == 0 && pixelBits == 8;
    if (!known)
        return Refuse("image type " + std::to_string(type) + " with colour map " +
                      std::to_string(hasMap) + " and " + std::to_string(pixelBits) +
                      " bits per pixel");
    if ((descriptor & (kTgaOriginRight | kTgaInterleave)) != 0)
        return Refuse("rows stored from the right or interleaved");
    const long long width = file.Le16(12);
    const long long height = file.Le16(14);
    if (!TakeSize(width, height))
        return false;
    const std::size_t mapBytes = hasMap == 1 ? mapLength * ((mapBits + 7) / 8) : 0;
    const std::size_t pixelsAt = kTgaHeader + idLength + mapBytes;
    if (!file.Has(0, pixelsAt))
        return Refuse("cut short in its colour map");
    const unsigned long long pixelBytes =
        static_cast<unsigned long long>(width) * height * ((pixelBits + 7) / 8);
    if (!runLength && pixelBytes > file.Size() - pixelsAt)
        return Refuse("cut short in its pixels (" + SizeText(width, height) + " at " +
                      std::to_string(pixelBits) + " bits)");
    return true;
}

}  // namespace velk
