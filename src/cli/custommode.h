#pragma once

#include <QString>

namespace numerelle::cli {

struct CommandLineOptions;

// For --count-only: one line per rule, its distinct count ("约 …" for an
// estimate), a tab and the rule as given.
QString CustomCountLines(const CommandLineOptions &options);

} // namespace numerelle::cli
