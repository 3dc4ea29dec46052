/*
 * Turns a question line into its answer text. AnswerOf strips the line to its bare expression,
 * tries the quotient-and-remainder form when the kind asks for it, and otherwise evaluates the
 * expression and writes the number with the given separator. An empty text means that there is no
 * answer, so callers need no separate error path.
 */
#include "answers.h"

#include "evaluator.h"
#include "numberformat.h"
#include "questionsigns.h"

#include <QVarLengthArray>

#include <optional>

namespace numerelle {

namespace {

// The expression of a question: no leading blanks, no closing "=".
QStringView ExpressionOf(QStringView question)
{
    // The result is a view into the question's own characters, so it is usable only while they
    // live. A line of blanks ends up empty.
    qsizetype begin = 0;
    while (begin < question.size() && question[begin] == u' ')
        ++begin;
    QStringView expression = question.mid(begin);
    if (expression.endsWith(u'='))
        expression.chop(1);
    return expression;
}

// A run of decimal digits small enough to divide exactly in 64 bits.
std::optional<long long> WholeNumber(QStringView digits)
{
    // Fifteen digits stay below 10^15, so the multiplication by ten below cannot overflow. Signs,
    // blanks and decimal points fail the digit test.
    if (digits.isEmpty() || digits.size() > 15)
        return std::nullopt;
    long long value = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

// Splits at the first division sign, so a second one lands in the divisor and fails WholeNumber.
// 17÷5 gives 3……2, and 20÷5 still shows its remainder as 4……0.
std::optional<QString> QuotientAndRemainder(QStringView expression)
{
    const qsizetype sign = expression.indexOf(kDivideSign);
    if (sign < 0)
        return std::nullopt;
    const auto dividend = WholeNumber(expression.left(sign));
    const auto divisor = WholeNumber(expression.mid(sign + 1));
    if (!dividend || !divisor || *divisor == 0)
        return std::nullopt;
    return QString::number(*dividend / *divisor) + QStringLiteral("\u2026\u2026")
         + QString::number(*dividend % *divisor);
}

QString Value(QStringView expression, QStringView decimalSeparator)
{
    // The evaluator is handed "*" and "/", so the printed signs are swapped one for one and the
    // length stays the same.
    QVarLengthArray<char16_t, 64> script;
    script.reserve(expression.size());
    for (const QChar c : expression) {
        const char16_t u = c.unicode();
        script.append(u == kTimesSign ? u'*' : u == kDivideSign ? u'/' : u);
    }
    double value;
    if (!EvaluateExpressionValue(QStringView(script.constData(), script.size()), value))
        return QString();
    char16_t text[kGeneralNumberCapacity];
    const int length = WriteGeneralNumber(value, decimalSeparator, text);
    return QString(reinterpret_cast<const QChar *>(text), length);
}

} // namespace

AnswerKind AnswerKindOf(int exerciseType)
{
    const ExerciseType *type = FindExerciseType(exerciseType);
    return type ? type->answerKind : AnswerKind::Value;
}

QString AnswerOf(QStringView question, AnswerKind kind, QStringView decimalSeparator)
{
    const QStringView expression = ExpressionOf(question);
    if (expression.isEmpty())
        return QString();
    if (kind == AnswerKind::QuotientAndRemainder) {
        if (auto answer = QuotientAndRemainder(expression))
            return *std::move(answer);
    }
    return Value(expression, decimalSeparator);
}

QString AnswerOf(QStringView question, AnswerKind kind)
{
    return AnswerOf(question, kind, SystemDecimalSeparator());
}

} // namespace numerelle
