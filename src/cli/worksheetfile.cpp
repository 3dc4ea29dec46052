#include "worksheetfile.h"

#include "offscreenapplication.h"
#include "options.h"

#include "core/questionlist.h"
#include "export/exportfile.h"
#include "render/fontsetup.h"
#include "worksheet/worksheet.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>

namespace numerelle::cli {

void CheckFontFamily(const QString &family)
{
    if (QFontDatabase::hasFamily(family) || !QFont::substitutes(family).isEmpty())
        return;
    throw UserError(QStringLiteral("字体 \"%1\" 未安装 (fc-list : family 可列出已安装的字体)").arg(family));
}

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
    // The row-spacing buttons' clicks; one refresh afterwards lays out what
    // the last click would have.
    if (!worksheet.stepRowSpacing(options.rowSpacing, options.layout))
        throw UserError(QStringLiteral("--row-spacing 的参数 \"%1\" 无效: 字号 %2 磅时应为 %3 到 %4 的整数, "
                                       "再小各行题目就会重叠")
                            .arg(QString::number(options.rowSpacing), QString::number(options.layout.fontSize),
                                 QString::number(worksheet.leastRowSpacing(options.layout)),
                                 QString::number(report::kRowSpacingLimits.maximum)));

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

std::unique_ptr<QCoreApplication> PaintedWorksheetFiles::startApplication()
{
    return StartOffscreenApplication();
}

void PaintedWorksheetFiles::prepare(const CommandLineOptions &options)
{
    report::SetUpFonts();
    CheckFontFamily(options.layout.fontFamily);
}

WrittenWorksheet PaintedWorksheetFiles::write(const QuestionList &list, const CommandLineOptions &options)
{
    return WriteWorksheetFile(list, options);
}

} // namespace numerelle::cli
