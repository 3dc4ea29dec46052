#pragma once

#include "batch.h"
#include "exercisetypes.h"

#include <QString>
#include <array>
#include <functional>

namespace numerelle {

class QuestionList;
class RandomSource;

struct SimpleBatchSettings
{
    std::array<QString, kExerciseTypeCount> countTexts; // by type, 1 .. 16; empty counts as "0"
    bool avoidDuplicates = true;
    bool shuffle = true;
};

// Replaces the list's content with the requested questions, shuffled if asked
// and right-aligned, drawing from random. Conversion errors and refusals raise
// UserError before the list or random is touched; a cancelled batch leaves the
// list as it was, and random wherever the stop found it.
BatchOutcome RunSimpleBatch(QuestionList &list, const SimpleBatchSettings &settings, RandomSource &random,
                            const BatchProgress &progress = {});

// The two halves of a simple batch, for batches that put more on the sheet.
struct SimpleBatchPlan
{
    std::array<int, kExerciseTypeCount> counts{};
    long long total = 0; // of the positive counts
};

// Reads every count; raises UserError for one that is no number.
SimpleBatchPlan PlanSimpleBatch(const SimpleBatchSettings &settings);

// Asked now and then with the questions made so far; false stops.
using BatchPartCheck = std::function<bool(long long made)>;

// Appends the questions of every type in type order, each with its answer;
// false when check stopped it.
bool AppendSimpleQuestions(QuestionList &fresh, const SimpleBatchPlan &plan, bool avoidDuplicates,
                           RandomSource &random, const BatchPartCheck &check);

} // namespace numerelle
