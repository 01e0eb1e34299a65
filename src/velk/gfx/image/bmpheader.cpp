// BMP: the forms the library reads soundly, and every part the header
// declares (the file's size, the palette, the pixels at their offset)
// inside the file.
#include <string>

#include "velk/gfx/image/imageformats.h"

namespace velk::imageformats {

namespace {

// The file header: "BM", file size, two reserved words, pixel offset.
const std::size_t kFileHeader = 14;
const std::uint32_t kRgb = 0;
const std::uint32_t kBitFields = 3;

// The lengths CheckBmpFile accepts for the header that follows the file header; the length also
// decides which field layout is read.
bool IsInfoSize(std::uint32_t size)
{
    return size == 12 || size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

}  // namespace

bool IsBmpFile(const CImageBytes& file, const std::string&)
{
    return file.HoldsAt(0, "BM", 2);
}

// Each field is read only after Has has shown its bytes to be in the file, and the first failed
// test ends the check, so the order of the steps matters.
bool CheckBmpFile(const CImageBytes& file, CImageCheck& check)
{
    // The 4 bytes past the file header hold the info header's own length, which must be known
    // before anything else in it can be located.
    if (!file.Has(0, kFileHeader + 4))
        return check.Refuse("cut short in its header");
    const std::uint32_t fileSize = file.Le32(2);
    const std::uint32_t pixelOffset = file.Le32(10);
    const std::uint32_t infoSize = file.Le32(kFileHeader);
    if (!IsInfoSize(infoSize))
        return check.Refuse("an unknown header of " + std::to_string(infoSize) + " bytes");
    // Covers every field read below: the 12-byte form is read up to its byte 12, the longer ones
    // up to byte 36.
    if (!file.Has(kFileHeader, infoSize))
        return check.Refuse("cut short in its header");
    const std::size_t info = kFileHeader;
    // Wider than the header's fields, so negating a height of -2147483648 below does not overflow.
    long long width = 0;
    long long height = 0;
    unsigned bits = 0;
    std::uint32_t compression = kRgb;
    std::uint32_t pixelSize = 0;  // said by the header; 0 when not said
    std::uint32_t coloursUsed = 0;
    std::size_t paletteEntry = 4;
    // The short form has 16-bit sizes and 3-byte palette entries; compression, pixelSize and
    // coloursUsed keep their defaults.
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
        pixelSize = file.Le32(info + 20);
        coloursUsed = file.Le32(info + 32);
    }
    // A negative height stores the rows from the top.
    if (height < 0)
        height = -height;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return check.Refuse(std::to_string(bits) + " bits per pixel");
    // SDL_image reads four masks after the first 40 header bytes: only the
    // longer headers hold all four.
    if (compression != kRgb &&
        !(compression == kBitFields && (bits == 16 || bits == 32) && infoSize >= 56))
        return check.Refuse("compression " + std::to_string(compression) +
                            " (only uncompressed files and bit fields in a header of 56 bytes "
                            "or more are read)");
    if (!check.TakeSize(width, height))
        return false;
    std::size_t headerEnd = info + infoSize;
    if (bits <= 8) {
        const std::uint32_t entries = 1u << bits;
        if (coloursUsed > entries)
            return check.Refuse("a palette of " + std::to_string(coloursUsed) + " colours for " +
                                std::to_string(bits) + " bits per pixel");
        // A count of 0 means the full palette: 4 bits after a 40-byte header give 14 + 40 + 4 * 16
        // = 118 bytes.
        headerEnd += paletteEntry * (coloursUsed != 0 ? coloursUsed : entries);
    }
    if (!file.Has(0, headerEnd))
        return check.Refuse("cut short in its header or palette");
    // Rows are padded to whole 4-byte units: 5 pixels at 24 bits are 120 bits, (120 + 31) / 32 = 4
    // units, 16 bytes.
    const unsigned long long rowBytes =
        (static_cast<unsigned long long>(width) * bits + 31) / 32 * 4;
    if (!file.Has(pixelOffset, rowBytes * height))
        return check.Refuse("cut short in its pixels (" + SizeText(width, height) + " at " +
                            std::to_string(bits) + " bits from byte " +
                            std::to_string(pixelOffset) + ")");
    // Tested apart from the computed rows, because the header may declare more bytes than they
    // need.
    if (!file.Has(pixelOffset, pixelSize))
        return check.Refuse("cut short in its pixels (its header says " +
                            std::to_string(pixelSize) + " bytes of them from byte " +
                            std::to_string(pixelOffset) + ")");
    // Only a declared size beyond the real one is refused; a smaller one, 0 included, passes, as
    // do extra bytes at the end.
    if (fileSize > file.Size())
        return check.Refuse("cut short: its header says " + std::to_string(fileSize) +
                            " bytes, the file holds " + std::to_string(file.Size()));
    return true;
}

}  // namespace velk::imageformats
