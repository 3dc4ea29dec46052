/*
 * Copies the advanced settings, overrides their duplicate and shuffle switches with the command
 * line's general ones, and runs the batch, passing its outcome and statistics back to the caller.
 */
#include "advancedmode.h"

#include "options.h"

#include "core/advancedbatch.h"
#include "core/questionlist.h"

namespace numerelle::cli {

BatchOutcome RunAdvancedMode(const CommandLineOptions &options, QuestionList &list, RandomSource &random,
                             AdvancedBatchStatistics &statistics)
{
    AdvancedBatchSettings settings = options.advanced;
    settings.avoidDuplicates = options.avoidDuplicates;
    settings.shuffle = options.shuffle;
    return RunAdvancedBatch(list, settings, random, {}, &statistics);
}

} // namespace numerelle::cli
