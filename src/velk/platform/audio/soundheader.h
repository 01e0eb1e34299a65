// CSoundHeader: what the header checks of sound files share. Each check
// reads the channels and the samples a second a file states and refuses a
// file that SDL 1.2 would mishandle, with the reason. The converter SDL
// builds for a sound keeps its steps in a table of ten; a rate far from the
// device's, no channels or a rate of 0 overrun that table (the program then
// jumps to a garbage address while it plays) or never finish building it.
// No SDL; pure byte reading.
#ifndef VELK_PLATFORM_AUDIO_SOUNDHEADER_H
#define VELK_PLATFORM_AUDIO_SOUNDHEADER_H

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>

namespace velk {

class CSoundHeader
{
public:
    // The rates a sound file may state.
    static constexpr int kMinimumRate = 4000;
    static constexpr int kMaximumRate = 192000;
    // How far a sound's rate may lie from the device's, as a factor either
    // way: SDL builds every conversion within it, with the most format and
    // channel steps, in at most nine steps (some beyond a factor of 56 take
    // ten). Every rate above fits every device of 4000 Hz or more.
    static constexpr int kMaximumRateFactor = 48;

    // As the last check read them; 0 before one.
    int GetChannels() const { return mChannels; }
    long long GetRate() const { return mRate; }
    // Why the last check refused the file, a text for a log line; "" after
    // an accepted file.
    const std::string& GetProblem() const { return mProblem; }

    // Whether the rate read converts safely to a device running at
    // deviceRate samples a second; false with the reason in GetProblem().
    bool FitsDevice(int deviceRate);

    // How many times their size 16-bit samples of that layout grow at most
    // while SDL converts them in place for a device of that layout (8 or
    // 16 bits a sample): SDL first halves them for an 8-bit device, then
    // steps the channels (1 to 2, 2 to 4 or 6, doubling on, or halving),
    // then doubles or halves the rate while that brings it no further from
    // the device's (compared in whole hundreds), and stops there.
    static double ConversionGrowth(int channels, int rate, bool eightBitDevice,
                                   int deviceChannels, int deviceRate);

protected:
    // Forgets what an earlier check read.
    void Clear();
    // Sets the problem; always false.
    bool Refuse(const std::string& problem);
    // Keeps channels and rate, and refuses fewer than 1 or more than 2
    // channels and a rate outside kMinimumRate to kMaximumRate.
    bool CheckLayout(long long channels, long long rate);
    // Takes what another check read and its verdict, which it returns.
    bool TakeResult(const CSoundHeader& check, bool vouched);
    // Refuses other sample sizes than 8 and 16 bits.
    bool CheckBits(long long bits);
    // The text for a chunk or block whose stated length reaches past the
    // end of the file.
    static std::string RunsPastTheEnd(const std::string& name, std::uint64_t length);

    // An unsigned number of count (1 to 4) bytes at position, which must lie
    // within bytes.
    static std::uint32_t ReadLittle(const std::string& bytes, std::uint64_t position, int count);
    static std::uint32_t ReadBig(const std::string& bytes, std::uint64_t position, int count);
    // Up to count bytes of the stream from position on; fewer at its end.
    static std::string ReadAt(std::istream& in, std::uint64_t position, std::size_t count);

private:
    int mChannels = 0;
    long long mRate = 0;
    std::string mProblem;
};

}  // namespace velk

#endif
