#pragma once

#include "exercisetypes.h"

#include <QString>
#include <QStringView>

namespace numerelle {

// The kind of answer that the questions of an exercise type take (Value for
// a number that is no type). Division with a remainder reads like exact
// division, which is why the kind travels with the line instead of being
// guessed from the text.
AnswerKind AnswerKindOf(int exerciseType);

// The answer of a question line: leading blanks and the closing "=" are
// allowed, "×" stands for "*" and "÷" for "/". A blank line, or a text that
// is no expression, has no answer (the empty text). A quotient and remainder
// are asked of a line that is not one whole-number division by a non-zero
// number gives its value instead.
QString AnswerOf(QStringView question, AnswerKind kind, QStringView decimalSeparator);
QString AnswerOf(QStringView question, AnswerKind kind); // system locale's separator

} // namespace numerelle
