#include "worksheet/answerpages.h"

#include "worksheet/layoutengine.h"
#include "worksheet/textmeasure.h"
#include "worksheet/worksheetvalues.h"

#include "core/customspace.h"

#include <QCoreApplication>

#include <algorithm>

namespace numerelle::report {

namespace {

// Rounding in unit arithmetic must not take a column from an exact fit.
constexpr double kFitTolerance = 1e-6;

// A question with its answer is often much wider than the question: the key
// takes as many of the question pages' columns as hold its longest line at
// the sheet's size with a character free after it. Where not even one
// column does, all its lines are drawn smaller together in one column.
void FitKeyToColumns(ReportTemplate &key, int recordCount, const GetValueHandler &getValue)
{
    TemplateBand *band = key.questionBand();
    TemplateMemo *memo = key.questionCell();
    TemplateLine *line = key.answerLine();
    if (!band || !memo || !memo->autoWidth || !(band->width > 0))
        return;
    const int pixels = std::max(1, memo->font.height);
    const ColumnMeasure measure = [&](const std::vector<int> &pixelSizes) {
        return NarrowestFittingColumns(key, 0, recordCount, getValue, pixelSizes);
    };
    const double narrowest = measure({pixels}).front();
    const int most = std::max(1, band->columns);
    const int columns = narrowest > 0 ? std::clamp(int(band->width / narrowest + kFitTolerance), 1, most) : most;
    band->columns = columns;
    band->columnWidth = band->width / columns;
    if (line)
        line->width = band->columnWidth;
    if (narrowest > band->columnWidth + kFitTolerance)
        memo->font.height = LargestFittingPixels(measure, band->columnWidth, 0, pixels,
                                                 int(pixels * band->columnWidth / narrowest));
}

} // namespace

QString AnswerPagesTitle()
{
    return QCoreApplication::translate("Worksheet", "数学口算练习(答案)");
}

void AnswerPageGetValue(const QuestionList &list, const QString &name, int recNo, QVariant &value)
{
    QVariant question;
    ReportVariableValue(list, name, recNo, question);
    if (question.isValid())
        value = AnswerKeyLine(question.toString(), list.answer(recNo));
}

void PrepareAnswerPages(const ReportTemplate &worksheet, const QuestionList &list, const PageSink &sink)
{
    ReportTemplate key(worksheet);
    if (TemplateMemo *title = key.title()) {
        title->text = AnswerPagesTitle();
        // The longer title would be clipped by the box sized for the
        // question pages' one; it grows to the right instead.
        title->autoWidth = true;
    }
    const GetValueHandler answers = [&list](const QString &name, int recNo, QVariant &value) {
        AnswerPageGetValue(list, name, recNo, value);
    };
    FitKeyToColumns(key, list.count(), answers);
    PrepareReportPages(key, list.count(), answers, sink);
}

PreparedReport PrepareAnswerPages(const ReportTemplate &worksheet, const QuestionList &list)
{
    PreparedReport pages;
    PrepareAnswerPages(worksheet, list, [&pages](PreparedPage &&page) { pages.pages.push_back(std::move(page)); });
    return pages;
}

} // namespace numerelle::report
