#pragma once

#include "core/batch.h"

#include <QString>

namespace numerelle {
class QuestionList;
class RandomSource;
}

namespace numerelle::cli {

struct CommandLineOptions;

// The questions of --custom, after those of --simple when it is given too,
// then shuffled (unless --no-shuffle) and aligned as one list. A rule that
// cannot give its questions raises UserError with the engine's refusal
// before the list is touched.
BatchOutcome RunCustomMode(const CommandLineOptions &options, QuestionList &list, RandomSource &random);

// For --count-only: one line per rule, its distinct count ("约 …" for an
// estimate), a tab and the rule as given.
QString CustomCountLines(const CommandLineOptions &options);

} // namespace numerelle::cli
