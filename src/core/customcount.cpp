#include "customcount.h"

#include "customspace.h"

#include <cmath>

namespace numerelle {

namespace {

// SplitMix64: a private sequence, so that counting never moves the sheet's
// random source.
struct SampleSource
{
    std::uint64_t state = 0x6a09e667f3bcc909ull;
    std::uint64_t next()
    {
        std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    int below(int n) { return int((CustomValue(next()) * CustomValue(std::uint64_t(n))) >> 64); }
};

double ThreeDigits(double value)
{
    if (value <= 0)
        return 0;
    const double scale = std::pow(10.0, std::floor(std::log10(value)) - 2);
    return scale >= 1 ? std::round(value / scale) * scale : std::round(value);
}

} // namespace

CustomCount CountCustomQuestions(const CustomRule &rule)
{
    return CountCustomQuestions(CustomSpace(rule));
}

CustomCount CountCustomQuestions(const CustomSpace &space)
{
    CustomCount count;
    if (space.tuples() <= kMaxExactCustomTuples) {
        count.value = double(space.countTexts());
        return count;
    }
    // Narrow answer ranges cut most of a large space away before it is gone
    // through; such rules are counted exactly all the same.
    const long long texts = space.countTexts(kCustomExactBudget);
    if (texts >= 0) {
        count.value = double(texts);
        return count;
    }

    SampleSource source;
    const CustomRule &rule = space.rule();
    long long sampled = 0;
    CustomTuple tuple;
    for (int i = 0; i < kCustomEstimateSamples; ++i) {
        for (int j = 0; j < space.operands(); ++j)
            tuple.operands[j] = rule.ranges[j].value(source.below(rule.ranges[j].size()));
        if (space.evaluate(tuple))
            sampled += space.weight(tuple);
    }
    count.estimate = true;
    count.value = ThreeDigits(space.tuples() * double(sampled) / kCustomEstimateSamples);
    return count;
}

} // namespace numerelle
