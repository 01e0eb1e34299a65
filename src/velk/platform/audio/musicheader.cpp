// The reading of the sampled music types' headers the way SDL_mixer's
// decoders read them, with the checks they leave out.
#include "velk/platform/audio/musicheader.h"

#include <algorithm>
#include <istream>
#include <sstream>

#include "velk/platform/audio/waveheader.h"
#include "velk/utils/string/stringhelpers.h"

namespace velk {

namespace {

constexpr std::size_t kTypeBytes = 12;       // what the mixer reads to tell the type
constexpr std::uint64_t kChunkHeaderBytes = 8;  // AIFF: id, length
constexpr std::uint64_t kAiffFormatBytes = 18;  // channels, frames, bits, rate
constexpr std::uint64_t kAiffSoundBytes = 8;    // offset, block size
// "\1vorbis" and version 0, then channels (1 byte) and rate (4 bytes).
const std::string kVorbisIdentification("\x01vorbis\0\0\0\0", 11);
constexpr std::size_t kVorbisLayoutBytes = 16;
constexpr std::size_t kScanBlockBytes = 64 * 1024;
constexpr std::uint64_t kId3HeaderBytes = 10;
constexpr std::uint64_t kFlacBlockHeaderBytes = 4;  // last flag and type, 24-bit length
constexpr std::uint64_t kStreamInfoBytes = 34;
constexpr int kStreamInfoType = 0;

// Takes what follows the last dot, in upper case: "theme.Mp3" gives "MP3". A name without a dot,
// or ending in one, gives "", which matches no extension in TypeOf, so the first bytes decide
// there.
std::string ExtensionOf(const std::string& fileName)
{
    const std::size_t dot = fileName.rfind('.');
    return dot == std::string::npos ? "" : Uppercase(fileName.substr(dot + 1));
}

}  // namespace

// The order of the tests is the rule: a known extension wins over the bytes, so "a.mp3" that
// starts with "RIFF" is still Mp3. Only a name with no known extension gets as far as the byte
// tests.
CMusicHeader::EType CMusicHeader::TypeOf(const std::string& fileName, const std::string& start)
{
    const std::string extension = ExtensionOf(fileName);
    const bool riff = StartsWith(start, "RIFF");
    const bool form = StartsWith(start, "FORM");
    if (extension == "WAV")
        return riff ? EType::Wave : form ? EType::Aiff : EType::Unread;
    if (extension == "OGG")
        return EType::OggVorbis;
    if (extension == "FLAC")
        return EType::Flac;
    for (const char* unread : {"MID", "MIDI", "KAR"})
        if (extension == unread)
            return EType::Unread;
    for (const char* mp3 : {"MPG", "MPEG", "MP3", "MAD"})
        if (extension == mp3)
            return EType::Mp3;
    if (riff)
        return EType::Wave;
    if (form)
        return EType::Aiff;
    if (StartsWith(start, "OggS"))
        return EType::OggVorbis;
    if (StartsWith(start, "fLaC"))
        return EType::Flac;
    // An MP3 without a tag starts with a frame's sync: the bytes FF FB pass, as FB & F0 is F0. The
    // casts matter because a plain char may be signed, and the byte FF would then compare as -1.
    if (StartsWith(start, "ID3") ||
        (start.size() >= 2 && static_cast<unsigned char>(start[0]) == 0xFF &&
         (static_cast<unsigned char>(start[1]) & 0xF0) == 0xF0))
        return EType::Mp3;
    return EType::Unread;
}

// Picks the reader by type and leaves the outcome in the base class's fields. For MP3 and Unread
// the channels and rate stay 0 from Clear, so ask IsSampled before relying on GetRate.
bool CMusicHeader::Read(const std::string& fileName, std::istream& in, std::uint64_t fileSize)
{
    Clear();
    // One object can check several files in turn; layouts left from the last one would make
    // FitsFrameBuffer judge this file by them.
    mMp3Layouts.clear();
    const std::string start = ReadAt(in, 0, kTypeBytes);
    mType = TypeOf(fileName, start);
    switch (mType) {
    case EType::Wave: {
        CWaveHeader wave;
        const bool vouched = wave.Read(in, fileSize);
        return TakeResult(wave, vouched);
    }
    case EType::Aiff: return ReadAiff(start, in, fileSize);
    case EType::OggVorbis: return ReadOggVorbis(in, fileSize);
    case EType::Flac: return ReadFlac(in, fileSize);
    case EType::Mp3: {
        CMp3Frames frames;
        const bool read = frames.Read(in, fileSize);
        mMp3Layouts = frames.GetLayouts();
        return read || Refuse(frames.GetProblem());
    }
    case EType::Unread: return true;
    }
    return true;
}

// Multiplies the largest frame by the largest growth even if they come from different layouts: a
// 4608-byte frame that keeps its size beside a smaller one that doubles counts as 4608 * 2 = 9216
// and is refused. With no layouts both stay 0 and the product fits, which is how the other types
// pass.
bool CMusicHeader::FitsFrameBuffer(bool eightBitDevice, int deviceChannels, int deviceRate)
{
    int largestFrame = 0;
    double largestGrowth = 0;
    for (const CMp3Layout& layout : mMp3Layouts) {
        largestFrame = std::max(largestFrame, layout.Bytes());
        largestGrowth = std::max(largestGrowth, ConversionGrowth(layout.channels, layout.rate,
                                                                 eightBitDevice, deviceChannels,
                                                                 deviceRate));
    }
    if (largestFrame * largestGrowth <= kMp3FrameBufferBytes)
        return true;
    std::ostringstream growth;
    growth << largestGrowth;
    // Short: SDL keeps 127 characters of an error, the file's path first.
    return Refuse("MP3 frames of " + std::to_string(largestFrame) + " bytes, grown " +
                  growth.str() + " times, overrun SDL_mixer's " +
                  std::to_string(kMp3FrameBufferBytes) + "-byte buffer");
}

// Walks the chunks until both COMM and SSND have been seen, in either order. Each round moves on
// by at least 9 bytes, 8 of header and 1 or more of body, so the walk ends.
bool CMusicHeader::ReadAiff(const std::string& start, std::istream& in,
                            std::uint64_t fileSize)
{
    if (start.size() < kTypeBytes)
        return Refuse("the file is cut short before its FORM header ends");
    // The mixer also takes "FORMFFIA" for the header, without a size.
    std::uint64_t position = kTypeBytes;
    if (start.compare(4, 4, "FFIA") == 0)
        position = 8;
    else if (start.compare(8, 4, "AIFF") != 0)
        return Refuse("not a FORM AIFF file");

    bool formatRead = false;
    bool soundFound = false;
    while (!formatRead || !soundFound) {
        const char* missing = formatRead ? "SSND" : "COMM";
        if (position + kChunkHeaderBytes > fileSize)
            return Refuse(std::string("the file ends before its ") + missing + " chunk");
        const std::string header = ReadAt(in, position, kChunkHeaderBytes);
        const std::string id = header.substr(0, 4);
        const std::uint64_t length = ReadBig(header, 4, 4);
        const std::uint64_t body = position + kChunkHeaderBytes;
        // The mixer ends its walk at an empty chunk.
        if (length == 0)
            return Refuse("the empty chunk \"" + id + "\" comes before the " + missing +
                          " chunk");
        // The file size test above guarantees that body is not past fileSize, so this subtraction
        // cannot wrap below zero.
        if (length > fileSize - body)
            return Refuse(RunsPastTheEnd("chunk \"" + id + "\"", length));
        if (id == "COMM") {
            if (length < kAiffFormatBytes)
                return Refuse("the COMM chunk holds " + std::to_string(length) +
                              " bytes, fewer than 18");
            if (!ReadAiffFormat(ReadAt(in, body, kAiffFormatBytes)))
                return false;
            formatRead = true;
        } else if (id == "SSND") {
            if (length < kAiffSoundBytes)
                return Refuse("the SSND chunk holds " + std::to_string(length) +
                              " bytes, fewer than 8");
            soundFound = true;
        }
        position = body + length;
    }
    return true;
}

// Takes the channels from bytes 0 and 1, the bits from 6 and 7 and the rate from 8 to 17; the
// frame count is not looked at. A rate of 400E AC44 0000 0000 0000 has the exponent 16398 - 16383
// = 15, and the mantissa shifted right by 63 - 15 = 48 leaves 0xAC44, 44100.
bool CMusicHeader::ReadAiffFormat(const std::string& body)
{
    const long long channels = ReadBig(body, 0, 2);
    const long long bits = ReadBig(body, 6, 2);
    // The rate: an 80-bit extended float (sign, 15-bit exponent biased by
    // 16383, 64-bit mantissa with its leading one), read as the mixer reads
    // it: its whole part.
    const std::uint32_t signAndExponent = ReadBig(body, 8, 2);
    const std::uint64_t mantissa =
        (std::uint64_t(ReadBig(body, 10, 4)) << 32) | ReadBig(body, 14, 4);
    const int exponent = static_cast<int>(signAndExponent & 0x7FFF) - 16383;
    if ((signAndExponent & 0x7FFF) == 0x7FFF)
        return Refuse("the sample rate is not a finite number");
    if ((signAndExponent & 0x8000) != 0 && mantissa != 0)
        return Refuse("a negative sample rate");
    // With 32 and up ruled out here and a negative exponent turned into rate 0, the shift below
    // stays between 32 and 63 bits, within what a 64-bit value allows. CheckLayout then refuses
    // the rate 0.
    if (exponent >= 32)
        return Refuse("4294967296 or more samples a second, outside " +
                      std::to_string(kMinimumRate) + " to " + std::to_string(kMaximumRate));
    const long long rate = exponent < 0 ? 0 : static_cast<long long>(mantissa >> (63 - exponent));
    return CheckLayout(channels, rate) && CheckBits(bits);
}

// The window holds the file's bytes from windowStart on. The end of one round stays in front of
// the next block, so a header split between two blocks is still seen whole. After several headers,
// the channels and rate kept are the last one's.
bool CMusicHeader::ReadOggVorbis(std::istream& in, std::uint64_t fileSize)
{
    // The decoder finds the pages itself, past any bytes that are none, and
    // a chained file starts a stream of another layout at each link, so
    // every identification header in the file counts.
    bool found = false;
    std::string window;
    std::uint64_t windowStart = 0;
    while (windowStart + window.size() < fileSize) {
        const std::string block = ReadAt(in, windowStart + window.size(), kScanBlockBytes);
        if (block.empty())
            break;
        window += block;
        std::size_t at = 0;
        while ((at = window.find(kVorbisIdentification, at)) != std::string::npos &&
               at + kVorbisLayoutBytes <= window.size()) {
            found = true;
            if (!ReadVorbisIdentification(window.substr(at, kVorbisLayoutBytes)))
                return false;
            ++at;
        }
        // Keep the bytes a header starting near the end may still need.
        const std::size_t keep = std::min(window.size(), kVorbisLayoutBytes - 1);
        // At most 15 bytes stay, one less than a whole header, so a header already checked cannot
        // be found a second time.
        windowStart += window.size() - keep;
        window.erase(0, window.size() - keep);
    }
    // What remains is at most 15 bytes, so an identification in it has no room for its channels
    // and full rate.
    if (window.find(kVorbisIdentification) != std::string::npos)
        return Refuse("a Vorbis identification header is cut short");
    if (!found)
        return Refuse("no Vorbis identification header");
    return true;
}

bool CMusicHeader::ReadVorbisIdentification(const std::string& header)
{
    return CheckLayout(static_cast<unsigned char>(header[11]), ReadLittle(header, 12, 4));
}

bool CMusicHeader::ReadFlac(std::istream& in, std::uint64_t fileSize)
{
    // The decoder skips ID3v2 tags before the stream: "ID3", version and
    // flags, then the size in four 7-bit bytes.
    std::uint64_t position = 0;
    for (;;) {
        const std::string tag = ReadAt(in, position, kId3HeaderBytes);
        if (!StartsWith(tag, "ID3"))
            break;
        if (tag.size() < kId3HeaderBytes)
            return Refuse("the ID3 tag is cut short");
        std::uint64_t size = 0;
        // Seven bits a byte: 00 00 02 01 gives 2 * 128 + 1 = 257, so with its 10-byte header the
        // tag takes 267 bytes.
        for (int i = 6; i < 10; ++i)
            size = (size << 7) | (static_cast<unsigned char>(tag[i]) & 0x7F);
        position += kId3HeaderBytes + size;
    }
    if (ReadAt(in, position, 4) != "fLaC")
        return Refuse("no \"fLaC\" mark where the FLAC stream begins");
    position += 4;

    for (bool first = true;; first = false) {
        if (position + kFlacBlockHeaderBytes > fileSize)
            return Refuse("the file ends before its last metadata block");
        const std::string header = ReadAt(in, position, kFlacBlockHeaderBytes);
        // The top bit flags the last block and the lower seven give the type: 0x80 is a STREAMINFO
        // block with nothing after it, 0x04 a block of type 4 with more to come.
        const bool last = (static_cast<unsigned char>(header[0]) & 0x80) != 0;
        const int type = static_cast<unsigned char>(header[0]) & 0x7F;
        const std::uint64_t length = ReadBig(header, 1, 3);
        const std::uint64_t body = position + kFlacBlockHeaderBytes;
        if (length > fileSize - body)
            return Refuse(RunsPastTheEnd("metadata block", length));
        if (first && type != kStreamInfoType)
            return Refuse("the first metadata block is not STREAMINFO");
        if (type == kStreamInfoType) {
            if (length < kStreamInfoBytes)
                return Refuse("the STREAMINFO block holds " + std::to_string(length) +
                              " bytes, fewer than 34");
            // 20 bits of rate, 3 of channels less one, from byte 10 on.
            const std::string info = ReadAt(in, body, kStreamInfoBytes);
            // The three bytes hold the rate, the channels and one bit that is not used here: 0A C4
            // 42 gives 0xAC442 >> 4 = 44100 and (0xAC442 >> 1) & 7 = 1, so 2 channels.
            const std::uint32_t packed = ReadBig(info, 10, 3);
            if (!CheckLayout(((packed >> 1) & 0x7) + 1, packed >> 4))
                return false;
        }
        if (last)
            return true;
        position = body + length;
    }
}

}  // namespace velk
