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
    return int((std::uint64_t(n) * state) >> 32);
}

} // namespace

TEST(Random, FollowsTheLinearCongruentialSequence)
{
    for (std::uint32_t seed : {0u, 1u, 42u, 0x80000000u, 0xFFFFFFFFu}) {
        SeedRandom(seed);
        std::uint32_t expected = seed;
        for (int n : {1, 2, 10, 11, 21, 101, 900, 2147483647}) {
            const int drawn = Draw(expected, n);
            EXPECT_EQ(Random(n), drawn) << "seed " << seed << ", n " << n;
            EXPECT_GE(drawn, 0);
            EXPECT_LT(drawn, n);
            EXPECT_EQ(RandomState(), expected);
        }
    }
}

TEST(Random, SeedIsTheStateBeforeTheFirstStep)
{
    SeedRandom(7);
    EXPECT_EQ(RandomState(), 7u);
    Random(10);
    EXPECT_EQ(RandomState(), 7u * 134775813u + 1u);
}

TEST(Random, ZeroBoundGivesZeroAndStillSteps)
{
    SeedRandom(123456789);
    EXPECT_EQ(Random(0), 0);
    EXPECT_EQ(RandomState(), Step(123456789u));
    EXPECT_EQ(Random(0), 0);
    EXPECT_EQ(RandomState(), Step(Step(123456789u)));
}
