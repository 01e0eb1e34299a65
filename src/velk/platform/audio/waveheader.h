// CWaveHeader: vouches for a WAV file before SDL reads it. SDL 1.2's WAV
// reader trusts the header: a rate of 0 or far off, no channels, a format
// chunk shorter than its own record, a chunk longer than the file or the
// ADPCM forms make it overflow its stack, divide by zero, free twice, leak
// or ask for gigabytes. This reader walks the chunks the way the library
// walks them and accepts only the form it reads soundly:
//
//   "RIFF" <size> "WAVE"
//   then "fact" and "LIST" chunks, then "fmt ": 16 bytes or more, PCM
//        (format 1), 1 or 2 channels, 8 or 16 bits, kMinimumRate to
//        kMaximumRate samples a second (CSoundHeader)
//   then any chunks, then "data"
//
// Every chunk (an id, a 32-bit little-endian length, that many bytes, no
// padding: the library's own reading) lies inside the file. No SDL; pure
// byte reading.
#ifndef VELK_PLATFORM_AUDIO_WAVEHEADER_H
#define VELK_PLATFORM_AUDIO_WAVEHEADER_H

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>

#include "velk/platform/audio/soundheader.h"

namespace velk {

class CWaveHeader : public CSoundHeader
{
public:
    // The bytes read from the start of a file for the check, which walks
    // them in memory: far more than the chunks before the sound data of any
    // WAV file take (some dozens of bytes).
    static constexpr std::size_t kLeadingBytes = std::size_t(1) << 20;

    // Checks the start of a file of fileSize bytes: bytes holds the whole
    // file or at least its first bytes up to the header of the "data"
    // chunk (the chunks before it must lie within bytes). True when the file
    // is vouched for; false with the reason in GetProblem().
    bool Read(const std::string& bytes, std::uint64_t fileSize);
    // The same for the file in, positioned anywhere, fileSize bytes long:
    // checks its first kLeadingBytes (all of a shorter file).
    bool Read(std::istream& in, std::uint64_t fileSize);

    // Whether bytes begin as a RIFF file does ("RIFF"), the mark by which
    // the library takes a file for WAV.
    static bool IsRiff(const std::string& bytes);

    int GetBitsPerSample() const { return mBitsPerSample; }

private:
    bool ReadFormat(const std::string& bytes, std::uint64_t position);

    int mBitsPerSample = 0;
};

}  // namespace velk

#endif
