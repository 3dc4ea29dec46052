#pragma once

#include <cstdint>

namespace numerelle {

// The random source: a 32-bit linear congruential generator
// (state = state * 134775813 + 1), whose result is the upper 32 bits of
// n * state. Every generator documents its order of draws, so one seed gives
// one worksheet.

constexpr std::uint32_t kRandomMultiplier = 134775813u;
constexpr std::uint32_t kRandomIncrement = 1u;

// The value a draw from n gives when the state has just become state.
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

// One sequence of the generator. A batch draws from its own object, so that
// it can run on any thread; the process-wide state below is copied into it
// before and back after.
class RandomSource
{
public:
    constexpr explicit RandomSource(std::uint32_t state = 0) : m_state(state) {}

    // An integer uniform in 0 .. n-1; 0 for n <= 0, which steps the state
    // all the same. Inline: generators call it for every value they draw.
    int draw(int n)
    {
        m_state = m_state * kRandomMultiplier + kRandomIncrement;
        return RandomFromState(n, m_state);
    }

    // The state before the next draw's step.
    constexpr std::uint32_t state() const { return m_state; }
    void setState(std::uint32_t state) { m_state = state; }

private:
    std::uint32_t m_state;
};

// The process-wide state: seeded once at start-up, or by the user's seed,
// and carried from one batch to the next.
namespace detail {
inline std::uint32_t g_randomState = 0;
}

// Sets the state; a batch's first draw first steps it to seed * 134775813 + 1.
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
