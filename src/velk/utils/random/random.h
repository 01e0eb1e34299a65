// The engine's two sources of random integers: CRandom, its own seedable
// minimal standard generator (multiplier 16807, modulus 2^31 - 1), whose
// sequence input recording and playback reproduce from a recorded seed; and
// Random, which draws from the process-wide Rand() sequence.
#ifndef VELK_UTILS_RANDOM_RANDOM_H
#define VELK_UTILS_RANDOM_RANDOM_H

namespace velk {

// Static only; one process-wide state, 0 before the first SetSeed.
class CRandom
{
public:
    CRandom() = delete;

    // Seeds for use lie from 1 to 2147483646. The unseeded state 0 and the
    // state 2147483647 both map to 2147483647 for ever, so Next then always
    // gives about 0.99999999995. A seed outside the 32-bit range acts as
    // -2147483648.
    static void SetSeed(double seed);

    // Advances the state to 16807 * state mod 2147483647 and returns it
    // scaled into (0, 1).
    static double Next();

    // trunc(Next() * (high - low) + 0.5) + low: for high >= low every value
    // from low to high, the two ends about half as often as the inner ones.
    static int Random(int low, int high);

    // The current state (the last value Next produced, or the seed).
    static double GetState();
};

// Rand() % (max - min + 1) + min, for max >= min. The empty range
// max = min - 1 gives min; a range with max below that follows the remainder
// of a negative divisor. Never divides by zero.
int Random(int min, int max);

}  // namespace velk

#endif
