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

// The value in the general number format, or the empty text on a syntax
// error. Keeps no state between calls.
QString EvaluateExpression(QStringView expression, QStringView decimalSeparator);
QString EvaluateExpression(const QString &expression); // system locale's separator

} // namespace numerelle
