#pragma once

namespace numerelle {
class QuestionList;
class RandomSource;
}

namespace numerelle::cli {

struct CommandLineOptions;

// Runs the simple batch into list; UserError on a count that does not convert
// or a request over the limit.
void RunSimpleMode(const CommandLineOptions &options, QuestionList &list, RandomSource &random);

} // namespace numerelle::cli
