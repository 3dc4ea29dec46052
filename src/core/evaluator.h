#pragma once

#include <QString>
#include <QStringView>

namespace numerelle {

// Computes an expression of positive decimal integers (no leading zeros),
// "+", "-", "*", "/" and parentheses with the arithmetic of JavaScript
// numbers: IEEE-754 doubles rounded to nearest, real division, "*" and "/"
// above "+" and "-", left to right within a rank. Any other text, blanks and
// signs in front of numbers included, is a syntax error.

// Parentheses nested deeper than this are refused as a syntax error, so that
// no input can exhaust the stack.
constexpr int kMaxExpressionNesting = 1000;

// The value, or false on a syntax error (value then unspecified).
bool EvaluateExpressionValue(QStringView expression, double &value);

} // namespace numerelle
