#pragma once

#include <cstdint>

namespace numerelle {

// The one process-wide random source: a 32-bit linear congruential generator
// (state = state * 134775813 + 1), whose result is the upper 32 bits of
// n * state. Every generator documents its order of draws, so one seed gives
// one worksheet.

// An integer uniform in 0 .. n-1; 0 for n <= 0.
int Random(int n);

// Sets the state; the next Random call first steps it to seed * 134775813 + 1.
void SeedRandom(std::uint32_t seed);

// Seeds from the high-resolution clock. Called once at start-up.
void SeedRandomFromClock();

std::uint32_t RandomState();

} // namespace numerelle
