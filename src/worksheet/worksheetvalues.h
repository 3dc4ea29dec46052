#pragma once

#include "core/questionlist.h"

#include <QString>
#include <QVariant>

namespace numerelle::report {

// The value of a report variable: "daga" (ASCII letters in any case) is the
// line of `list` at `recNo`; any other name leaves `value` as it was.
void ReportVariableValue(const QuestionList &list, const QString &name, int recNo, QVariant &value);

// "总题量: N 题,总页数: P 页".
QString TotalsText(int questionCount, int totalPages);

} // namespace numerelle::report
