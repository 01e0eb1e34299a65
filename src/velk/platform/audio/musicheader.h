// CMusicHeader: vouches for a music file before SDL_mixer 1.2 loads it.
// The mixer takes a file's type from its name's extension, else from its
// first bytes, and converts the sampled types to the device while it plays,
// with the rate and channels the file states: a far-off rate, no channels
// or a rate that is not a number crash the program in the audio thread (see
// CSoundHeader). So the header of each sampled type is read where the
// mixer's decoder reads it:
//
//   WAV          "RIFF": CWaveHeader's check
//   AIFF         "FORM" <size> "AIFF", then chunks (id, 32-bit big-endian
//                length, that many bytes, no padding: the mixer's own
//                reading) up to both a "COMM" chunk of 18 bytes or more
//                (channels, frames, 8 or 16 bits, an 80-bit rate) and an
//                "SSND" chunk, every one inside the file
//   Ogg Vorbis   every Vorbis identification header in the file (the first
//                one and those of chained streams), channels and rate
//   FLAC         "fLaC" (after any ID3v2 tags), then metadata blocks up to
//                the last: the first a STREAMINFO block, and every
//                STREAMINFO block's channels and rate; every block inside
//                the file
//   MP3          the layout of every frame the decoder may decode
//                (CMp3Frames), weighed against the open device by
//                FitsFrameBuffer
//
// MIDI and the module types render at the device's rate, so they pass
// unread. No SDL; pure byte reading.
#ifndef VELK_PLATFORM_AUDIO_MUSICHEADER_H
#define VELK_PLATFORM_AUDIO_MUSICHEADER_H

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "velk/platform/audio/mp3frames.h"
#include "velk/platform/audio/soundheader.h"

namespace velk {

class CMusicHeader : public CSoundHeader
{
public:
    enum class EType { Wave, Aiff, OggVorbis, Flac, Mp3, Unread };

    // SDL_mixer's MP3 decoder synthesises and converts each frame in a
    // buffer of this many bytes.
    static constexpr int kMp3FrameBufferBytes = 8192;

    // The type the mixer takes a file of that name for, whose first bytes
    // are start (at least 12 where the file has them): by the extension
    // (any case) "WAV" (RIFF or AIFF by the bytes), "OGG", "FLAC", MIDI or
    // MP3, else by the bytes "RIFF", "FORM", "OggS", "fLaC", or "ID3" or
    // 0xFF and 0xF0 or more for MP3; Unread for the rest.
    static EType TypeOf(const std::string& fileName, const std::string& start);

    // Checks the file of that name, in positioned anywhere, fileSize bytes
    // long. True when it is vouched for (always for an Unread type); false
    // with the reason in GetProblem().
    bool Read(const std::string& fileName, std::istream& in, std::uint64_t fileSize);

    // Whether the type the last Read found states channels and a rate in
    // the file: sampled music other than MP3.
    bool IsSampled() const { return mType != EType::Unread && mType != EType::Mp3; }

    // Whether every frame of the MP3 file the last Read vouched for fits
    // the decoder's frame buffer on its way to a device of that layout (8
    // or 16 bits a sample): the decoder builds its converter once, from the
    // first frame it decodes, so the largest frame with the largest growth
    // of any layout must fit; false with the reason in GetProblem(). True
    // for the other types.
    bool FitsFrameBuffer(bool eightBitDevice, int deviceChannels, int deviceRate);

private:
    // start: the first 12 bytes Read took for the type (fewer in a shorter
    // file).
    bool ReadAiff(const std::string& start, std::istream& in, std::uint64_t fileSize);
    bool ReadAiffFormat(const std::string& body);
    bool ReadOggVorbis(std::istream& in, std::uint64_t fileSize);
    bool ReadVorbisIdentification(const std::string& header);
    bool ReadFlac(std::istream& in, std::uint64_t fileSize);

    EType mType = EType::Unread;
    std::vector<CMp3Layout> mMp3Layouts;
};

}  // namespace velk

#endif
