#include "worksheetfile.h"

#include "options.h"

#include "core/questionlist.h"
#include "export/exportfile.h"
#include "worksheet/worksheet.h"

#include <QFont>
#include <QFontDatabase>

#include <cstdlib>

namespace numerelle::cli {

void CheckFontFamily(const QString &family)
{
    if (QFontDatabase::hasFamily(family) || !QFont::substitutes(family).isEmpty())
        return;
    throw UserError(QStringLiteral("字体 \"%1\" 未安装 (fc-list : family 可列出已安装的字体)").arg(family));
}

namespace {

// The fewest clicks of less row spacing (as a negative count) that the
// window's minus button takes from the starting row height in this font.
int LeastRowSpacing(double startHeight, const report::WorksheetSettings &layout)
{
    const double floor = report::Worksheet::RowHeightFloor(layout);
    int least = 0;
    while (least > kMinRowSpacing && startHeight + (least - 1) * report::kRowSpacingStep >= floor - 1e-6)
        --least;
    return least;
}

} // namespace

QString LayoutNoteText(const report::LayoutFit &fit, bool advanced)
{
    if (!fit.steppedIn())
        return QString();
    QStringList changes;
    if (fit.columns != fit.requestedColumns)
        changes << QStringLiteral("已改为 %1 列").arg(fit.columns);
    if (fit.shrunkQuestions > 0)
        changes << QStringLiteral("%1 道题的字号已缩小 (最小 %2 磅)").arg(fit.shrunkQuestions).arg(fit.smallestPoints);
    const QString remedy = fit.columnsAtFullSize > 0
        ? QStringLiteral("--columns %1").arg(fit.columnsAtFullSize)
        : QStringLiteral("--font-size %1").arg(std::max(1, fit.smallestPoints));
    return QStringLiteral("题目过长: %1; 可%2用 %3")
        .arg(changes.join(QStringLiteral(", ")), advanced ? QStringLiteral("减少运算符或") : QString(), remedy);
}

WrittenWorksheet WriteWorksheetFile(const QuestionList &list, const CommandLineOptions &options)
{
    if (list.isEmpty())
        throw UserError(QStringLiteral("没有出任何题目, 未写入文件 %1").arg(options.output->path));

    report::Worksheet worksheet;
    // The row-spacing buttons' steps, each exactly as one click adds it; one
    // refresh afterwards lays out what the last click would have.
    if (auto *band = worksheet.report().find<report::TemplateBand>(QStringLiteral("Band4"))) {
        const int least = LeastRowSpacing(band->height, options.layout);
        if (options.rowSpacing < least)
            throw UserError(QStringLiteral("--row-spacing 的参数 \"%1\" 无效: 字号 %2 磅时应为 %3 到 %4 的整数, "
                                           "再小各行题目就会重叠")
                                .arg(QString::number(options.rowSpacing), QString::number(options.layout.fontSize),
                                     QString::number(least), QString::number(kMaxRowSpacing)));
        for (int click = 0; click < std::abs(options.rowSpacing); ++click)
            band->height += options.rowSpacing > 0 ? report::kRowSpacingStep : -report::kRowSpacingStep;
    }

    const std::optional<report::RefreshResult> result = worksheet.refresh(list, options.layout);
    if (!result || !result->pages)
        throw WriteFailure(QStringLiteral("无法排版工作表, 未写入文件 %1").arg(options.output->path));
    try {
        report::exportReport(*result->pages, options.output->path, *options.output->format);
    } catch (const UserError &error) {
        throw WriteFailure(error.message());
    }
    return {result->totalsText, LayoutNoteText(result->fit, options.action == CommandLineAction::Advanced)};
}

} // namespace numerelle::cli
