// The audio task's start-up parameters, the settings the device is opened
// with: read by position from the arguments of a "starttask" line, each
// checked against what SDL 1.2 and SDL_mixer can be trusted with, and the
// names of the sample formats they are written with.
#ifndef VELK_PLATFORM_AUDIO_AUDIOSTARTUPPARAMS_H
#define VELK_PLATFORM_AUDIO_AUDIOSTARTUPPARAMS_H

#include <string>

#include <SDL_audio.h>

namespace velk {

class CConsoleArgs;

class CAudioStartupParams
{
public:
    // Reads the parameters by position: frequency, format name, output
    // channels, chunk size, mixing channels. A wrong one is logged as a
    // warning headed by the task's name and keeps its value; numbers are
    // truncated toward zero. Wrong are also a frequency outside
    // kMinFrequency to kMaxFrequency, a format that IsPlayableFormat
    // refuses, a channel count that IsPlayableLayout refuses with the format
    // read before it, and a chunk size outside kMinChunkSize to
    // kMaxChunkSize or one IsQuickToClose refuses with the frequency read
    // before it. Mixing channels outside 0 to kMaxMixingChannels are logged
    // as an error and become 8.
    void Read(const CConsoleArgs& params, const std::string& taskName);

    // Sample format names "U8", "S8", "U16LSB", "S16LSB", "U16MSB", "S16MSB",
    // compared after upper-casing. An unknown name gives AUDIO_S16LSB, an
    // unknown format "".
    static Uint16 NameToFormat(const std::string& name);
    static std::string FormatToName(Uint16 format);
    static bool IsFormatName(const std::string& name);
    // False for the unsigned 16-bit formats: closing a device opened with
    // them crashes inside SDL_mixer 1.2 (its module player) on this platform.
    static bool IsPlayableFormat(Uint16 format);
    // False for more than two output channels in an 8-bit format: SDL 1.2's
    // conversion of any sound to such a device writes outside its buffer.
    static bool IsPlayableLayout(Uint16 format, int channels);

    // Sample rates the device is opened with. A negative rate makes closing
    // the device wait for ever; far above the highest SDL's rate conversion
    // overruns its table. Sounds of rates far from the device's are refused
    // when they load (CSoundHeader::FitsDevice).
    static constexpr int kMinFrequency = 1000;
    static constexpr int kMaxFrequency = 192000;
    // Sample frames per mixing buffer. SDL keeps the size in 16 bits (a
    // negative one wraps to 65535, and 65536 to 0), and closing the device
    // waits for the buffer being played, so a buffer may last at most
    // kMaxChunkMilliseconds at the device's rate (8192 frames at 4000 Hz).
    static constexpr int kMinChunkSize = 1;
    static constexpr int kMaxChunkSize = 65535;
    static constexpr int kMaxChunkMilliseconds = 2048;
    // Whether a buffer of chunkSize frames at frequency lasts at most
    // kMaxChunkMilliseconds.
    static bool IsQuickToClose(int frequency, int chunkSize);
    // SDL_mixer allocates every channel up front (some 70 bytes each) and
    // scans them all for every buffer it mixes and on every pass that asks
    // what plays; counts far beyond this bound from a start-up script take
    // tens of megabytes and milliseconds a pass, and would at last exhaust
    // memory and crash the mixer.
    static constexpr int kMaxMixingChannels = 65536;

    int frequency = 22050;  // Hz
    Uint16 format = AUDIO_S16LSB;
    int outputChannels = 2;  // 1 mono, 2 stereo
    int chunkSize = 1024;    // sample frames
    int mixingChannels = 8;  // effects that can sound at once
};

}  // namespace velk

#endif
