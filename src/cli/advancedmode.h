#pragma once

#include "core/advancedbatch.h"
#include "core/batch.h"

namespace numerelle {
class QuestionList;
class RandomSource;
}

namespace numerelle::cli {

struct CommandLineOptions;

// Runs the advanced batch into list; UserError on refused settings. The
// outcome tells of a shortfall, the statistics of the candidates tried.
BatchOutcome RunAdvancedMode(const CommandLineOptions &options, QuestionList &list, RandomSource &random,
                             AdvancedBatchStatistics &statistics);

} // namespace numerelle::cli
