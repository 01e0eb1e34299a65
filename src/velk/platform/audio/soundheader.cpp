// The layout checks and byte reading the sound header checks share.
#include "velk/platform/audio/soundheader.h"

#include <algorithm>
#include <istream>

namespace velk {

// Multiplies on either side instead of dividing, so no remainder is lost and the limits themselves
// pass: 192000 on a 4000 Hz device and 4000 on a 192000 Hz one are both exactly 48 times apart.
// The long long keeps the products from overflowing.
bool CSoundHeader::FitsDevice(int deviceRate)
{
    const long long device = deviceRate;
    if (mRate > device * kMaximumRateFactor)
        return Refuse(std::to_string(mRate) + " samples a second, more than " +
                      std::to_string(kMaximumRateFactor) + " times the device's " +
                      std::to_string(deviceRate));
    if (mRate * kMaximumRateFactor < device)
        return Refuse(std::to_string(mRate) + " samples a second, less than 1/" +
                      std::to_string(kMaximumRateFactor) + " of the device's " +
                      std::to_string(deviceRate));
    return true;
}

// Returns the peak of the running size, not the final size, because the conversion works in place;
// it starts at 1 and so is never less. Mono at 22050 Hz to stereo at 44100 Hz doubles twice and
// gives 4; for an 8-bit device the sizes are 0.5, 1 and 2, so 2.
double CSoundHeader::ConversionGrowth(int channels, int rate, bool eightBitDevice,
                                      int deviceChannels, int deviceRate)
{
    double size = 1.0;
    double largest = 1.0;
    const auto step = [&](double factor) {
        size *= factor;
        largest = std::max(largest, size);
    };
    if (eightBitDevice)
        step(0.5);
    if (channels != deviceChannels) {
        // Mono becomes stereo first, so that the steps from 2 channels to 6 or 4 below apply to it
        // too: 1 to 6 grows 2 * 3 = 6 times.
        if (channels == 1 && deviceChannels > 1) {
            step(2);
            channels = 2;
        }
        if (channels == 2 && deviceChannels == 6) {
            step(3);
            channels = 6;
        }
        if (channels == 2 && deviceChannels == 4) {
            step(2);
            channels = 4;
        }
        for (; channels * 2 <= deviceChannels; channels *= 2)
            step(2);
        for (; channels % 2 == 0 && channels / 2 >= deviceChannels; channels /= 2)
            step(0.5);
    }
    if (rate / 100 != deviceRate / 100) {
        const bool up = rate < deviceRate;
        long long low = std::min(rate, deviceRate);
        const long long high = std::max(rate, deviceRate);
        // The low > 0 ends the loop for a rate of 0, which doubling never raises. From 44100 to
        // 48000 no step is taken, as 882 is past 480.
        for (; low > 0 && low * 2 / 100 <= high / 100; low *= 2)
            step(up ? 2 : 0.5);
    }
    return largest;
}

void CSoundHeader::Clear()
{
    mChannels = 0;
    mRate = 0;
    mProblem.clear();
}

bool CSoundHeader::Refuse(const std::string& problem)
{
    mProblem = problem;
    return false;
}

// The values are kept before they are judged, so GetChannels and GetRate also tell what a refused
// file stated.
bool CSoundHeader::CheckLayout(long long channels, long long rate)
{
    mChannels = static_cast<int>(channels);
    mRate = rate;
    if (channels < 1 || channels > 2)
        return Refuse(std::to_string(channels) + " channels, not 1 or 2");
    if (rate < kMinimumRate || rate > kMaximumRate)
        return Refuse(std::to_string(rate) + " samples a second, outside " +
                      std::to_string(kMinimumRate) + " to " + std::to_string(kMaximumRate));
    return true;
}

bool CSoundHeader::TakeResult(const CSoundHeader& check, bool vouched)
{
    mChannels = check.mChannels;
    mRate = check.mRate;
    mProblem = check.mProblem;
    return vouched;
}

bool CSoundHeader::CheckBits(long long bits)
{
    if (bits != 8 && bits != 16)
        return Refuse(std::to_string(bits) + " bits a sample, not 8 or 16");
    return true;
}

std::string CSoundHeader::RunsPastTheEnd(const std::string& name, std::uint64_t length)
{
    return "the " + name + " of " + std::to_string(length) +
           " bytes runs past the end of the file";
}

// Starts at the last byte, the highest: 44 AC 00 00 gives 0xAC44, 44100. The cast keeps bytes of
// 0x80 and up from being sign-extended.
std::uint32_t CSoundHeader::ReadLittle(const std::string& bytes, std::uint64_t position,
                                       int count)
{
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[position + i]);
    return value;
}

std::uint32_t CSoundHeader::ReadBig(const std::string& bytes, std::uint64_t position, int count)
{
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[position + i]);
    return value;
}

std::string CSoundHeader::ReadAt(std::istream& in, std::uint64_t position, std::size_t count)
{
    std::string bytes(count, '\0');
    // A read that hit the end leaves the stream failed, and seekg does nothing on a failed stream,
    // so the flags are cleared first.
    in.clear();
    in.seekg(static_cast<std::streamoff>(position));
    if (!in)
        return "";
    in.read(bytes.data(), static_cast<std::streamsize>(count));
    // A short read is cut to what arrived, so callers can tell the end of the file by the size.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

}  // namespace velk
