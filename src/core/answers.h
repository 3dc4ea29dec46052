#pragma once

#include <QString>
#include <QStringView>

namespace numerelle {

// How the answer of a question is written.
enum class AnswerKind {
    Value,                // the value of the expression in the general number format
    QuotientAndRemainder, // "商……余", e.g. 25÷10= gives 2……5
};

// The kind of answer that the questions of an exercise type (1 .. 16) take:
// only division with a remainder (type 16) writes its remainder. Its
// questions read like exact divisions, which is why the kind travels with
// the line instead of being guessed from the text.
AnswerKind AnswerKindOf(int exerciseType);

// The answer of a question line: leading blanks and the closing "=" are
// allowed, "×" stands for "*" and "÷" for "/". A blank line, or a text that
// is no expression, has no answer (the empty text). A quotient and remainder
// are asked of a line that is not one whole-number division by a non-zero
// number gives its value instead.
QString AnswerOf(QStringView question, AnswerKind kind, QStringView decimalSeparator);
QString AnswerOf(QStringView question, AnswerKind kind); // system locale's separator

} // namespace numerelle
