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
//
// MIDI and the module types render at the device's rate, and MP3 holds only
// the rates of its fixed table (8000 to 48000), so they pass unread. No
// SDL; pure byte reading.
#ifndef VELK_PLATFORM_AUDIO_MUSICHEADER_H
#define VELK_PLATFORM_AUDIO_MUSICHEADER_H

#include <cstdint>
#include <iosfwd>
#include <string>

#include "velk/platform/audio/soundheader.h"

namespace velk {

class CMusicHeader : public CSoundHeader
{
public:
    enum class EType { Wave, Aiff, OggVorbis, Flac, Unread };

    // The type the mixer takes a file of that name for, whose first bytes
    // are start (at least 12 where the file has them): by the extension
    // (any case) "WAV" (RIFF or AIFF by the bytes), "OGG", "FLAC", or one of
    // MIDI or MP3, else by the bytes "RIFF", "FORM", "OggS" or "fLaC";
    // Unread for the rest.
    static EType TypeOf(const std::string& fileName, const std::string& start);

    // Checks the file of that name, in positioned anywhere, fileSize bytes
    // long. True when it is vouched for (always for an Unread type); false
    // with the reason in GetProblem().
    bool Read(const std::string& fileName, std::istream& in, std::uint64_t fileSize);

    // Whether the last Read took channels and a rate from the file.
    bool IsSampled() const { return mType != EType::Unread; }

private:
    bool ReadAiff(std::istream& in, std::uint64_t fileSize);
    bool ReadAiffFormat(const std::string& body);
    bool ReadOggVorbis(std::istream& in, std::uint64_t fileSize);
    bool ReadVorbisIdentification(const std::string& header);
    bool ReadFlac(std::istream& in, std::uint64_t fileSize);

    EType mType = EType::Unread;
};

}  // namespace velk

#endif
