/*
 * Builds the whole WAV image in a string, header first and samples after, then writes it to the
 * file in one go. Numbers are split into bytes by shifting, so the result does not depend on the
 * host's byte order.
 */
#include "support/wav_file.h"

#include <cmath>
#include <cstdint>
#include <fstream>

namespace velk::testing {

namespace {

void PutLittleEndian(std::string& bytes, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

bool WriteWavFile(const std::string& path, int milliseconds, int frequency)
{
    // The product is taken as long long so that it cannot overflow int; 100 ms at 22050 Hz gives
    // 2205 samples and 4410 data bytes.
    const std::uint32_t samples =
        static_cast<std::uint32_t>(static_cast<long long>(frequency) * milliseconds / 1000);
    const std::uint32_t dataSize = samples * 2;
    std::string bytes = "RIFF";
    // 36 counts the header bytes after this field: 4 for WAVE, 24 for the format block and 8 for
    // the data block's header.
    PutLittleEndian(bytes, 36 + dataSize, 4);
    bytes += "WAVEfmt ";
    PutLittleEndian(bytes, 16, 4);                                   // format block size
    PutLittleEndian(bytes, 1, 2);                                    // PCM
    PutLittleEndian(bytes, 1, 2);                                    // mono
    PutLittleEndian(bytes, static_cast<std::uint32_t>(frequency), 4);
    PutLittleEndian(bytes, static_cast<std::uint32_t>(frequency) * 2, 4);  // bytes per second
    PutLittleEndian(bytes, 2, 2);                                    // block align
    PutLittleEndian(bytes, 16, 2);                                   // bits per sample
    bytes += "data";
    PutLittleEndian(bytes, dataSize, 4);
    // Phase advance per sample, in radians, of a 440 Hz tone.
    const double step = 2.0 * 3.14159265358979 * 440.0 / frequency;
    for (std::uint32_t i = 0; i < samples; ++i) {
        const auto sample = static_cast<std::int16_t>(2000.0 * std::sin(step * i));
        PutLittleEndian(bytes, static_cast<std::uint16_t>(sample), 2);
    }
    std::ofstream file(path, std::ios::binary);
    file << bytes;
    return static_cast<bool>(file);
}

}  // namespace velk::testing
