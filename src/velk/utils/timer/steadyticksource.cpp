// The standard library's steady clock as a millisecond tick count.
#include "velk/utils/timer/steadyticksource.h"

namespace velk {

CSteadyTickSource::CSteadyTickSource() : mOrigin(std::chrono::steady_clock::now()) {}

std::uint32_t CSteadyTickSource::GetTicks()
{
    const auto elapsed = std::chrono::steady_clock::now() - mOrigin;
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

}  // namespace velk
