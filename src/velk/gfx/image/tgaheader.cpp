// TGA, known by name: the forms the library reads soundly, and every part
// the header declares (the image id, the colour map, the pixels, plain or
// in run-length packets) inside the file.
#include <string>

#include "velk/gfx/image/imageformats.h"
#include "velk/gfx/image/imageheader.h"

namespace velk::imageformats {

namespace {

const std::size_t kHeader = 18;
const unsigned kColourMapped = 1;
const unsigned kTrueColour = 2;
const unsigned kGrey = 3;
const unsigned kRunLength = 8;
const unsigned kOriginRight = 0x10;
const unsigned kInterleave = 0xC0;
// A packet's first byte: the repeat flag, and one less than its pixels.
const unsigned kRepeatPacket = 0x80;
const unsigned kPacketCount = 0x7F;

// Whether run-length packets for pixels pixels of pixelBytes each lie in
// the file from at. The library's decoder carries a packet on across rows.
bool PacketsFit(const CImageBytes& file, std::size_t at, unsigned long long pixels,
                std::size_t pixelBytes)
{
    while (pixels > 0) {
        if (!file.Has(at, 1))
            return false;
        const unsigned packet = file.At(at++);
        const unsigned count = (packet & kPacketCount) + 1;
        const std::size_t bytes = (packet & kRepeatPacket) != 0 ? pixelBytes : count * pixelBytes;
        if (!file.Has(at, bytes))
            return false;
        at += bytes;
        pixels -= count < pixels ? count : pixels;
    }
    return true;
}

}  // namespace

bool IsTgaFile(const CImageBytes&, const std::string& fileName)
{
    return CImageHeader::IsTgaName(fileName);
}

bool CheckTgaFile(const CImageBytes& file, CImageCheck& check)
{
    // id length, map type, image type, map start, map length, map entry
    // bits, x and y origin, width, height, pixel bits, descriptor.
    if (!file.Has(0, kHeader))
        return check.Refuse("cut short in its header");
    const unsigned idLength = file.At(0);
    const unsigned hasMap = file.At(1);
    const unsigned type = file.At(2);
    const unsigned mapLength = file.Le16(5);
    const unsigned mapBits = file.At(7);
    const unsigned pixelBits = file.At(16);
    const unsigned descriptor = file.At(17);
    const unsigned plainType = type & ~kRunLength;
    const bool runLength = (type & kRunLength) != 0;

    bool known = false;
    if (plainType == kColourMapped)
        known = hasMap == 1 && pixelBits == 8 && mapLength >= 1 && mapLength <= 256 &&
                (mapBits == 15 || mapBits == 16 || mapBits == 24 || mapBits == 32);
    else if (plainType == kTrueColour)
        known = hasMap == 0 &&
                (pixelBits == 15 || pixelBits == 16 || pixelBits == 24 || pixelBits == 32);
    else if (plainType == kGrey)
        known = hasMap == 0 && pixelBits == 8;
    if (!known)
        return check.Refuse("image type " + std::to_string(type) + " with colour map " +
                            std::to_string(hasMap) + " and " + std::to_string(pixelBits) +
                            " bits per pixel");
    if ((descriptor & (kOriginRight | kInterleave)) != 0)
        return check.Refuse("rows stored from the right or interleaved");
    const long long width = file.Le16(12);
    const long long height = file.Le16(14);
    if (!check.TakeSize(width, height))
        return false;
    if (!file.Has(kHeader, idLength))
        return check.Refuse("cut short in its image id");
    const std::size_t mapBytes = hasMap == 1 ? mapLength * ((mapBits + 7) / 8) : 0;
    const std::size_t pixelsAt = kHeader + idLength + mapBytes;
    if (!file.Has(0, pixelsAt))
        return check.Refuse("cut short in its colour map");
    const unsigned long long pixels = static_cast<unsigned long long>(width) * height;
    const std::size_t pixelBytes = (pixelBits + 7) / 8;
    const bool fits = runLength ? PacketsFit(file, pixelsAt, pixels, pixelBytes)
                                : file.Has(pixelsAt, pixels * pixelBytes);
    if (!fits)
        return check.Refuse("cut short in its pixels (" + SizeText(width, height) + " at " +
                            std::to_string(pixelBits) + " bits" +
                            (runLength ? ", run-length coded)" : ")"));
    return true;
}

}  // namespace velk::imageformats
