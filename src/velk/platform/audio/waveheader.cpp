// The walk over a WAV file's chunks that SDL's reader makes, with the checks
// it leaves out.
#include "velk/platform/audio/waveheader.h"

#include <algorithm>

#include "velk/utils/string/stringhelpers.h"

namespace velk {

namespace {

// Walks a WAV file's chunks in memory, from the RIFF header to the header of the sound data, and
// stops with a reason at the first thing that does not fit. The stream form of Read only loads the
// leading bytes and hands them to the other form, which loops over the chunks and leaves the
// fields of the format chunk to ReadFormat. Positions are held against two ends: the size of the
// file and the bytes at hand, which may be fewer.
constexpr std::uint64_t kRiffHeaderBytes = 12;  // "RIFF", size, "WAVE"
constexpr std::uint64_t kChunkHeaderBytes = 8;  // id, length
constexpr std::uint64_t kFormatRecordBytes = 16;
constexpr int kPcmFormat = 1;

std::string ChunkId(const std::string& bytes, std::uint64_t position)
{
    return bytes.substr(position, 4);
}

}  // namespace

bool CWaveHeader::IsRiff(const std::string& bytes)
{
    return StartsWith(bytes, "RIFF");
}

bool CWaveHeader::Read(std::istream& in, std::uint64_t fileSize)
{
    const std::uint64_t leading = std::min<std::uint64_t>(fileSize, kLeadingBytes);
    return Read(ReadAt(in, 0, static_cast<std::size_t>(leading)), fileSize);
}

bool CWaveHeader::Read(const std::string& bytes, std::uint64_t fileSize)
{
    Clear();
    // A reused object must not report the bits of an earlier file when this one is refused before
    // its format is read.
    mBitsPerSample = 0;
    if (bytes.size() < kRiffHeaderBytes || fileSize < kRiffHeaderBytes)
        return Refuse("the file is cut short before its RIFF header ends");
    if (!IsRiff(bytes) || bytes.compare(8, 4, "WAVE") != 0)
        return Refuse("not a RIFF WAVE file");

    bool formatRead = false;
    std::uint64_t position = kRiffHeaderBytes;
    for (;;) {
        if (position + kChunkHeaderBytes > fileSize)
            return Refuse(formatRead ? "the file ends before its sound data"
                                     : "the file ends before its format chunk");
        if (position + kChunkHeaderBytes > bytes.size())
            return Refuse("the chunks before the sound data take too many bytes");
        const std::string id = ChunkId(bytes, position);
        const std::uint64_t length = ReadLittle(bytes, position + 4, 4);
        const std::uint64_t body = position + kChunkHeaderBytes;
        // The subtraction cannot wrap, since the check above leaves body at or below fileSize. A
        // chunk may end exactly where the file does: with 100 bytes and body at 44, a length of 56
        // passes and 57 is refused.
        if (length > fileSize - body)
            return Refuse(RunsPastTheEnd("chunk \"" + id + "\"", length));
        if (!formatRead) {
            if (id == "fmt ") {
                if (length < kFormatRecordBytes)
                    return Refuse("the format chunk holds " + std::to_string(length) +
                                  " bytes, fewer than 16");
                if (body + kFormatRecordBytes > bytes.size())
                    return Refuse("the chunks before the sound data take too many bytes");
                if (!ReadFormat(bytes, body))
                    return false;
                formatRead = true;
            } else if (id != "fact" && id != "LIST") {
                return Refuse("the chunk \"" + id + "\" comes before the format chunk");
            }
        } else if (id == "data") {
            // Only the header of the sound data has to lie in bytes; its length was already held
            // against the file size.
            return true;
        }
        // A chunk at 12 with length 16 has its body at 20, so the next header is read at 36. Even
        // an empty chunk moves the position on by 8, so the loop ends.
        position = body + length;
    }
}

bool CWaveHeader::ReadFormat(const std::string& bytes, std::uint64_t position)
{
    const int format = static_cast<int>(ReadLittle(bytes, position, 2));
    const int channels = static_cast<int>(ReadLittle(bytes, position + 2, 2));
    const long long rate = ReadLittle(bytes, position + 4, 4);
    // Kept before the checks, so the value can be asked for even when the format is refused.
    mBitsPerSample = static_cast<int>(ReadLittle(bytes, position + 14, 2));
    if (format != kPcmFormat)
        return Refuse("the sound is stored in format " + std::to_string(format) +
                      ", not in PCM (format 1)");
    return CheckLayout(channels, rate) && CheckBits(mBitsPerSample);
}

}  // namespace velk
