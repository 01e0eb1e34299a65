// Builds small music files of the sampled types SDL_mixer plays, silent and
// the same bytes on every run, with any layout their headers can state (for
// tests that feed the loader damaged headers): AIFF, Ogg Vorbis (a complete
// stream of identification, comment and setup headers and silent audio
// packets), FLAC (STREAMINFO and constant frames) and MP3 (frames of
// silence).
#ifndef VELK_TESTS_SUPPORT_MUSIC_FILE_H
#define VELK_TESTS_SUPPORT_MUSIC_FILE_H

#include <cstdint>
#include <string>

namespace velk::testing {

// The count lowest bytes of value, most significant first or last.
std::string BigEndian(std::uint64_t value, int count);
std::string LittleEndian(std::uint64_t value, int count);

// The 80-bit extended float of an AIFF rate.
std::string ExtendedFloat(double value);
// The extended float with the exponent all ones: infinite or not a number.
std::string ExtendedNotFinite(bool notANumber);

struct AiffLayout
{
    int channels = 2;
    std::string rate = ExtendedFloat(22050);  // 10 bytes
    int bits = 16;
    std::uint32_t frames = 2205;
};

// "FORM" <size> "AIFF", a "COMM" chunk and an "SSND" chunk of silence.
std::string AiffFile(const AiffLayout& layout = {});

// An Ogg Vorbis stream of that layout whose audio packets decode to about
// packets * 128 silent frames (packets: 2 to 255, all on one page).
std::string OggVorbisFile(int channels = 2, std::uint32_t rate = 22050, int packets = 40);

// A FLAC stream with 16 bits a sample and frames of 256 silent samples;
// rate takes 20 bits, channels 1 to 8, frames at most 127.
std::string FlacFile(int channels = 2, std::uint32_t rate = 22050, int frames = 10);

// One MP3 frame: a header without checksum and zeros to the frame's length,
// which every layer decodes as silence.
struct Mp3FrameLayout
{
    int version = 1;  // 1, 2 or 25 (MPEG-2.5)
    int layer = 3;
    int rate = 44100;  // one of the version's three
    bool mono = false;
    int bitrateIndex = 9;  // 1 to 14; 0 for free format
    int freeLength = 0;    // the bytes of a free-format frame
};
std::string Mp3Frame(const Mp3FrameLayout& layout = {});

// That many frames of one layout.
std::string Mp3File(const Mp3FrameLayout& layout = {}, int frames = 40);

// An ID3v2 tag holding body.
std::string Id3Tag(const std::string& body);

}  // namespace velk::testing

#endif
