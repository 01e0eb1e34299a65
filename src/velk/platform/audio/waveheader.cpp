// The walk over a WAV file's chunks that SDL's reader makes, with the checks
// it leaves out.
#include "velk/platform/audio/waveheader.h"

namespace velk {

namespace {

constexpr std::uint64_t kRiffHeaderBytes = 12;  // "RIFF", size, "WAVE"
constexpr std::uint64_t kChunkHeaderBytes = 8;  // id, length
constexpr std::uint64_t kFormatRecordBytes = 16;
constexpr int kPcmFormat = 1;

std::uint32_t ReadLittle(const std::string& bytes, std::uint64_t position, int count)
{
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[position + i]);
    return value;
}

std::string ChunkId(const std::string& bytes, std::uint64_t position)
{
    return bytes.substr(position, 4);
}

}  // namespace

bool CWaveHeader::IsRiff(const std::string& bytes)
{
    return bytes.compare(0, 4, "RIFF") == 0;
}

bool CWaveHeader::Read(const std::string& bytes, std::uint64_t fileSize)
{
    mChannels = 0;
    mBitsPerSample = 0;
    mRate = 0;
    mProblem.clear();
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
        if (length > fileSize - body)
            return Refuse("the chunk \"" + id + "\" of " + std::to_string(length) +
                          " bytes runs past the end of the file");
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
            return true;
        }
        position = body + length;
    }
}

bool CWaveHeader::ReadFormat(const std::string& bytes, std::uint64_t position)
{
    const int format = static_cast<int>(ReadLittle(bytes, position, 2));
    mChannels = static_cast<int>(ReadLittle(bytes, position + 2, 2));
    mRate = ReadLittle(bytes, position + 4, 4);
    mBitsPerSample = static_cast<int>(ReadLittle(bytes, position + 14, 2));
    if (format != kPcmFormat)
        return Refuse("the sound is stored in format " + std::to_string(format) +
                      ", not in PCM (format 1)");
    if (mChannels < 1 || mChannels > 2)
        return Refuse(std::to_string(mChannels) + " channels, not 1 or 2");
    if (mBitsPerSample != 8 && mBitsPerSample != 16)
        return Refuse(std::to_string(mBitsPerSample) + " bits a sample, not 8 or 16");
    if (mRate < kMinimumRate || mRate > kMaximumRate)
        return Refuse(std::to_string(mRate) + " samples a second, outside " +
                      std::to_string(kMinimumRate) + " to " + std::to_string(kMaximumRate));
    return true;
}

bool CWaveHeader::Refuse(const std::string& problem)
{
    mProblem = problem;
    return false;
}

}  // namespace velk
