#pragma once

#include "batch.h"
#include "exercisetypes.h"

#include <QString>
#include <array>

namespace numerelle {

class QuestionList;

struct SimpleBatchSettings
{
    std::array<QString, kExerciseTypeCount> countTexts; // by type, 1 .. 16; empty counts as "0"
    bool avoidDuplicates = true;
    bool shuffle = true;
};

// Replaces the list's content with the requested questions, shuffled if asked
// and right-aligned. Conversion errors and refusals raise UserError before the
// list is touched; a cancelled batch leaves the list as it was.
BatchOutcome RunSimpleBatch(QuestionList &list, const SimpleBatchSettings &settings,
                            const BatchProgress &progress = {});

} // namespace numerelle
