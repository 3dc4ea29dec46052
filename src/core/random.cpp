#include "random.h"

#include <chrono>

namespace numerelle {

namespace {
std::uint32_t g_state = 0;
}

int Random(int n)
{
    g_state = g_state * 134775813u + 1u;
    if (n <= 0)
        return 0;
    return int((std::uint64_t(std::uint32_t(n)) * g_state) >> 32);
}

void SeedRandom(std::uint32_t seed)
{
    g_state = seed;
}

void SeedRandomFromClock()
{
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    g_state = std::uint32_t(ticks) ^ std::uint32_t(std::uint64_t(ticks) >> 32);
}

std::uint32_t RandomState()
{
    return g_state;
}

} // namespace numerelle
