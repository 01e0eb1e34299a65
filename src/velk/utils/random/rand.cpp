// The process-wide sequence behind Rand and SRand.
#include "velk/utils/random/rand.h"

#include <cstdint>

namespace velk {

namespace {

// Constant-initialised, so static initialisers that draw see the seed 1.
std::uint32_t gRandState = 1;

}  // namespace

int Rand()
{
    // The portable generator of the C standard: a 32-bit congruential step,
    // of which bits 16 to 30 are returned.
    gRandState = gRandState * 1103515245u + 12345u;
    return static_cast<int>((gRandState >> 16) & 0x7FFFu);
}

void SRand(unsigned int seed)
{
    gRandState = seed;
}

}  // namespace velk
