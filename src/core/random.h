#pragma once

#include <cstdint>

namespace numerelle {

// The one process-wide random source: a 32-bit linear congruential generator
// (state = state * 134775813 + 1), whose result is the upper 32 bits of
// n * state. Every generator documents its order of draws, so one seed gives
// one worksheet.

namespace detail {
inline std::uint32_t g_randomState = 0;
}

constexpr std::uint32_t kRandomMultiplier = 134775813u;
constexpr std::uint32_t kRandomIncrement = 1u;

// An integer uniform in 0 .. n-1; 0 for n <= 0. Inline: generators call it
// for every value they draw.
inline int Random(int n)
{
    const std::uint32_t state = detail::g_randomState * kRandomMultiplier + kRandomIncrement;
    detail::g_randomState = state;
    if (n <= 0)
        return 0;
    return int((std::uint64_t(std::uint32_t(n)) * state) >> 32);
}

// The value Random(n) gives when the state has just become state.
constexpr int RandomFromState(int n, std::uint32_t state)
{
    return n <= 0 ? 0 : int((std::uint64_t(std::uint32_t(n)) * state) >> 32);
}

// The step of k draws at once: state -> state * multiplier + increment.
struct RandomJump
{
    std::uint32_t multiplier = 1;
    std::uint32_t increment = 0;
    constexpr std::uint32_t apply(std::uint32_t state) const { return state * multiplier + increment; }
};

constexpr RandomJump RandomJumpOf(int draws)
{
    RandomJump jump;
    for (int i = 0; i < draws; ++i) {
        jump.multiplier *= kRandomMultiplier;
        jump.increment = jump.increment * kRandomMultiplier + kRandomIncrement;
    }
    return jump;
}

// Sets the state; the next Random call first steps it to seed * 134775813 + 1.
inline void SeedRandom(std::uint32_t seed)
{
    detail::g_randomState = seed;
}

// Seeds from the high-resolution clock. Called once at start-up.
void SeedRandomFromClock();

inline std::uint32_t RandomState()
{
    return detail::g_randomState;
}

} // namespace numerelle
