#pragma once

#include <QString>

namespace numerelle::cli {

// The text with every control character written as an escape ("\n", "\t",
// "\x1b", "\u{2028}"), so that a name or value typed by the user keeps a
// message on one line.
QString EscapedForLine(const QString &text);

// An argument as usage messages quote it: escaped, and cut to its first 40
// characters with "…" after them.
QString QuotedArgument(const QString &text);

} // namespace numerelle::cli
