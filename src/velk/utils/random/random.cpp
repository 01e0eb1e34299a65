// The minimal standard generator and the range draw over Rand().
#include "velk/utils/random/random.h"

#include <cstdint>

#include "velk/utils/random/rand.h"

namespace velk {

namespace {

constexpr std::int32_t kModulus = 2147483647;  // 2^31 - 1
constexpr std::int32_t kMultiplier = 16807;
constexpr std::int32_t kQuotient = 127773;  // kModulus / kMultiplier
constexpr double kScale = 4.656612875e-10;  // just below 1 / kModulus

// Constant-initialised: the unseeded state.
double gState = 0.0;

// Truncation toward zero; values outside the 32-bit range (and NaN) give
// the lowest value, as the usual hardware conversion does.
std::int32_t TruncateToInt32(double value)
{
    if (value > -2147483649.0 && value < 2147483648.0)
        return static_cast<std::int32_t>(value);
    return INT32_MIN;
}

}  // namespace

void CRandom::SetSeed(double seed)
{
    gState = seed;
}

double CRandom::Next()
{
    std::int32_t x = TruncateToInt32(gState);
    // x * 16807 - (x / 127773) * (2^31 - 1), wrapping in 32 bits. For x from
    // 1 to 2^31 - 2 the true difference lies within (-(2^31 - 1), 2^31 - 1),
    // so the wrapped result equals it.
    std::uint32_t product = static_cast<std::uint32_t>(x) * static_cast<std::uint32_t>(kMultiplier);
    std::uint32_t correction =
        static_cast<std::uint32_t>(x / kQuotient) * static_cast<std::uint32_t>(kModulus);
    std::int32_t r = static_cast<std::int32_t>(product - correction);
    if (r <= 0)
        r += kModulus;
    gState = r;
    return r * kScale;
}

int CRandom::Random(int low, int high)
{
    double span = static_cast<double>(high) - static_cast<double>(low);
    std::int64_t offset = static_cast<std::int64_t>(Next() * span + 0.5);
    return static_cast<int>(offset + low);
}

double CRandom::GetState()
{
    return gState;
}

int Random(int min, int max)
{
    std::int64_t size = static_cast<std::int64_t>(max) - min + 1;
    if (size == 0)
        return min;
    return static_cast<int>(Rand() % size + min);
}

}  // namespace velk
