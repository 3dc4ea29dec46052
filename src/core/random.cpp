/*
 * Turns clock ticks into the process-wide random state.
 */
#include "random.h"

#include <chrono>

namespace numerelle {

void SeedRandomFromClock()
{
    // The seed mixes both 32-bit halves of this count.
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    SeedRandom(std::uint32_t(ticks) ^ std::uint32_t(std::uint64_t(ticks) >> 32));
}

} // namespace numerelle
