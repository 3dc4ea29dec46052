#pragma once

#include "core/evaluator.h"
#include "core/numberformat.h"

#include <QString>
#include <QStringView>

namespace numerelle::testcommon {

// The answer text of an expression as the batches write it: the value in the
// general number format, or the empty text on a syntax error.
inline QString AnswerText(QStringView expression, QStringView decimalSeparator)
{
    double value = 0;
    return EvaluateExpressionValue(expression, value) ? FormatGeneralNumber(value, decimalSeparator) : QString();
}

} // namespace numerelle::testcommon
