// Cost of custom rules: counting a rule at the largest size that is still
// counted exactly, counting sparse rules over large ranges against dense ones
// with about as many texts, drawing 100,000 questions of a two-digit carrying
// rule against the simple batch making as many two-digit additions (type 11),
// and two rules over the same texts, whose second keeps clear of the first's
// questions unless repeats are allowed.
#include "core/combinedbatch.h"
#include "core/customcount.h"
#include "core/customdraw.h"
#include "core/questionlist.h"
#include "core/random.h"
#include "core/simplebatch.h"

#include <benchmark/benchmark.h>

#include <chrono>

using namespace numerelle;

namespace {

constexpr std::uint32_t kSeed = 2024;
constexpr int kQuestions = 100000;

// Every rule spans 10^8 operand tuples.
const char *const kLimitRules[] = {
    "form=a+b+c+d a=1..100 b=1..100 c=1..100 d=1..100",
    "form=a+b-c+d a=0..99 b=0..99 c=0..99 d=0..99 carry=must borrow=must",
    "form=a*b-c a=0..999 b=0..999 c=0..99 trivial=no",
    "form=a+b*c-d a=0..99 b=0..99 c=0..99 d=0..99 blank=operand",
    "form=a*b*c*d a=0..99 b=0..99 c=0..99 d=0..99 blank=operand",
    "form=a+b+c+d a=0..99 b=0..99 c=0..99 d=0..99 blank=compare",
};

void BM_CountAtExactLimit(benchmark::State &state)
{
    const CustomSpace space(ParseCustomRule(QString::fromLatin1(kLimitRules[state.range(0)])));
    CustomCount count;
    for (auto _ : state)
        benchmark::DoNotOptimize(count = CountCustomQuestions(space));
    state.SetLabel(kLimitRules[state.range(0)]);
    state.counters["texts"] = count.value;
    state.counters["tuples"] = space.tuples();
}
BENCHMARK(BM_CountAtExactLimit)->DenseRange(0, int(std::size(kLimitRules)) - 1)->Unit(benchmark::kMillisecond);

// A sparse rule and a yardstick whose texts are about as many but are every
// tuple of small ranges: counting the first should cost about what counting
// the second does, however large its ranges.
const char *const kSparseRules[][2] = {
    {"form=a+b+c a=0..9999 b=0..9999 c=0..9999 answer=..100", "form=a+b+c a=0..55 b=0..55 c=0..55"},
    {"form=a-b a=0..99999 b=0..99999 answer=..9", "form=a+b a=0..999 b=0..999"},
};

// The two counts timed alternately; the counter is the sparse count's time
// over the yardstick's.
void BM_SparseOverDenseCount(benchmark::State &state)
{
    using Clock = std::chrono::steady_clock;
    const CustomSpace sparse(ParseCustomRule(QString::fromLatin1(kSparseRules[state.range(0)][0])));
    const CustomSpace dense(ParseCustomRule(QString::fromLatin1(kSparseRules[state.range(0)][1])));
    CustomCount sparseCount, denseCount;
    double sparseSeconds = 0;
    double denseSeconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(sparseCount = CountCustomQuestions(sparse));
        const auto middle = Clock::now();
        benchmark::DoNotOptimize(denseCount = CountCustomQuestions(dense));
        const auto end = Clock::now();
        const double seconds = std::chrono::duration<double>(middle - start).count();
        sparseSeconds += seconds;
        denseSeconds += std::chrono::duration<double>(end - middle).count();
        state.SetIterationTime(seconds);
    }
    state.SetLabel(kSparseRules[state.range(0)][0]);
    state.counters["texts"] = sparseCount.estimate ? -1 : sparseCount.value;
    state.counters["yardstick"] = denseCount.value;
    state.counters["ratio"] = sparseSeconds / denseSeconds;
}
BENCHMARK(BM_SparseOverDenseCount)->DenseRange(0, int(std::size(kSparseRules)) - 1)->UseManualTime()->Unit(benchmark::kMillisecond);

CustomBatchSettings Carrying()
{
    CustomBatchSettings settings;
    settings.rules = {QStringLiteral("n=%1 form=a+b a=10..99 b=10..99 answer=..100 carry=must").arg(kQuestions)};
    settings.allowRepeats = true;
    return settings;
}

SimpleBatchSettings TwoDigitAdditions()
{
    SimpleBatchSettings settings;
    settings.countTexts[10] = QString::number(kQuestions);
    return settings;
}

void BM_CustomBatchCarrying(benchmark::State &state)
{
    const CustomBatchSettings settings = Carrying();
    for (auto _ : state) {
        QuestionList list;
        RandomSource random(kSeed);
        RunCustomBatch(list, settings, random);
        benchmark::DoNotOptimize(list);
    }
    state.SetItemsProcessed(state.iterations() * kQuestions);
}
BENCHMARK(BM_CustomBatchCarrying)->Unit(benchmark::kMillisecond);

void BM_SimpleBatchTwoDigitAdditions(benchmark::State &state)
{
    const SimpleBatchSettings settings = TwoDigitAdditions();
    for (auto _ : state) {
        QuestionList list;
        RandomSource random(kSeed);
        RunSimpleBatch(list, settings, random);
        benchmark::DoNotOptimize(list);
    }
    state.SetItemsProcessed(state.iterations() * kQuestions);
}
BENCHMARK(BM_SimpleBatchTwoDigitAdditions)->Unit(benchmark::kMillisecond);

// The two batches timed alternately; the counter is the custom batch's time
// per question over the simple batch's.
void BM_CustomOverSimplePerQuestion(benchmark::State &state)
{
    using Clock = std::chrono::steady_clock;
    const CustomBatchSettings custom = Carrying();
    const SimpleBatchSettings simple = TwoDigitAdditions();
    double customSeconds = 0;
    double simpleSeconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        {
            QuestionList list;
            RandomSource random(kSeed);
            RunCustomBatch(list, custom, random);
            benchmark::DoNotOptimize(list);
        }
        const auto middle = Clock::now();
        {
            QuestionList list;
            RandomSource random(kSeed);
            RunSimpleBatch(list, simple, random);
            benchmark::DoNotOptimize(list);
        }
        const auto end = Clock::now();
        const double seconds = std::chrono::duration<double>(middle - start).count();
        customSeconds += seconds;
        simpleSeconds += std::chrono::duration<double>(end - middle).count();
        state.SetIterationTime(seconds);
    }
    state.counters["ratio"] = customSeconds / simpleSeconds;
}
BENCHMARK(BM_CustomOverSimplePerQuestion)->UseManualTime()->Unit(benchmark::kMillisecond);

// Each of two rules over the same 10^6 sums takes 100,000 of them.
void BM_TwoRulesOverTheSameTexts(benchmark::State &state)
{
    const QString rule = QStringLiteral("n=%1 form=a+b a=0..999 b=0..999").arg(kQuestions);
    CustomBatchSettings settings;
    settings.rules = {rule, rule};
    settings.allowRepeats = state.range(0) != 0;
    for (auto _ : state) {
        QuestionList list;
        RandomSource random(kSeed);
        RunCustomBatch(list, settings, random);
        benchmark::DoNotOptimize(list);
    }
    state.SetLabel(settings.allowRepeats ? "repeats allowed" : "no repeats");
    state.SetItemsProcessed(state.iterations() * 2 * kQuestions);
}
BENCHMARK(BM_TwoRulesOverTheSameTexts)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
