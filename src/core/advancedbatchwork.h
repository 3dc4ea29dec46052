#pragma once

#include <QString>

namespace numerelle {

struct AdvancedBatchSettings;

// The 32-bit random source repeats itself after 2^32 numbers, whatever the
// seed: a batch that needs a sizeable part of that cycle gets the same few
// questions from every seed, or too few. A batch may plan on a quarter of it.
constexpr double kMaxBatchDraws = 1073741824.0; // 2^30

// Below this share of built expressions whose answers pass the tests, the
// batch's stall bound would end it short most of the time.
constexpr double kMinAnswerAcceptance = 20.0 / 200000;

// Expressions built to learn how many pass the answer tests: at least the
// first number, then on until the passes are enough for a share within about
// a tenth, or the last number is reached.
constexpr int kMinAnswerSample = 1000;
constexpr int kAnswerSamplePasses = 200;
constexpr int kMaxAnswerSample = 20000;

// The batch's answer tests on a finite value, judged on its answer text as
// it reads back: writes that text into answer (room for
// kGeneralNumberCapacity units) and returns its length when the answer
// passes, 0 when it fails.
int WritePassingAnswer(double value, const AdvancedBatchSettings &settings, QStringView decimalSeparator,
                       char16_t *answer);

// What a batch with given settings costs, known before it runs.
struct AdvancedBatchWork
{
    double drawsPerCandidate = 0; // random numbers one built expression takes on average
    int sampled = 0;              // expressions of the sample
    int passed = 0;               // of which passed the answer tests
    double answerAcceptance() const { return sampled > 0 ? double(passed) / sampled : 0; }
    double drawsPerQuestion() const { return drawsPerCandidate / answerAcceptance(); }
    // The most questions that fit into kMaxBatchDraws.
    long long mostQuestions() const;
};

// drawsPerCandidate is exact. The sample consists of expressions distributed
// as the builder's accepted ones, drawn from a generator of its own with a
// fixed seed: the process-wide random source is not touched, and the same
// settings always give the same estimate. largest >= 1, the operator and
// pair counts within the batch's ranges.
AdvancedBatchWork EstimateAdvancedBatchWork(const AdvancedBatchSettings &settings, int largest,
                                            const QString &decimalSeparator);

// Raises UserError, saying what to lower, when `wanted` questions would not
// fit into kMaxBatchDraws or the answer tests pass too few expressions.
void CheckAdvancedBatchWork(const AdvancedBatchSettings &settings, int wanted, int largest,
                            const QString &decimalSeparator);

} // namespace numerelle
