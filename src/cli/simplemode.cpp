/*
 * Lays the run's repeat and shuffle switches over a copy of the --simple settings, then has
 * RunSimpleBatch fill the list from random.
 */
#include "simplemode.h"

#include "options.h"

#include "core/questionlist.h"
#include "core/simplebatch.h"

namespace numerelle::cli {

void RunSimpleMode(const CommandLineOptions &options, QuestionList &list, RandomSource &random)
{
    SimpleBatchSettings settings = options.simple;
    settings.avoidDuplicates = options.avoidDuplicates;
    settings.shuffle = options.shuffle;
    RunSimpleBatch(list, settings, random);
}

} // namespace numerelle::cli
