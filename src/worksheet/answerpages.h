#pragma once

#include "core/questionlist.h"
#include "worksheet/layoutengine.h"
#include "worksheet/preparedpages.h"
#include "worksheet/reporttemplate.h"

#include <QString>
#include <QVariant>

namespace numerelle::report {

// The header title of the answer pages.
QString AnswerPagesTitle();

// "daga" on the answer pages: the line at `recNo` followed by its answer
// (12+7=19); any other name leaves `value` as it was.
void AnswerPageGetValue(const QuestionList &list, const QString &name, int recNo, QVariant &value);

// The answer key of `list`: the worksheet's template with its settings as
// they stand, titled as the key, in as many of the question pages' columns
// as hold its longest line at the template's size; in one column, smaller
// where even that does not hold it.
PreparedReport PrepareAnswerPages(const ReportTemplate &worksheet, const QuestionList &list);
// The same pages handed to `sink` one by one; none is kept.
void PrepareAnswerPages(const ReportTemplate &worksheet, const QuestionList &list, const PageSink &sink);

} // namespace numerelle::report
