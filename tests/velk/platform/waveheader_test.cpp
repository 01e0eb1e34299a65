// The check of WAV files before SDL reads them: the plain PCM form passes,
// each damage SDL 1.2 mishandles is refused with its reason.
#include "velk/platform/audio/waveheader.h"

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

namespace {

using velk::CWaveHeader;

// Writes the lowest byte first, as WAV files store numbers: 22050 is 0x5622, so four bytes give 22
// 56 00 00. The count must not exceed 4, because shifting a 32-bit value by 32 or more is
// undefined.
std::string Little(std::uint32_t value, int count)
{
    std::string bytes;
    for (int i = 0; i < count; ++i)
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

// The length counts the body alone, not the 8 bytes of id and length. No pad byte follows an odd
// body: after "xyz" the next id starts at once, and the reader is expected to find it there.
std::string Chunk(const std::string& id, const std::string& body)
{
    return id + Little(static_cast<std::uint32_t>(body.size()), 4) + body;
}

// The defaults describe a sound that is accepted, so a case only has to change what it tests. The
// order of the fields matters, since the cases fill them by position.
struct Format
{
    int code = 1;
    int channels = 1;
    std::uint32_t rate = 22050;
    int bits = 16;
};

std::string FormatBody(const Format& format)
{
    // Bytes per sample frame: 2 for the defaults, and so 44100 bytes a second. Four bits on one
    // channel give 0 by whole division. The product with the rate is unsigned and may wrap, as it
    // does for a rate of 2^31.
    const int block = format.channels * format.bits / 8;
    return Little(format.code, 2) + Little(format.channels, 2) + Little(format.rate, 4) +
           Little(format.rate * block, 4) + Little(block, 2) + Little(format.bits, 2);
}

// The extra 4 stands for the "WAVE" mark, which the length includes; "RIFF" and the length itself
// are not counted.
std::string Riff(const std::string& chunks)
{
    return "RIFF" + Little(static_cast<std::uint32_t>(4 + chunks.size()), 4) + "WAVE" + chunks;
}

// With this order the format length lies at byte 16, the data length at byte 40 and the samples
// begin at byte 44. The refusal test overwrites the lengths at these places.
std::string Wave(const Format& format, const std::string& samples = std::string(64, '\x10'))
{
    return Riff(Chunk("fmt ", FormatBody(format)) + Chunk("data", samples));
}

TEST(WaveHeader, VouchesForPlainPcmInTheLibrarysChunkOrder)
{
    struct Case
    {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"mono 16 bits", Wave({})},
        {"stereo 8 bits at the lowest rate", Wave({1, 2, 4000, 8})},
        {"the highest rate", Wave({1, 2, 192000, 16})},
        {"no samples", Wave({}, "")},
        {"a longer format chunk",
         Riff(Chunk("fmt ", FormatBody({}) + "\x16\0") + Chunk("data", "ab"))},
        {"fact and LIST chunks before the format",
         Riff(Chunk("fact", "1234") + Chunk("LIST", "INFO") + Chunk("fmt ", FormatBody({})) +
              Chunk("data", "ab"))},
        {"any chunk between the format and the data",
         Riff(Chunk("fmt ", FormatBody({})) + Chunk("junk", "xyz") + Chunk("data", "ab"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CWaveHeader header;
        EXPECT_TRUE(header.Read(c.bytes, c.bytes.size())) << header.GetProblem();
        // A successful read leaves no reason behind.
        EXPECT_EQ(header.GetProblem(), "");
    }
    CWaveHeader header;
    // Channels, bits and rate all differ from the defaults of Format, so the getters must return
    // what was read from these bytes.
    const std::string stereo = Wave({1, 2, 44100, 8});
    ASSERT_TRUE(header.Read(stereo, stereo.size()));
    EXPECT_EQ(header.GetChannels(), 2);
    EXPECT_EQ(header.GetBitsPerSample(), 8);
    EXPECT_EQ(header.GetRate(), 44100);
}

TEST(WaveHeader, RefusesWhatTheLibraryMishandles)
{
    const std::string good = Wave({});
    // Both lengths are near the top of 32 bits, where adding the start of the body would wrap: 44
    // + 4294967295 gives 43 and would seem to lie inside the file.
    std::string longData = good;
    longData.replace(40, 4, Little(0xFFFFFFFFu, 4));  // the data chunk's length
    std::string longFormat = good;
    longFormat.replace(16, 4, Little(0xFFFFFFF0u, 4));  // the format chunk's length
    struct Case
    {
        const char* name;
        std::string bytes;
        const char* problem;
    };
    // Only one reason is given, so the order of the checks shows: the ADPCM and floating point
    // cases also have a wrong number of bits but are refused for their format. Half of the good
    // file is 54 of 108 bytes, which leaves 10 of the 64 bytes of sound data.
    const Case cases[] = {
        {"nothing", "", "the file is cut short before its RIFF header ends"},
        {"the RIFF mark alone", "RIFF", "the file is cut short before its RIFF header ends"},
        {"no WAVE mark", "RIFF" + Little(4, 4) + "AVI ", "not a RIFF WAVE file"},
        {"another type of sound", "FORM" + Little(4, 4) + "AIFFCOMM", "not a RIFF WAVE file"},
        {"no chunk at all", Riff(""), "the file ends before its format chunk"},
        {"the data before the format", Riff(Chunk("data", "ab") + Chunk("fmt ", FormatBody({}))),
         "the chunk \"data\" comes before the format chunk"},
        {"no data chunk", Riff(Chunk("fmt ", FormatBody({}))),
         "the file ends before its sound data"},
        {"a format chunk shorter than its record", Riff(Chunk("fmt ", FormatBody({}).substr(0, 14))),
         "the format chunk holds 14 bytes, fewer than 16"},
        {"a data chunk longer than the file", longData,
         "the chunk \"data\" of 4294967295 bytes runs past the end of the file"},
        {"a format chunk longer than the file", longFormat,
         "the chunk \"fmt \" of 4294967280 bytes runs past the end of the file"},
        {"cut in half", good.substr(0, good.size() / 2),
         "the chunk \"data\" of 64 bytes runs past the end of the file"},
        {"MS ADPCM", Wave({2, 1, 22050, 4}), "the sound is stored in format 2, not in PCM (format 1)"},
        {"IMA ADPCM", Wave({0x11, 1, 22050, 4}),
         "the sound is stored in format 17, not in PCM (format 1)"},
        {"floating point", Wave({3, 1, 22050, 32}),
         "the sound is stored in format 3, not in PCM (format 1)"},
        {"no channel", Wave({1, 0, 22050, 16}), "0 channels, not 1 or 2"},
        {"256 channels, 0 in the library's byte", Wave({1, 256, 22050, 16}),
         "256 channels, not 1 or 2"},
        {"six channels", Wave({1, 6, 22050, 16}), "6 channels, not 1 or 2"},
        {"24 bits", Wave({1, 1, 22050, 24}), "24 bits a sample, not 8 or 16"},
        {"no bits", Wave({1, 1, 22050, 0}), "0 bits a sample, not 8 or 16"},
        {"a rate of 0", Wave({1, 1, 0, 16}), "0 samples a second, outside 4000 to 192000"},
        {"a rate of 1", Wave({1, 1, 1, 16}), "1 samples a second, outside 4000 to 192000"},
        {"a rate of 11289600", Wave({1, 1, 11289600, 16}),
         "11289600 samples a second, outside 4000 to 192000"},
        {"a rate of 2^31", Wave({1, 1, 0x80000000u, 16}),
         "2147483648 samples a second, outside 4000 to 192000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CWaveHeader header;
        EXPECT_FALSE(header.Read(c.bytes, c.bytes.size()));
        EXPECT_EQ(header.GetProblem(), c.problem);
    }
}

TEST(WaveHeader, ReadsTheChunksFromTheStartOfALargerFile)
{
    // These are the first 44 bytes of a file whose samples are not passed in. The RIFF length
    // covers only the format part, and the read still succeeds, so that length is not held against
    // the file.
    const std::string start = Riff(Chunk("fmt ", FormatBody({}))) + "data" + Little(100000, 4);
    CWaveHeader header;
    EXPECT_TRUE(header.Read(start, start.size() + 100000)) << header.GetProblem();
    // The second argument is the size of the whole file. One byte less than 44 + 100000 and the
    // data chunk runs past its end.
    EXPECT_FALSE(header.Read(start, start.size() + 99999));
    // Chunks before the sound data that lie beyond the bytes given.
    const std::string bigList = Riff(Chunk("LIST", std::string(100, 'x'))).substr(0, 60);
    // The LIST chunk ends at byte 120, inside the file of 1000 bytes but beyond the 60 given. The
    // reason therefore differs from that of a chunk running past the end of the file.
    EXPECT_FALSE(header.Read(bigList, 1000));
    EXPECT_EQ(header.GetProblem(), "the chunks before the sound data take too many bytes");
}

}  // namespace
