// Cost of the simple mode: the generator per type at its duplicate threshold,
// the whole batch with every type at its threshold, and the bare cost of the
// random draws that batch makes, to which the batch's time is compared.
#include "core/exercisetypes.h"
#include "core/questionlist.h"
#include "core/random.h"
#include "core/simplebatch.h"
#include "core/simplegenerator.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

using namespace numerelle;

namespace {

constexpr std::uint32_t kSeed = 2024;

SimpleBatchSettings EveryTypeAtThreshold()
{
    SimpleBatchSettings settings;
    for (int type = 1; type <= kExerciseTypeCount; ++type)
        settings.countTexts[type - 1] = QString::number(FindExerciseType(type)->duplicateThreshold);
    return settings;
}

// The number of LCG steps from one state to another.
long long StepsBetween(std::uint32_t from, std::uint32_t to)
{
    long long steps = 0;
    for (std::uint32_t state = from; state != to; ++steps)
        state = state * 134775813u + 1u;
    return steps;
}

// How many draws the batch makes from kSeed.
long long DrawsOfTheBatch(const SimpleBatchSettings &settings)
{
    QuestionList list;
    RandomSource random(kSeed);
    RunSimpleBatch(list, settings, random);
    return StepsBetween(kSeed, random.state());
}

int BareDraws(RandomSource &random, long long draws)
{
    int sum = 0;
    for (long long i = 0; i < draws; ++i)
        sum += random.draw(900);
    return sum;
}

void BM_GenerateSimpleQuestions(benchmark::State &state)
{
    const int type = int(state.range(0));
    const int count = FindExerciseType(type)->duplicateThreshold;
    for (auto _ : state) {
        RandomSource random(kSeed);
        benchmark::DoNotOptimize(GenerateSimpleQuestions(count, type, true, random));
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_GenerateSimpleQuestions)->DenseRange(1, kExerciseTypeCount)->Unit(benchmark::kMicrosecond);

void BM_SimpleBatch(benchmark::State &state)
{
    const SimpleBatchSettings settings = EveryTypeAtThreshold();
    for (auto _ : state) {
        QuestionList list;
        RandomSource random(kSeed);
        RunSimpleBatch(list, settings, random);
        benchmark::DoNotOptimize(list);
    }
    state.counters["draws"] = double(DrawsOfTheBatch(settings));
}
BENCHMARK(BM_SimpleBatch)->Unit(benchmark::kMillisecond);

void BM_BareDraws(benchmark::State &state)
{
    const long long draws = DrawsOfTheBatch(EveryTypeAtThreshold());
    for (auto _ : state) {
        RandomSource random(kSeed);
        benchmark::DoNotOptimize(BareDraws(random, draws));
    }
    state.counters["draws"] = double(draws);
}
BENCHMARK(BM_BareDraws)->Unit(benchmark::kMillisecond);

// The batch and its bare draws timed alternately; the counter is the ratio of
// the batch's time to that of the draws alone.
void BM_SimpleBatchOverBareDraws(benchmark::State &state)
{
    using Clock = std::chrono::steady_clock;
    const SimpleBatchSettings settings = EveryTypeAtThreshold();
    const long long draws = DrawsOfTheBatch(settings);
    double batchSeconds = 0;
    double drawSeconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        {
            QuestionList list;
            RandomSource random(kSeed);
            RunSimpleBatch(list, settings, random);
            benchmark::DoNotOptimize(list);
        }
        const auto middle = Clock::now();
        RandomSource random(kSeed);
        benchmark::DoNotOptimize(BareDraws(random, draws));
        const auto end = Clock::now();
        const double batch = std::chrono::duration<double>(middle - start).count();
        batchSeconds += batch;
        drawSeconds += std::chrono::duration<double>(end - middle).count();
        state.SetIterationTime(batch);
    }
    state.counters["ratio"] = batchSeconds / drawSeconds;
}
BENCHMARK(BM_SimpleBatchOverBareDraws)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
