#include "worksheet/worksheet.h"

#include "worksheet/answerpages.h"
#include "worksheet/layoutengine.h"
#include "worksheet/worksheetvalues.h"

#include <algorithm>
#include <iterator>

namespace numerelle::report {

namespace {
// Distance of the question box's top above the row's bottom, less its height.
constexpr double kMemoBottomGap = 2;
// Distance of the answer line below the question box.
constexpr double kLineBelowMemo = 1;
} // namespace

Worksheet::Worksheet() : Worksheet(ReportTemplate::loadWorksheet()) {}

Worksheet::Worksheet(ReportTemplate report) : m_report(std::move(report)) {}

std::optional<RefreshResult> Worksheet::refresh(const QuestionList &list,
                                                const WorksheetSettings &settings)
{
    if (list.isEmpty())
        return std::nullopt;
    auto *band = m_report.find<TemplateBand>(QStringLiteral("Band4"));
    auto *memo = m_report.find<TemplateMemo>(QStringLiteral("Memo5"));
    auto *line = m_report.find<TemplateLine>(QStringLiteral("Line1"));
    if (!band)
        return std::nullopt;

    const int recordCount = list.count();
    const int columns = std::max(kMinColumns, settings.columns);
    band->columns = columns;
    band->columnWidth = band->width / columns;
    if (line)
        line->width = band->columnWidth;
    if (memo) {
        memo->font.family = settings.fontFamily;
        memo->font.setPointSize(settings.fontSize);
        memo->top = band->height - memo->height - kMemoBottomGap;
        if (line)
            line->top = memo->top + memo->height + kLineBelowMemo;
    }

    RefreshResult result;
    auto pages = std::make_shared<PreparedReport>();
    if (settings.answerPages != AnswerPages::Only) {
        *pages = PrepareReport(m_report, recordCount,
                               [&list](const QString &name, int recNo, QVariant &value) {
                                   ReportVariableValue(list, name, recNo, value);
                               });
    }
    if (settings.answerPages != AnswerPages::None) {
        PreparedReport key = PrepareAnswerPages(m_report, list);
        pages->pages.insert(pages->pages.end(), std::make_move_iterator(key.pages.begin()),
                            std::make_move_iterator(key.pages.end()));
    }
    result.totalPages = pages->pageCount();
    result.totalsText = TotalsText(recordCount, result.totalPages);
    m_pages = pages;
    result.pages = std::move(pages);
    return result;
}

std::optional<RefreshResult> Worksheet::changeRowSpacing(const QuestionList &list, RowSpacing change,
                                                         const WorksheetSettings &settings)
{
    if (list.isEmpty())
        return std::nullopt;
    auto *band = m_report.find<TemplateBand>(QStringLiteral("Band4"));
    if (!band)
        return std::nullopt;
    band->height += change == RowSpacing::Wider ? kRowSpacingStep : -kRowSpacingStep;
    return refresh(list, settings);
}

} // namespace numerelle::report
