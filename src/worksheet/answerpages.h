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
// they stand, titled as the key, laid out like the question pages, so that
// answer page k holds the cells of question page k.
PreparedReport PrepareAnswerPages(const ReportTemplate &worksheet, const QuestionList &list);
// The same pages handed to `sink` one by one; none is kept.
void PrepareAnswerPages(const ReportTemplate &worksheet, const QuestionList &list, const PageSink &sink);

} // namespace numerelle::report
