#pragma once

#include <QString>

namespace numerelle::cli {

// The --help text, ending in a line break.
QString UsageText();

// The --version line, ending in a line break.
QString VersionText();

} // namespace numerelle::cli
