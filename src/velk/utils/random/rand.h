// The engine's stand-in for the C library's rand/srand: a small seedable
// linear congruential generator with the range every caller assumes
// (0 to VELK_RAND_MAX), the same on every platform. One process-wide state.
#ifndef VELK_UTILS_RANDOM_RAND_H
#define VELK_UTILS_RANDOM_RAND_H

namespace velk {

constexpr int VELK_RAND_MAX = 32767;

// Next value of the process-wide sequence, from 0 to VELK_RAND_MAX.
int Rand();

// Restarts the sequence; equal seeds give equal sequences. The state before
// any call to SRand is that of SRand(1).
void SRand(unsigned int seed);

}  // namespace velk

#endif
