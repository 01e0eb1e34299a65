// PNG: the signature, the IHDR chunk first, then every chunk up to IEND
// inside the file. libpng reads each chunk by the length it declares: a
// length past the end of the file made it spin for good on the missing
// bytes, and one near 2^31 allocated that much.
#include <string>

#include "velk/gfx/image/imageformats.h"

namespace velk::imageformats {

namespace {

const char kSignature[] = "\x89PNG\r\n\x1a\n";
const std::size_t kSignatureLength = 8;
// A chunk is its data's length, its type, the data and a CRC.
const std::size_t kChunkHead = 8;
const std::size_t kChunkCrc = 4;
const std::uint32_t kHeaderLength = 13;
// The format's own limit on a chunk's length.
const std::uint32_t kLongestChunk = 0x7FFFFFFF;

bool IsLetter(unsigned byte)
{
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
}

// "the IDAT chunk", or where a chunk of no readable type starts.
std::string ChunkName(const CImageBytes& file, std::size_t at)
{
    std::string type;
    for (std::size_t i = 0; i < 4; ++i) {
        const unsigned byte = file.At(at + 4 + i);
        if (!IsLetter(byte))
            return "the chunk at byte " + std::to_string(at);
        type.push_back(static_cast<char>(byte));
    }
    return "the " + type + " chunk";
}

}  // namespace

bool IsPngFile(const CImageBytes& file, const std::string&)
{
    return file.HoldsAt(0, kSignature, kSignatureLength);
}

bool CheckPngFile(const CImageBytes& file, CImageCheck& check)
{
    const std::size_t first = kSignatureLength;
    if (!file.Has(first, kChunkHead + kHeaderLength))
        return check.Refuse("cut short in its header");
    if (file.Be32(first) != kHeaderLength || !file.HoldsAt(first + 4, "IHDR", 4))
        return check.Refuse("its first chunk is not the IHDR header");
    // IHDR data: width, height, ...
    if (!check.TakeSize(file.Be32(first + kChunkHead), file.Be32(first + kChunkHead + 4)))
        return false;
    for (std::size_t at = first;;) {
        if (!file.Has(at, kChunkHead))
            return check.Refuse(file.Size() == at ? "cut short before its IEND chunk"
                                                  : "cut short in a chunk's length and type");
        const std::uint32_t length = file.Be32(at);
        if (length > kLongestChunk)
            return check.Refuse(ChunkName(file, at) + " says " + std::to_string(length) +
                                " bytes (a chunk has at most " +
                                std::to_string(kLongestChunk) + ")");
        if (!file.Has(at + kChunkHead, std::size_t(length) + kChunkCrc))
            return check.Refuse("cut short in " + ChunkName(file, at) + " (of " +
                                std::to_string(length) + " bytes; " +
                                std::to_string(file.Size() - at - kChunkHead) +
                                " bytes follow its type)");
        if (file.HoldsAt(at + 4, "IEND", 4))
            return true;
        at += kChunkHead + length + kChunkCrc;
    }
}

}  // namespace velk::imageformats
