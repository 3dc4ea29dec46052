// Speed of the advanced mode: the evaluator on a fixed corpus of builder
// texts, the builder itself, and whole advanced batches.
#include "core/advancedbatch.h"
#include "core/evaluator.h"
#include "core/expressionbuilder.h"
#include "core/questionlist.h"
#include "core/random.h"

#include <benchmark/benchmark.h>

#include <QStringList>

namespace {

// The evaluator benchmarks cycle through this many texts, so a run of more iterations than this
// meets the same texts again.
constexpr int kCorpusSize = 4096;

// The source is seeded afresh on each call, so equal settings give equal texts. Timings of
// different benchmarks or runs over the same settings can therefore be compared.
QStringList Corpus(int operators, int pairs, int largest)
{
    numerelle::RandomSource random(12345);
    numerelle::ExpressionBuilder builder(operators, pairs, largest);
    QStringList texts;
    for (int i = 0; i < kCorpusSize; ++i)
        texts << builder.build(random).toString();
    return texts;
}

// Registers the full grid of 4 * 3 * 2 = 24 settings, from {3, 0, 10} to {100, 2, 100}. The order
// within Args must match the names and the range(0), range(1) and range(2) that the benchmarks
// read.
void SettingsArguments(benchmark::internal::Benchmark *b)
{
    b->ArgNames({"operators", "pairs", "max"});
    for (int operators : {3, 4, 10, 100})
        for (int pairs : {0, 1, 2})
            for (int largest : {10, 100})
                b->Args({operators, pairs, largest});
}

// The answer text as the batch sees it: value and general number format.
void BM_EvaluateExpression(benchmark::State &state)
{
    // Built before the loop, because only the loop is timed and building would otherwise swamp the
    // evaluation.
    const QStringList corpus = Corpus(int(state.range(0)), int(state.range(1)), int(state.range(2)));
    qsizetype i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(numerelle::EvaluateExpression(corpus[i]));
        // Wraps from 4095 back to 0, so the index stays valid for whatever iteration count the
        // library picks.
        i = (i + 1) % corpus.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EvaluateExpression)->Apply(SettingsArguments);

// The arithmetic alone, without the text of the answer.
void BM_EvaluateExpressionValue(benchmark::State &state)
{
    const QStringList corpus = Corpus(int(state.range(0)), int(state.range(1)), int(state.range(2)));
    qsizetype i = 0;
    for (auto _ : state) {
        double value;
        benchmark::DoNotOptimize(numerelle::EvaluateExpressionValue(corpus[i], value));
        // The result comes back through an argument that nothing else reads, so it too has to be
        // kept from being optimized away.
        benchmark::DoNotOptimize(value);
        i = (i + 1) % corpus.size();
    }
    state.SetItemsProcessed(state.iterations());
}
// Both settings are also in the grid of BM_EvaluateExpression and give the same corpus there, so
// the difference between the two timings is the cost of the answer text.
BENCHMARK(BM_EvaluateExpressionValue)->Args({4, 1, 10})->Args({100, 2, 100});

// Passes the settings on every call, whereas BM_ExpressionBuilder sets up its builder once,
// outside the timed loop.
void BM_BuildRandomExpression(benchmark::State &state)
{
    numerelle::RandomSource random(12345);
    const int operators = int(state.range(0));
    const int pairs = int(state.range(1));
    const int largest = int(state.range(2));
    for (auto _ : state)
        benchmark::DoNotOptimize(numerelle::BuildRandomExpression(operators, pairs, largest, random));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BuildRandomExpression)->Apply(SettingsArguments);

// The reusable builder the batch works with, including its rejected attempts.
void BM_ExpressionBuilder(benchmark::State &state)
{
    numerelle::RandomSource random(12345);
    numerelle::ExpressionBuilder builder(int(state.range(0)), int(state.range(1)), int(state.range(2)));
    for (auto _ : state)
        benchmark::DoNotOptimize(builder.build(random));
    state.SetItemsProcessed(state.iterations());
    // As a rate this is divided by the same time as the items, so attempts over items per second
    // gives the attempts per finished expression: 300 against 100 means three.
    state.counters["attempts"] =
        benchmark::Counter(double(builder.attempts()), benchmark::Counter::kIsRate);
}
// The last two are the most pairs the batch accepts for 3 and 100 operators.
BENCHMARK(BM_ExpressionBuilder)->Args({4, 1, 10})->Args({10, 10, 10})->Args({3, 10, 10})->Args({100, 33, 10});

// Whole batches; "candidates" counts every expression built and tested.
void BM_AdvancedBatch(benchmark::State &state)
{
    numerelle::AdvancedBatchSettings settings;
    settings.countText = QString::number(state.range(0));
    settings.operators = int(state.range(1));
    settings.pairs = int(state.range(2));
    numerelle::RandomSource random(12345);
    numerelle::QuestionList list;
    long long questions = 0;
    // Summed over all iterations: at 100,000 a batch, a 32-bit int would overflow after some
    // 21,000 batches.
    long long candidates = 0;
    for (auto _ : state) {
        // Fresh for each batch, so that adding its count to the total below never includes an
        // earlier batch.
        numerelle::AdvancedBatchStatistics statistics;
        const numerelle::BatchOutcome outcome = numerelle::RunAdvancedBatch(list, settings, random, {}, &statistics);
        questions += outcome.produced;
        candidates += statistics.candidates;
    }
    state.counters["questions"] = benchmark::Counter(double(questions), benchmark::Counter::kIsRate);
    state.counters["candidates"] = benchmark::Counter(double(candidates), benchmark::Counter::kIsRate);
}
// The first two settings differ only in the count and show how the cost grows with it; the third
// keeps 1000 questions but makes the expressions longer.
BENCHMARK(BM_AdvancedBatch)
    ->ArgNames({"count", "operators", "pairs"})
    ->Args({1000, 4, 1})
    ->Args({100000, 4, 1})
    ->Args({1000, 100, 10})
    ->Unit(benchmark::kMillisecond);

} // namespace
