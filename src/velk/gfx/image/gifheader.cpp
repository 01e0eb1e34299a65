// GIF: the blocks up to the end of the first image, whole and well formed,
// and its LZW data valid. The library's reader walks them without bounds.
#include <string>

#include "velk/gfx/image/imageformats.h"

namespace velk::imageformats {

namespace {

const unsigned kExtension = '!';
const unsigned kImage = ',';
const unsigned kGraphicControl = 0xF9;
const int kLzwMaximumBits = 12;

// Bytes of a colour table whose flags byte says it is there, else 0.
std::size_t ColourTableSize(unsigned flags)
{
    return (flags & 0x80) != 0 ? 3 * (std::size_t(2) << (flags & 7)) : 0;
}

// Walks a chain of data sub-blocks (a length byte, that many bytes, until
// a length 0) from at; at ends after the terminator. Appends the data to
// data when given. False when the file ends inside the chain. The length
// of each block is put in sizes when given.
bool SkipSubBlocks(const CImageBytes& file, std::size_t& at, std::string* data,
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

}  // namespace

bool IsGifFile(const CImageBytes& file, const std::string&)
{
    return file.HoldsAt(0, "GIF87a", 6) || file.HoldsAt(0, "GIF89a", 6);
}

bool CheckGifFile(const CImageBytes& file, CImageCheck& check)
{
    // Header and logical screen: width, height, flags, background, aspect.
    if (!file.Has(0, 13))
        return check.Refuse("cut short in its header");
    if (!check.TakeSize(file.Le16(6), file.Le16(8)))
        return false;
    std::size_t at = 13 + ColourTableSize(file.At(10));
    if (!file.Has(0, at))
        return check.Refuse("cut short in its colour table");
    // Extensions until the first image; the library reads no further.
    while (true) {
        if (!file.Has(at, 1))
            return check.Refuse("it ends before its first image");
        const unsigned introducer = file.At(at++);
        if (introducer == kExtension) {
            if (!file.Has(at, 1))
                return check.Refuse("cut short in an extension");
            const unsigned label = file.At(at++);
            // The library reads the graphic control fields from the first
            // block and then drains the blocks after it: without that
            // block it would drain the rest of the file.
            if (label == kGraphicControl && file.Has(at, 1) && file.At(at) != 4)
                return check.Refuse("a graphic control extension whose first block is not 4 bytes");
            if (!SkipSubBlocks(file, at, nullptr, nullptr))
                return check.Refuse("cut short in an extension");
            continue;
        }
        if (introducer != kImage)
            return check.Refuse("a block starting with byte " + std::to_string(introducer) +
                                " before its first image");
        // Image descriptor: left, top, width, height, flags.
        if (!file.Has(at, 9))
            return check.Refuse("cut short in an image descriptor");
        const long long width = file.Le16(at + 4);
        const long long height = file.Le16(at + 6);
        const unsigned flags = file.At(at + 8);
        at += 9 + ColourTableSize(flags);
        if (!file.Has(0, at))
            return check.Refuse("cut short in a colour table");
        if (!check.TakeSize(width, height))
            return false;
        if (!file.Has(at, 1))
            return check.Refuse("cut short before its image data");
        const int minimumCodeSize = static_cast<int>(file.At(at++));
        if (minimumCodeSize < 2 || minimumCodeSize > 8)
            return check.Refuse("an LZW code size of " + std::to_string(minimumCodeSize) +
                                " (must be 2 to 8)");
        std::string data;
        std::string sizes;
        if (!SkipSubBlocks(file, at, &data, &sizes))
            return check.Refuse("cut short in its image data");
        // The library's bit reader keeps two bytes of one block when it
        // moves to the next, so a code must not reach across a whole
        // one-byte block.
        for (std::size_t i = 0; i + 1 < sizes.size(); ++i)
            if (sizes[i] == 1)
                return check.Refuse("a one-byte block inside its image data");
        if (!IsValidLzw(data, minimumCodeSize))
            return check.Refuse("its image data holds a code no LZW coder writes");
        return true;
    }
}

}  // namespace velk::imageformats
