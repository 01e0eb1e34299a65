// The check of music files before SDL_mixer loads them: the type is told as
// the mixer tells it, the sampled types' headers are read where the mixer's
// decoders read them, and each layout SDL's converter mishandles is refused
// with its reason.
#include "velk/platform/audio/musicheader.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "support/music_file.h"

namespace {

using velk::CMusicHeader;
using velk::testing::AiffFile;
using velk::testing::AiffLayout;
using velk::testing::ExtendedFloat;
using velk::testing::ExtendedNotFinite;
using velk::testing::FlacFile;
using velk::testing::Mp3File;
using velk::testing::Mp3Frame;
using velk::testing::Mp3FrameLayout;
using velk::testing::OggVorbisFile;
using Type = CMusicHeader::EType;

std::string Big(std::uint32_t value, int count)
{
    return velk::testing::BigEndian(value, count);
}

AiffLayout Aiff(int channels, const std::string& rate, int bits = 16)
{
    AiffLayout layout;
    layout.channels = channels;
    layout.rate = rate;
    layout.bits = bits;
    layout.frames = 8;
    return layout;
}

// Mono and 16-bit. AIFF keeps its rate as an 80-bit extended float, so fractions, negative values
// and rates such as 1e30 can be put in the file.
std::string AiffAt(double rate)
{
    return AiffFile(Aiff(1, ExtendedFloat(rate)));
}

// The AIFF file with chunks put before its COMM chunk.
std::string AiffWithLeadingChunks(const std::string& chunks)
{
    // The first 12 bytes, "FORM", the length and "AIFF", are dropped and written anew, since the
    // FORM length has to count the added chunks.
    const std::string file = AiffAt(22050);
    const std::string body = "AIFF" + chunks + file.substr(12);
    return "FORM" + Big(static_cast<std::uint32_t>(body.size()), 4) + body;
}

// A mono 16-bit PCM file with two silent samples, so a block is 2 bytes and the byte rate is rate
// * 2. The RIFF length counts what follows it: 4 for "WAVE", 24 for the format chunk and 12 for
// the data chunk, 40 in all.
std::string WaveFile(std::uint32_t rate)
{
    const auto little = velk::testing::LittleEndian;
    const std::string format = little(1, 2) + little(1, 2) + little(rate, 4) +
                               little(rate * 2, 4) + little(2, 2) + little(16, 2);
    const std::string body = "WAVE" + std::string("fmt ") + little(16, 4) + format + "data" +
                             little(4, 4) + std::string(4, '\0');
    return "RIFF" + little(static_cast<std::uint32_t>(body.size()), 4) + body;
}

struct Checked
{
    bool vouched;
    std::string problem;
};

// The caller passes the header in, so it can still ask it for channels and rate afterwards.
Checked Check(const std::string& name, const std::string& bytes, CMusicHeader& header)
{
    std::istringstream in(bytes);
    const bool vouched = header.Read(name, in, bytes.size());
    return {vouched, header.GetProblem()};
}

TEST(MusicHeader, TellsTheTypeByTheExtensionThenByTheFirstBytes)
{
    const std::string riff = WaveFile(22050);
    const std::string form = AiffAt(22050);
    const std::string ogg = OggVorbisFile();
    const std::string flac = FlacFile();
    const std::string midi = "MThd" + Big(6, 4) + Big(0, 2) + Big(1, 2) + Big(96, 2);
    struct Case
    {
        const char* name;
        std::string start;
        Type type;
    };
    // Case does not matter in an extension. Names such as "song.mp3" settle the type whatever the
    // bytes say, while a .wav name still leaves the bytes to tell RIFF from FORM and is Unread
    // when they are Ogg. Without an extension the bytes decide: 0xFF 0xF2 is an MPEG-2 layer III
    // header and is taken, but 0xFF 0xE3, the MPEG-2.5 form, is not. The dot in "a.ogg/song"
    // belongs to the directory and names no type.
    const Case cases[] = {
        {"song.wav", riff, Type::Wave},       {"song", riff, Type::Wave},
        {"song.WaV", form, Type::Aiff},       {"song.aif", form, Type::Aiff},
        {"song", form, Type::Aiff},           {"song.wav", ogg, Type::Unread},
        {"song", ogg, Type::OggVorbis},       {"song.OGG", midi, Type::OggVorbis},
        {"song", flac, Type::Flac},           {"song.flac", "junk before", Type::Flac},
        {"song.mid", form, Type::Unread},     {"song.mp3", flac, Type::Mp3},
        {"song.kar", riff, Type::Unread},     {"song.mpeg", ogg, Type::Mp3},
        {"song.MAD", midi, Type::Mp3},        {"song", "ID3\x04 and a tag", Type::Mp3},
        {"song", "\xFF\xFB\x90\x00", Type::Mp3}, {"song", "\xFF\xF2\x90\x00", Type::Mp3},
        {"song", "\xFF\xE3\x90\x00", Type::Unread},
        {"song", midi, Type::Unread},         {"song.mod", "M.K. or so....", Type::Unread},
        {"a.ogg/song", form, Type::Aiff},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + (" " + c.start.substr(0, 4)));
        // Twelve bytes are enough to reach the form type at bytes 8 to 11, "WAVE" or "AIFF".
        EXPECT_EQ(CMusicHeader::TypeOf(c.name, c.start.substr(0, 12)), c.type);
    }
}

TEST(MusicHeader, VouchesForTheLayoutsTheConverterTakes)
{
    const std::string ogg = OggVorbisFile(2, 44100);
    // The tag stores its size with 7 bits a byte: 00 00 01 00 means 1 * 128, which matches the 128
    // filler bytes. The lengths given to std::string keep the zero bytes, at which a plain literal
    // would end.
    std::string id3 = "ID3" + std::string("\x04\0\0", 3) + std::string("\0\0\x01\x00", 4) +
                      std::string(128, 'x');
    std::string flacWithComment = FlacFile(2, 48000);
    flacWithComment[4] = '\0';  // STREAMINFO no longer the last block
    // The first STREAMINFO ends at 42: 4 bytes of mark, 4 of block header and 34 of data. The
    // inserted block has the last-block bit 0x80 over type 4, a comment, and a length of 2 for
    // "ab".
    flacWithComment.insert(42, std::string("\x84\0\0\x02", 4) + "ab");
    struct Case
    {
        const char* name;
        std::string file;
        int channels;
        long long rate;
    };
    // Both edges of the rate range, 4000 and 192000, are taken, and a fraction is cut off. The
    // 3-byte "NAME" chunk has no pad byte, so the next chunk starts right behind "abc". Bytes
    // before the first Ogg page are passed over, and for chained streams the header reports the
    // last link, here mono at 8000 Hz. The .mid and .xm files are vouched for with 0 channels and
    // rate 0.
    const Case cases[] = {
        {"song.aif", AiffFile(Aiff(1, ExtendedFloat(4000), 8)), 1, 4000},
        {"song.aif", AiffFile(Aiff(2, ExtendedFloat(192000))), 2, 192000},
        {"song.aif", AiffFile(Aiff(2, ExtendedFloat(22050.75))), 2, 22050},
        {"song.aif", AiffWithLeadingChunks("NAME" + Big(3, 4) + "abc"), 1, 22050},
        {"song.ogg", ogg, 2, 44100},
        {"song.ogg", "not a page" + ogg, 2, 44100},
        {"chained.ogg", ogg + OggVorbisFile(1, 8000), 1, 8000},
        {"song.flac", FlacFile(1, 4000), 1, 4000},
        {"song.flac", id3 + FlacFile(2, 96000), 2, 96000},
        {"song.flac", flacWithComment, 2, 48000},
        {"song.wav", WaveFile(11025), 1, 11025},
        {"song.mid", "MThd and whatever follows", 0, 0},
        {"song.xm", std::string(64, '\0'), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + (" " + c.file.substr(0, 4)));
        CMusicHeader header;
        const Checked checked = Check(c.name, c.file, header);
        EXPECT_TRUE(checked.vouched) << checked.problem;
        EXPECT_EQ(checked.problem, "");
        // Rate 0 stands in the table only for types whose headers are not read, so it doubles as
        // the expected IsSampled answer.
        EXPECT_EQ(header.IsSampled(), c.rate != 0);
        EXPECT_EQ(header.GetChannels(), c.channels);
        EXPECT_EQ(header.GetRate(), c.rate);
    }
}

TEST(MusicHeader, RefusesWhatTheConverterOrTheDecodersMishandle)
{
    const std::string outside = " samples a second, outside 4000 to 192000";
    const std::string aiff = AiffAt(22050);
    std::string shortFormat = aiff;
    // The "COMM" id is at bytes 12 to 15 and its length at 16. A length of 16 leaves room for only
    // 8 of the rate's 10 bytes.
    shortFormat.replace(16, 4, Big(16, 4));  // the COMM chunk's length
    std::string emptyChunk = AiffWithLeadingChunks("NAME" + Big(0, 4));
    std::string flacCut = FlacFile();
    flacCut[4] = '\0';  // another block would follow STREAMINFO
    std::string flacComment = FlacFile();
    flacComment[4] = '\x04';  // a comment block first
    std::string flacShortInfo = FlacFile();
    // The block's 24-bit length sits at bytes 5 to 7, behind the type byte. STREAMINFO needs 34
    // bytes, so 20 is too short; 0xFFFFFF, used next, is the most the field can hold, 16777215.
    flacShortInfo.replace(5, 3, Big(20, 3));
    std::string flacLongInfo = FlacFile();
    flacLongInfo.replace(5, 3, Big(0xFFFFFF, 3));
    std::string secondInfo = FlacFile();
    // Clearing the last-block bit sends the reader on to byte 42, where a second STREAMINFO from a
    // 20 Hz file goes in, 4 bytes of header and 34 of data. The first block alone would pass, so
    // the refusal shows that later ones count too.
    secondInfo[4] = '\0';
    const std::string badInfo = FlacFile(2, 20).substr(4, 38);
    secondInfo.insert(42, badInfo);
    struct Case
    {
        const char* name;
        const char* fileName;  // the extension names the type where the bytes do not
        std::string file;
        std::string problem;
    };
    // Rates are cut, not rounded: 3999.9 is reported as 3999 and refused, though rounding would
    // bring it to the allowed 4000. 4e9 is printed in full although it exceeds a signed 32-bit
    // number, while 1e30 becomes "4294967296 or more", 2 to the power 32. The AIFF cut at 38 bytes
    // ends exactly behind COMM, 12 + 8 + 18, so SSND is what it lacks.
    const Case cases[] = {
        {"1 Hz AIFF", "song.aif", AiffAt(1), "1" + outside},
        {"20 Hz AIFF", "song.aif", AiffAt(20), "20" + outside},
        {"43 Hz AIFF", "song.aif", AiffAt(43), "43" + outside},
        {"3999.9 Hz AIFF", "song.aif", AiffAt(3999.9), "3999" + outside},
        {"0 Hz AIFF", "song.aif", AiffAt(0), "0" + outside},
        {"11289600 Hz AIFF", "song.aif", AiffAt(11289600), "11289600" + outside},
        {"4e9 Hz AIFF", "song.aif", AiffAt(4e9), "4000000000" + outside},
        {"1e30 Hz AIFF", "song.aif", AiffAt(1e30), "4294967296 or more" + outside},
        {"a negative AIFF rate", "song.aif", AiffAt(-22050), "a negative sample rate"},
        {"an AIFF rate not a number", "song.aif", AiffFile(Aiff(1, ExtendedNotFinite(true))),
         "the sample rate is not a finite number"},
        {"an infinite AIFF rate", "song.aif", AiffFile(Aiff(1, ExtendedNotFinite(false))),
         "the sample rate is not a finite number"},
        {"AIFF without channels", "song.aif", AiffFile(Aiff(0, ExtendedFloat(22050))),
         "0 channels, not 1 or 2"},
        {"AIFF with 256 channels, 0 in the mixer's byte", "song.aif",
         AiffFile(Aiff(256, ExtendedFloat(22050))), "256 channels, not 1 or 2"},
        {"AIFF with 24 bits", "song.aif", AiffFile(Aiff(1, ExtendedFloat(22050), 24)),
         "24 bits a sample, not 8 or 16"},
        {"AIFF cut before its header ends", "song.aif", aiff.substr(0, 10),
         "the file is cut short before its FORM header ends"},
        {"AIFF cut in half", "song.aif", aiff.substr(0, aiff.size() / 2),
         "the chunk \"COMM\" of 18 bytes runs past the end of the file"},
        {"AIFF without SSND", "song.aif", aiff.substr(0, 38),
         "the file ends before its SSND chunk"},
        {"AIFF without chunks", "song.aif", aiff.substr(0, 12),
         "the file ends before its COMM chunk"},
        {"AIFF with a short COMM chunk", "song.aif", shortFormat,
         "the COMM chunk holds 16 bytes, fewer than 18"},
        {"AIFF with an empty chunk first", "song.aif", emptyChunk,
         "the empty chunk \"NAME\" comes before the COMM chunk"},
        {"AIFC", "song.aif", "FORM" + Big(4, 4) + "AIFC", "not a FORM AIFF file"},
        {"1 Hz Ogg Vorbis", "song.ogg", OggVorbisFile(2, 1), "1" + outside},
        {"20 Hz Ogg Vorbis", "song.ogg", OggVorbisFile(2, 20), "20" + outside},
        {"11289600 Hz Ogg Vorbis", "song.ogg", OggVorbisFile(2, 11289600), "11289600" + outside},
        {"4294967295 Hz Ogg Vorbis", "song.ogg", OggVorbisFile(1, 0xFFFFFFFFu),
         "4294967295" + outside},
        {"Ogg Vorbis with 6 channels", "song.ogg", OggVorbisFile(6, 22050),
         "6 channels, not 1 or 2"},
        {"Ogg Vorbis without channels", "song.ogg", OggVorbisFile(0, 22050),
         "0 channels, not 1 or 2"},
        {"a chained Ogg Vorbis link at 20 Hz", "song.ogg", OggVorbisFile() + OggVorbisFile(2, 20),
         "20" + outside},
        {"Ogg without Vorbis", "song.ogg", "OggS" + std::string(60, '\0'),
         "no Vorbis identification header"},
        {"Ogg Vorbis cut in its identification header", "song.ogg", OggVorbisFile().substr(0, 40),
         "a Vorbis identification header is cut short"},
        {"1 Hz FLAC", "song.flac", FlacFile(2, 1), "1" + outside},
        {"20 Hz FLAC", "song.flac", FlacFile(2, 20), "20" + outside},
        {"1048575 Hz FLAC", "song.flac", FlacFile(2, 0xFFFFF), "1048575" + outside},
        {"FLAC with 3 channels", "song.flac", FlacFile(3, 22050), "3 channels, not 1 or 2"},
        {"a second STREAMINFO at 20 Hz", "song.flac", secondInfo, "20" + outside},
        {"FLAC without its mark", "song.flac", "junk" + FlacFile(),
         "no \"fLaC\" mark where the FLAC stream begins"},
        {"FLAC cut before its last block", "song.flac", flacCut.substr(0, 42),
         "the file ends before its last metadata block"},
        {"FLAC with a comment first", "song.flac", flacComment,
         "the first metadata block is not STREAMINFO"},
        {"FLAC with a short STREAMINFO", "song.flac", flacShortInfo,
         "the STREAMINFO block holds 20 bytes, fewer than 34"},
        {"FLAC with a block longer than the file", "song.flac", flacLongInfo,
         "the metadata block of 16777215 bytes runs past the end of the file"},
        {"FLAC with a cut ID3 tag", "song.flac", "ID3\x04", "the ID3 tag is cut short"},
        {"WAV at 1 Hz", "song.wav", WaveFile(1), "1" + outside},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMusicHeader header;
        const Checked checked = Check(c.fileName, c.file, header);
        EXPECT_FALSE(checked.vouched);
        EXPECT_EQ(checked.problem, c.problem);
    }
}

// The first stream's rate passes and only the second, behind the filler, has 20 Hz. A scan that
// stopped early, or missed a page mark split between two blocks, would vouch for the file.
TEST(MusicHeader, ReadsEveryOggPageOfALargeFile)
{
    // Vorbis headers near and across the scan's block boundaries.
    for (std::size_t padding : {65536 - 20, 65536 - 8, 65536 + 3, 200000}) {
        SCOPED_TRACE(padding);
        const std::string file = OggVorbisFile() + std::string(padding, 'x') +
                                 OggVorbisFile(2, 20);
        CMusicHeader header;
        EXPECT_EQ(Check("long.ogg", file, header).problem, "20 samples a second, outside 4000 to "
                                                           "192000");
    }
}

// A frame of MPEG version 1, 2 or 25 (2.5) and that layer, rate and mode.
Mp3FrameLayout Mp3Layout(int version, int layer, int rate, bool mono)
{
    Mp3FrameLayout layout;
    layout.version = version;
    layout.layer = layer;
    layout.rate = rate;
    layout.mono = mono;
    return layout;
}

std::string Mp3(int version, int layer, int rate, bool mono, int frames = 20)
{
    return Mp3File(Mp3Layout(version, layer, rate, mono), frames);
}

// frameBytes is the largest decoded frame and growth the factor by which conversion to the
// device's format enlarges it. Both 2304 * 4 and 4608 * 2 make 9216, which is over 8192.
std::string Overrun(int frameBytes, const char* growth)
{
    return "MP3 frames of " + std::to_string(frameBytes) + " bytes, grown " + growth +
           " times, overrun SDL_mixer's 8192-byte buffer";
}

// The largest frame and the largest growth are combined even when they come from different frames:
// stereo gives 4608 bytes, a low mono frame gives the factor 4, and the file is refused for 4608
// grown 4 times. Frames count in an ID3 tag, behind stray bytes or cut off at the end, but not
// inside another frame's data.
TEST(MusicHeader, WeighsEveryMp3FrameTheDecoderMayTakeAgainstTheDevice)
{
    const std::string stereo = Mp3(1, 3, 44100, false, 40);  // 418 bytes a frame
    const std::string lowMono = Mp3Frame(Mp3Layout(25, 2, 8000, true));  // 2304 bytes, x4
    // A header where the decoder never looks: inside a frame's data, past
    // the start of the file.
    std::string hidden = stereo;
    // Frame 30, counted from 0, starts at 30 * 418 = 12540, so this header lands at 12640, which a
    // decoder stepping from frame to frame passes over.
    hidden.replace(30 * 418 + 100, 4, lowMono.substr(0, 4));
    Mp3FrameLayout free = Mp3Layout(1, 3, 44100, false);
    // Index 0 means free format: the header no longer tells the frame's length, so freeLength sets
    // it here. Twenty such frames take 20 * 418 = 8360 bytes, the offset the cut-off case reports.
    free.bitrateIndex = 0;
    free.freeLength = 418;
    Mp3FrameLayout freeLowMono = Mp3Layout(25, 2, 8000, true);
    freeLowMono.bitrateIndex = 0;
    freeLowMono.freeLength = 1152;
    std::ifstream found(VELK_TEST_DATA_DIR "/sound/fuzzed_id3_mp3", std::ios::binary);
    const std::string fuzzed{std::istreambuf_iterator<char>(found), {}};
    // A file that cannot be opened gives an empty string, so the test stops here instead of
    // running that case on no data.
    ASSERT_FALSE(fuzzed.empty());
    struct Device
    {
        bool eightBit;
        int channels;
        int rate;
    };
    const Device usual{false, 2, 22050};
    struct Case
    {
        const char* name;
        std::string file;
        Device device;
        std::string problem;  // "" for a file that fits
    };
    // Decoded samples take 2 bytes, so a layer II frame of 1152 samples is 2304 bytes in mono and
    // 4608 in stereo. Mono 8000 Hz on the usual device doubles for the second channel and once for
    // the rate, 22050 / 8000 being 2.76, so 2304 * 4 = 9216 is refused; 8-bit output halves that
    // to 4608, which fits. MPEG-2.5 layer III has 576 samples a frame, hence 1152 * 4 = 4608,
    // which fits too.
    const Case cases[] = {
        {"stereo 44100 Hz layer III", stereo, usual, ""},
        {"stereo 48000 Hz layer II", Mp3(1, 2, 48000, false), usual, ""},
        {"stereo 32000 Hz layer I", Mp3(1, 1, 32000, false), usual, ""},
        {"stereo 22050 Hz MPEG-2 layer III", Mp3(2, 3, 22050, false), usual, ""},
        {"stereo 16000 Hz MPEG-2 layer II", Mp3(2, 2, 16000, false), usual, ""},
        {"mono 44100 Hz layer III", Mp3(1, 3, 44100, true), usual, ""},
        {"mono 8000 Hz MPEG-2.5 layer III", Mp3(25, 3, 8000, true), usual, ""},
        {"mono 8000 Hz MPEG-2.5 layer II", Mp3(25, 2, 8000, true), usual, Overrun(2304, "4")},
        {"the same on an 8-bit device", Mp3(25, 2, 8000, true), {true, 2, 22050}, ""},
        {"stereo 11025 Hz MPEG-2.5 layer II", Mp3(25, 2, 11025, false), usual,
         Overrun(4608, "2")},
        {"stereo 44100 Hz on a 96000 Hz device", stereo, {false, 2, 96000}, Overrun(4608, "2")},
        {"stereo 44100 Hz on four channels", stereo, {false, 4, 44100}, Overrun(4608, "2")},
        {"stereo 44100 Hz on six channels", stereo, {false, 6, 22050}, Overrun(4608, "3")},
        {"mono 22050 Hz, then stereo", Mp3(2, 2, 22050, true, 2) + Mp3(2, 2, 22050, false),
         usual, Overrun(4608, "2")},
        {"stereo 44100 Hz, then mono", stereo + Mp3(1, 3, 44100, true), usual,
         Overrun(4608, "2")},
        {"a low mono frame in the tag", velk::testing::Id3Tag(lowMono + lowMono) + stereo, usual,
         Overrun(4608, "4")},
        {"a low mono frame after bytes that are none", stereo + std::string(16, '\0') + lowMono +
                                                           std::string(16, '\0') + stereo,
         usual, Overrun(4608, "4")},
        {"a low stereo frame cut off at the end", stereo +
                                                      Mp3Frame(Mp3Layout(25, 2, 8000, false))
                                                          .substr(0, 100),
         usual, Overrun(4608, "2")},
        {"a low mono header inside a frame", hidden, usual, ""},
        {"free-format stereo 44100 Hz", Mp3File(free, 20), usual, ""},
        {"free-format mono 8000 Hz MPEG-2.5 layer II", Mp3File(freeLowMono, 20), usual,
         Overrun(2304, "4")},
        {"a free-format frame cut off at the end", Mp3File(free, 20) + Mp3Frame(free).substr(0, 9),
         usual, "the free-format MP3 frame at byte 8360 runs past the end of the file"},
        {"the file the fuzzer found", fuzzed, usual,
         "the free-format MP3 frame at byte 102 runs past the end of the file"},
        {"a tag and no frame", velk::testing::Id3Tag(std::string(300, 'x')), usual, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMusicHeader header;
        std::istringstream in(c.file);
        // FitsFrameBuffer is asked only when Read has accepted the file, so the problem compared
        // below may come from either step. The device is a separate argument, since the same file
        // can fit one device and overrun another.
        const bool vouched = header.Read("song.mp3", in, c.file.size()) &&
                             header.FitsFrameBuffer(c.device.eightBit, c.device.channels,
                                                    c.device.rate);
        EXPECT_EQ(vouched, c.problem.empty());
        EXPECT_EQ(header.GetProblem(), c.problem);
        EXPECT_FALSE(header.IsSampled());
    }
}

}  // namespace
