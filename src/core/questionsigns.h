#pragma once

namespace numerelle {

// The multiplication and division signs of question texts; the expressions
// behind them use "*" and "/".
constexpr char16_t kTimesSign = u'\u00D7';
constexpr char16_t kDivideSign = u'\u00F7';

} // namespace numerelle
