#include "customcount.h"

#include "customspace.h"

#include <QHash>
#include <QString>

#include <cmath>
#include <future>
#include <mutex>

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

struct CountStore
{
    std::mutex mutex;
    QHash<QString, std::shared_future<CustomCount>> counts; // by the rule's text with n=0
    long long workedOut = 0;
};

CountStore &Store()
{
    static CountStore store;
    return store;
}

// Far more rules than a teacher types in a session; past it the store
// starts again rather than grow.
constexpr qsizetype kMaxKeptCounts = 4096;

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

CustomCount SharedCustomCount(const CustomSpace &space)
{
    CustomRule rule = space.rule();
    rule.count = 0; // n changes what is drawn, not what there is to draw
    const QString key = CustomRuleText(rule);
    CountStore &store = Store();
    std::promise<CustomCount> promise;
    std::shared_future<CustomCount> known;
    {
        const std::lock_guard<std::mutex> lock(store.mutex);
        const auto it = store.counts.constFind(key);
        if (it != store.counts.constEnd()) {
            known = *it;
        } else {
            if (store.counts.size() >= kMaxKeptCounts)
                store.counts.clear();
            store.counts.insert(key, promise.get_future().share());
            ++store.workedOut;
        }
    }
    if (known.valid())
        return known.get();
    try {
        const CustomCount count = CountCustomQuestions(space);
        promise.set_value(count);
        return count;
    } catch (...) {
        {
            // Those waiting get the failure; a later call tries again.
            const std::lock_guard<std::mutex> lock(store.mutex);
            store.counts.remove(key);
        }
        promise.set_exception(std::current_exception());
        throw;
    }
}

long long SharedCustomCountsWorkedOut()
{
    CountStore &store = Store();
    const std::lock_guard<std::mutex> lock(store.mutex);
    return store.workedOut;
}

void ForgetSharedCustomCounts()
{
    CountStore &store = Store();
    const std::lock_guard<std::mutex> lock(store.mutex);
    store.counts.clear();
}

} // namespace numerelle
