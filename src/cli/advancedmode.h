#pragma once

#include "core/advancedbatch.h"
#include "core/batch.h"

namespace numerelle {
class QuestionList;
}

namespace numerelle::cli {

struct CommandLineOptions;

// Runs the advanced batch into list; UserError on refused settings. The
// outcome tells of a shortfall, the statistics of the candidates tried.
BatchOutcome RunAdvancedMode(const CommandLineOptions &options, QuestionList &list,
                             AdvancedBatchStatistics &statistics);

} // namespace numerelle::cli
