// Writes short PCM WAV files for tests that play sounds: mono, 16 bits,
// a quiet sine tone, the same bytes on every run.
#ifndef VELK_TESTS_SUPPORT_WAV_FILE_H
#define VELK_TESTS_SUPPORT_WAV_FILE_H

#include <string>

namespace velk::testing {

// A tone of the given length; false when the file cannot be written.
bool WriteWavFile(const std::string& path, int milliseconds, int frequency = 22050);

}  // namespace velk::testing

#endif
