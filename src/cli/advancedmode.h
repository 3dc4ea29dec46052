#pragma once

#include "core/batch.h"

namespace numerelle {
class QuestionList;
}

namespace numerelle::cli {

struct CommandLineOptions;

// Runs the advanced batch into list; UserError on a count or largest number
// that does not convert, or on refused settings. The outcome tells of a
// shortfall.
BatchOutcome RunAdvancedMode(const CommandLineOptions &options, QuestionList &list);

} // namespace numerelle::cli
