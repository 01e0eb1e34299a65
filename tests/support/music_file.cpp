/*
 * Chunks, pages and frames are assembled from the inside out: a payload string is finished first,
 * so that its length or checksum can be taken from it. BigEndian serves AIFF and FLAC,
 * LittleEndian serves Ogg and Vorbis, and LowFirstBits packs the Vorbis setup fields, which do not
 * end on byte boundaries. OggVorbisFile wraps its packets with OggPage, while FlacFile closes its
 * frames with Crc8 and Crc16. Nothing is kept between calls, so equal arguments give equal bytes.
 */
#include "support/music_file.h"

#include <cmath>
#include <vector>

namespace velk::testing {
namespace {

std::string Big(std::uint64_t value, int count)
{
    return BigEndian(value, count);
}

std::string Little(std::uint64_t value, int count)
{
    return LittleEndian(value, count);
}

// Vorbis packs its fields from the lowest bit of each byte up.
class LowFirstBits
{
public:
    // Appends the count lowest bits of value; count is at most 32. Put(1, 1) and then Put(2, 3)
    // leave the byte 0x05: bit 0 comes from the first call, bit 2 from the second.
    void Put(std::uint32_t value, int count)
    {
        for (int i = 0; i < count; ++i) {
            // A zero byte is added whenever the last one is full, so unused bits at the end stay
            // zero.
            if (mUsed % 8 == 0)
                mBytes += '\0';
            if ((value >> i) & 1)
                mBytes.back() = static_cast<char>(mBytes.back() | (1 << (mUsed % 8)));
            ++mUsed;
        }
    }
    const std::string& Bytes() const { return mBytes; }

private:
    std::string mBytes;
    int mUsed = 0;
};

// CRC-32 taken from the highest bit down, from 0 and without a final inversion; the common
// reflected CRC-32 gives other values. The page's own checksum field must be zero during the call.
std::uint32_t OggChecksum(const std::string& page)
{
    std::uint32_t crc = 0;
    for (unsigned char byte : page) {
        crc ^= std::uint32_t(byte) << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}

// One page holding whole packets, each shorter than 255 bytes.
std::string OggPage(const std::vector<std::string>& packets, int flags, std::uint64_t granule,
                    std::uint32_t sequence)
{
    std::string lacing;
    std::string body;
    for (const std::string& packet : packets) {
        // A lacing value below 255 also ends the packet; 255 would mean that it goes on, hence the
        // length limit.
        lacing += static_cast<char>(packet.size());
        body += packet;
    }
    std::string page = "OggS" + std::string(1, '\0') + static_cast<char>(flags) +
                       Little(granule, 8) + Little(0x5EED, 4) + Little(sequence, 4) +
                       Little(0, 4) + static_cast<char>(packets.size()) + lacing + body;
    // The checksum field lies after 4 + 1 + 1 + 8 + 4 + 4 = 22 bytes and is filled last, because
    // the sum covers the whole page with that field zero.
    page.replace(22, 4, Little(OggChecksum(page), 4));
    return page;
}

// The smallest setup a decoder takes: one two-entry codebook, one floor of
// type 1 without partitions, one residue, one mapping, one short mode.
std::string VorbisSetup()
{
    // A decoder finds each field only by the widths before it, so a changed width or order shifts
    // all that follows. The 353 bits fill 45 bytes, 52 with the packet's prefix, which stays
    // within OggPage's limit.
    LowFirstBits bits;
    bits.Put(0, 8);         // one codebook
    bits.Put(0x564342, 24);
    bits.Put(1, 16);        // dimensions
    bits.Put(2, 24);        // entries
    bits.Put(0, 1);         // not ordered
    bits.Put(0, 1);         // not sparse
    // Code lengths are stored less one.
    bits.Put(0, 5);         // lengths 1, 1
    bits.Put(0, 5);
    bits.Put(0, 4);         // no lookup
    bits.Put(0, 6);         // one time value, 0
    bits.Put(0, 16);
    bits.Put(0, 6);         // one floor, type 1
    bits.Put(1, 16);
    bits.Put(0, 5);         // no partitions
    bits.Put(0, 2);         // multiplier 1
    bits.Put(8, 4);         // range bits
    bits.Put(0, 6);         // one residue, type 0
    bits.Put(0, 16);
    bits.Put(0, 24);        // begin, end, grouping, partitions, book
    bits.Put(0, 24);
    bits.Put(0, 24);
    bits.Put(0, 6);
    bits.Put(0, 8);
    bits.Put(0, 3);         // cascade
    bits.Put(0, 1);
    bits.Put(0, 6);         // one mapping, type 0
    bits.Put(0, 16);
    bits.Put(0, 1);         // one submap
    bits.Put(0, 1);         // no coupling
    bits.Put(0, 2);
    bits.Put(0, 8);         // submap: time, floor, residue
    bits.Put(0, 8);
    bits.Put(0, 8);
    bits.Put(0, 6);         // one mode: short blocks, mapping 0
    bits.Put(0, 1);
    bits.Put(0, 16);
    bits.Put(0, 16);
    bits.Put(0, 8);
    bits.Put(1, 1);         // framing
    return "\x05vorbis" + bits.Bytes();
}

// The check of a FLAC frame header, highest bit first and starting at 0.
std::uint8_t Crc8(const std::string& bytes)
{
    std::uint8_t crc = 0;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<std::uint8_t>((crc & 0x80) ? (crc << 1) ^ 0x07 : crc << 1);
    }
    return crc;
}

// The check of a whole FLAC frame; each byte enters at the top of the 16 bits.
std::uint16_t Crc16(const std::string& bytes)
{
    std::uint16_t crc = 0;
    for (unsigned char byte : bytes) {
        crc = static_cast<std::uint16_t>(crc ^ (byte << 8));
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<std::uint16_t>((crc & 0x8000) ? (crc << 1) ^ 0x8005 : crc << 1);
    }
    return crc;
}

}  // namespace

// Bytes of value above count are dropped; count is at most 8, since a wider shift is undefined.
// BigEndian(22050, 2) gives 56 22.
std::string BigEndian(std::uint64_t value, int count)
{
    std::string bytes;
    for (int i = count - 1; i >= 0; --i)
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

// The same limits hold here: LittleEndian(22050, 4) gives 22 56 00 00.
std::string LittleEndian(std::uint64_t value, int count)
{
    std::string bytes;
    for (int i = 0; i < count; ++i)
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

// Two bytes of sign and exponent, then a 64-bit mantissa with its leading one written out. For
// 22050, frexp gives about 0.6729 and 15, so the exponent is 14 + 16383 = 0x400D and the bytes are
// 40 0D AC 44 and six zeros. The value must be finite; ExtendedNotFinite makes the others.
std::string ExtendedFloat(double value)
{
    // Zero has no leading one to normalise, so it is stored as zero bits throughout.
    if (value == 0)
        return std::string(10, '\0');
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(value), &exponent);  // [0.5, 1)
    const std::uint64_t mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    const std::uint32_t sign = value < 0 ? 0x8000 : 0;
    return Big(sign | static_cast<std::uint32_t>(exponent - 1 + 16383), 2) + Big(mantissa, 8);
}

std::string ExtendedNotFinite(bool notANumber)
{
    return Big(0x7FFF, 2) + Big(notANumber ? 0xC000000000000000u : 0x8000000000000000u, 8);
}

std::string AiffFile(const AiffLayout& layout)
{
    const std::string format = Big(layout.channels, 2) + Big(layout.frames, 4) +
                               Big(layout.bits, 2) + layout.rate;
    // Bits are cut down to whole bytes, but to no less than one. With 16 bits and 2 channels a
    // frame takes 4 bytes, so 2205 frames make 8820 bytes of sound.
    const std::size_t frameBytes = layout.channels * (layout.bits / 8 > 0 ? layout.bits / 8 : 1);
    const std::string sound = Big(0, 4) + Big(0, 4) + std::string(layout.frames * frameBytes, '\0');
    const std::string chunks = "AIFF" + std::string("COMM") + Big(format.size(), 4) + format +
                               "SSND" + Big(sound.size(), 4) + sound;
    return "FORM" + Big(chunks.size(), 4) + chunks;
}

std::string OggVorbisFile(int channels, std::uint32_t rate, int packets)
{
    // 0x88 sets both block sizes to 2^8 = 256 samples, which the granule of the audio page relies
    // on.
    const std::string identification = std::string("\x01vorbis", 7) + Little(0, 4) +
                                       static_cast<char>(channels) + Little(rate, 4) +
                                       std::string(12, '\0') + "\x88\x01";
    const std::string comment = std::string("\x03vorbis", 7) + Little(4, 4) + "velk" +
                                Little(0, 4) + "\x01";
    // An audio packet whose floors are all unused: silence.
    std::vector<std::string> audio(packets, std::string(1, '\0'));
    const int bos = 0x02, eos = 0x04;
    // The identification packet must have the first page to itself, and audio must begin on a new
    // page. The first audio block only primes the overlap and each later one yields 128 samples,
    // so 40 packets end at granule 39 * 128 = 4992.
    return OggPage({identification}, bos, 0, 0) + OggPage({comment, VorbisSetup()}, 0, 0, 1) +
           OggPage(audio, eos, std::uint64_t(packets - 1) * 128, 2);
}

std::string FlacFile(int channels, std::uint32_t rate, int frames)
{
    const int blockSize = 256;
    const std::uint64_t total = std::uint64_t(frames) * blockSize;
    // STREAMINFO: block sizes, frame sizes unknown, then rate (20 bits),
    // channels - 1 (3), bits - 1 (5), total samples (36), no MD5.
    const std::uint64_t packed = (std::uint64_t(rate & 0xFFFFF) << 44) |
                                 (std::uint64_t(channels - 1) << 41) | (std::uint64_t(15) << 36) |
                                 total;
    const std::string info = Big(blockSize, 2) + Big(blockSize, 2) + Big(0, 3) + Big(0, 3) +
                             Big(packed, 8) + std::string(16, '\0');
    // 0x80 marks STREAMINFO as the last metadata block, so the frames follow its 34 bytes
    // directly.
    std::string flac = "fLaC" + std::string(1, '\x80') + Big(info.size(), 3) + info;
    // The frame number is stored in a variable-length form whose single byte reaches 127, hence
    // the limit on frames.
    for (int number = 0; number < frames; ++number) {
        // Fixed block size given in 8 bits at the end, the rate from
        // STREAMINFO, independent channels of 16 bits, a frame number.
        std::string frame = std::string("\xFF\xF8\x60", 3) +
                            static_cast<char>(((channels - 1) << 4) | 0x08) +
                            static_cast<char>(number) + static_cast<char>(blockSize - 1);
        // Crc8 covers the six header bytes; Crc16 must come last, as it covers Crc8 and the
        // subframes too. A stereo frame is 6 + 1 + 6 + 2 = 15 bytes.
        frame += static_cast<char>(Crc8(frame));
        for (int channel = 0; channel < channels; ++channel)
            frame += std::string(3, '\0');  // a constant subframe of 0
        frame += Big(Crc16(frame), 2);
        flac += frame;
    }
    return flac;
}

std::string Mp3Frame(const Mp3FrameLayout& layout)
{
    // Kilobits per second, by layer and bitrate index.
    static const int kMpeg1[3][15] = {
        {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
        {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}};
    // For MPEG-2 and 2.5: the first row is layer 1, the second is shared by layers 2 and 3.
    static const int kLowRate[2][15] = {
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}};
    // The lower versions halve or quarter the MPEG-1 rates in the same order: 22050 in version 2
    // matches 44100 / 2, index 0.
    const int divisor = layout.version == 1 ? 1 : layout.version == 2 ? 2 : 4;
    int rateIndex = 0;
    for (const int rate : {44100, 48000, 32000}) {
        if (rate / divisor == layout.rate)
            break;
        ++rateIndex;
    }
    const int bitrate = 1000 * (layout.version == 1 ? kMpeg1[layout.layer - 1][layout.bitrateIndex]
                                                    : kLowRate[layout.layer == 1 ? 0 : 1]
                                                              [layout.bitrateIndex]);
    // A free-format layout must give at least 4 bytes here, since four header bytes are written
    // below.
    int length = layout.freeLength;
    // The divisions truncate because the padding bit stays clear: the default gives 144 * 128000 /
    // 44100 = 417 bytes. Layer 1 counts 4-byte slots, so it truncates before multiplying by 4.
    if (layout.bitrateIndex != 0)
        length = layout.layer == 1 ? 12 * bitrate / layout.rate * 4
                 : layout.layer == 3 && layout.version != 1 ? 72 * bitrate / layout.rate
                                                             : 144 * bitrate / layout.rate;
    const int versionBits = layout.version == 1 ? 3 : layout.version == 2 ? 2 : 0;
    std::string frame(static_cast<std::size_t>(length), '\0');
    frame[0] = '\xFF';
    // Version 1 and layer 3 add 0x18 and 0x02 to 0xE1, giving 0xFB; the lowest bit says that no
    // checksum follows.
    frame[1] = static_cast<char>(0xE1 | (versionBits << 3) | ((4 - layout.layer) << 1));
    frame[2] = static_cast<char>((layout.bitrateIndex << 4) | (rateIndex << 2));
    frame[3] = static_cast<char>(layout.mono ? 0xC0 : 0x00);
    return frame;
}

std::string Mp3File(const Mp3FrameLayout& layout, int frames)
{
    std::string file;
    for (int i = 0; i < frames; ++i)
        file += Mp3Frame(layout);
    return file;
}

// The size leaves out the 10-byte header and uses 7 bits of each byte: 200 becomes 00 00 01 48.
// Bits above the 28th are dropped.
std::string Id3Tag(const std::string& body)
{
    const std::uint32_t size = static_cast<std::uint32_t>(body.size());
    std::string tag = std::string("ID3\x03\0\0", 6);
    for (int shift = 21; shift >= 0; shift -= 7)
        tag += static_cast<char>((size >> shift) & 0x7F);
    return tag + body;
}

}  // namespace velk::testing
