// Cost of custom rules: counting a rule at the largest size that is still
// counted exactly, counting sparse rules over large ranges against dense ones
// with about as many texts, drawing 100,000 questions of a two-digit carrying
// rule against the simple batch making as many two-digit additions (type 11),
// and two rules over the same texts, whose second keeps clear of the first's
// questions unless repeats are allowed. Then counts that could run away:
// rules whose count spends its budget mostly on looks at bounds against the
// count at the top of exact counting, and a class set of 40 sheets of one
// rule against one sheet of it.
#include "core/sheetrecipe.h"
#include "core/combinedbatch.h"
#include "core/customcount.h"
#include "core/customdraw.h"
#include "core/questionlist.h"
#include "core/random.h"
#include "core/simplebatch.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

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
// Counts `measured` and `yardstick` alternately, each iteration timed by the
// measured count; "ratio" is its total time over the yardstick's.
void CountAgainstYardstick(benchmark::State &state, const CustomSpace &measured, const CustomSpace &yardstick,
                           CustomCount &measuredCount, CustomCount &yardstickCount)
{
    using Clock = std::chrono::steady_clock;
    double measuredSeconds = 0;
    double yardstickSeconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(measuredCount = CountCustomQuestions(measured));
        const auto middle = Clock::now();
        benchmark::DoNotOptimize(yardstickCount = CountCustomQuestions(yardstick));
        const auto end = Clock::now();
        const double seconds = std::chrono::duration<double>(middle - start).count();
        measuredSeconds += seconds;
        yardstickSeconds += std::chrono::duration<double>(end - middle).count();
        state.SetIterationTime(seconds);
    }
    state.counters["ratio"] = measuredSeconds / yardstickSeconds;
}

void BM_SparseOverDenseCount(benchmark::State &state)
{
    const CustomSpace sparse(ParseCustomRule(QString::fromLatin1(kSparseRules[state.range(0)][0])));
    const CustomSpace dense(ParseCustomRule(QString::fromLatin1(kSparseRules[state.range(0)][1])));
    CustomCount sparseCount, denseCount;
    CountAgainstYardstick(state, sparse, dense, sparseCount, denseCount);
    state.SetLabel(kSparseRules[state.range(0)][0]);
    state.counters["texts"] = sparseCount.estimate ? -1 : sparseCount.value;
    state.counters["yardstick"] = denseCount.value;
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

// Rules far beyond exact counting, whose counts end with an estimate,
// timed alternately with the yardstick, a count of 10^8 tuples that is
// exact; the counter is the first's time over the second's.
const char *const kHostileRules[] = {
    "form=a-b-c-d a=0..99999 b=0..99999 c=0..99999 d=0..99999 answer=5..10",
    "form=a*b-c*d a=0..99999 b=0..99999 c=0..99999 d=0..99999 answer=..10",
    "form=a/b a=0..99999 b=1..99999 remainder=any blank=operand",
    "form=a/b a=0..99999 b=1..99999 answer=50..",
};

void BM_HostileOverExactLimitCount(benchmark::State &state)
{
    const CustomSpace hostile(ParseCustomRule(QString::fromLatin1(kHostileRules[state.range(0)])));
    const CustomSpace limit(ParseCustomRule(QStringLiteral("form=a+b a=0..9999 b=0..9999")));
    CustomCount hostileCount, limitCount;
    CountAgainstYardstick(state, hostile, limit, hostileCount, limitCount);
    state.SetLabel(kHostileRules[state.range(0)]);
    state.counters["estimate"] = hostileCount.estimate;
}
BENCHMARK(BM_HostileOverExactLimitCount)
    ->DenseRange(0, int(std::size(kHostileRules)) - 1)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// 40 sheets of a rule of 10^8 tuples, as a class set draws them, against
// one sheet of it, each starting with no count kept; "ratio" is the set's
// time over the sheet's. The rule is counted once for the set, so the set
// should cost one count and 40 draws: "draws" is the time of 40 sheets
// whose count is kept over the sheet's.
void BM_ClassSetOverOneSheet(benchmark::State &state)
{
    using Clock = std::chrono::steady_clock;
    constexpr int kCopies = 40;
    SheetRecipe recipe;
    recipe.mode = SheetRecipe::Mode::Custom;
    recipe.customRules = {QStringLiteral("n=30 form=a+b a=0..9999 b=0..9999")};
    auto sheets = [&recipe](int copies) {
        for (int k = 0; k < copies; ++k) {
            QuestionList list;
            RunSheetRecipe(list, recipe, VariantSeed(kSeed, k));
            benchmark::DoNotOptimize(list);
        }
    };
    double setSeconds = 0, sheetSeconds = 0, drawSeconds = 0;
    for (auto _ : state) {
        ForgetSharedCustomCounts();
        const auto start = Clock::now();
        sheets(kCopies);
        const auto set = Clock::now();
        sheets(kCopies); // the count kept
        const auto drawn = Clock::now();
        ForgetSharedCustomCounts();
        sheets(1);
        const auto end = Clock::now();
        const double seconds = std::chrono::duration<double>(set - start).count();
        setSeconds += seconds;
        drawSeconds += std::chrono::duration<double>(drawn - set).count();
        sheetSeconds += std::chrono::duration<double>(end - drawn).count();
        state.SetIterationTime(seconds);
    }
    state.counters["ratio"] = setSeconds / sheetSeconds;
    state.counters["draws"] = drawSeconds / sheetSeconds;
}
BENCHMARK(BM_ClassSetOverOneSheet)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
