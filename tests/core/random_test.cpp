/*
 * Checks RandomSource against a second copy of its rule kept here: a draw steps the 32-bit state
 * once, then scales the new state to the bound. Results and states must both agree.
 */
#include "core/random.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace numerelle;

namespace {

// The generator written out independently of the library.
std::uint32_t Step(std::uint32_t state)
{
    return state * 134775813u + 1u;
}

int Draw(std::uint32_t &state, int n)
{
    state = Step(state);
    // Keeps the upper 32 bits of the 64-bit product, so for n above 0 the result is 0 to n-1:
    // state 0x80000000 with n 10 gives 5.
    return int((std::uint64_t(n) * state) >> 32);
}

} // namespace

TEST(Random, FollowsTheLinearCongruentialSequence)
{
    for (std::uint32_t seed : {0u, 1u, 42u, 0x80000000u, 0xFFFFFFFFu}) {
        RandomSource random(seed);
        std::uint32_t expected = seed;
        for (int n : {1, 2, 10, 11, 21, 101, 900, 2147483647}) {
            const int drawn = Draw(expected, n);
            EXPECT_EQ(random.draw(n), drawn) << "seed " << seed << ", n " << n;
            EXPECT_GE(drawn, 0);
            EXPECT_LT(drawn, n);
            EXPECT_EQ(random.state(), expected);
        }
    }
}

TEST(Random, SeedIsTheStateBeforeTheFirstStep)
{
    RandomSource random(7);
    EXPECT_EQ(random.state(), 7u);
    random.draw(10);
    EXPECT_EQ(random.state(), 7u * 134775813u + 1u);
}

TEST(Random, ZeroBoundGivesZeroAndStillSteps)
{
    RandomSource random(123456789);
    EXPECT_EQ(random.draw(0), 0);
    EXPECT_EQ(random.state(), Step(123456789u));
    EXPECT_EQ(random.draw(0), 0);
    EXPECT_EQ(random.state(), Step(Step(123456789u)));
}
