// The growth CSoundHeader predicts for SDL's in-place conversion, against
// how far SDL's converter really writes into a buffer.
#include "velk/platform/audio/soundheader.h"

#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

// The bytes SDL's converter writes for frameBytes of 16-bit samples of
// that layout: the furthest byte it changed in a buffer filled beyond them.
long long WrittenBytes(int frameBytes, int channels, int rate, Uint16 deviceFormat,
                       int deviceChannels, int deviceRate)
{
    SDL_AudioCVT converter;
    if (SDL_BuildAudioCVT(&converter, AUDIO_S16SYS, static_cast<Uint8>(channels), rate,
                          deviceFormat, static_cast<Uint8>(deviceChannels), deviceRate) < 0)
        return -1;
    if (converter.needed == 0)
        return frameBytes;
    const Uint8 unwritten = 0xA5;
    std::vector<Uint8> buffer(static_cast<std::size_t>(frameBytes) * converter.len_mult * 2,
                              unwritten);
    for (int i = 0; i < frameBytes; ++i)
        buffer[i] = static_cast<Uint8>(i * 7 + 1);
    converter.buf = buffer.data();
    converter.len = frameBytes;
    SDL_ConvertAudio(&converter);
    long long last = static_cast<long long>(buffer.size()) - 1;
    while (last >= 0 && buffer[last] == unwritten)
        --last;
    return last + 1;
}

TEST(SoundHeaderOnSDL, PredictsHowFarTheConverterWritesForEveryMp3Layout)
{
    const int frameBytes = 4608;
    for (const Uint16 format : {AUDIO_S16LSB, AUDIO_U8, AUDIO_S16MSB, AUDIO_U16LSB})
        for (const int deviceChannels : {1, 2, 4, 6})
            // SDL writes before the buffer for 8-bit sound on more than two
            // channels; the audio task never opens such a device.
            for (const int deviceRate : {1000, 4000, 7999, 8000, 11025, 16000, 22050, 22099,
                                         32000, 44100, 48000, 96000, 192000})
                for (const int channels : {1, 2})
                    for (const int rate :
                         {8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000}) {
                        if ((format & 0xFF) == 8 && deviceChannels > 2)
                            continue;
                        SCOPED_TRACE(std::to_string(channels) + "x" + std::to_string(rate) +
                                     " to " + std::to_string(deviceChannels) + "x" +
                                     std::to_string(deviceRate) + " format " +
                                     std::to_string(format));
                        const double growth = velk::CSoundHeader::ConversionGrowth(
                            channels, rate, (format & 0xFF) == 8, deviceChannels, deviceRate);
                        EXPECT_EQ(WrittenBytes(frameBytes, channels, rate, format, deviceChannels,
                                               deviceRate),
                                  static_cast<long long>(frameBytes * growth));
                    }
}

}  // namespace
