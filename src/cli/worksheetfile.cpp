/*
 * Turns finished question lists into worksheet files: it checks the font, lays the questions out
 * and hands the pages to the exporters. The two writers share the row-spacing step, which has to
 * run on the worksheet before its refresh, and the note that tells what the layout changed. A
 * single list is laid out while its file is being written, whereas a class set is laid out whole
 * first and then exported as one file or several. Both writers dereference the output option
 * unchecked, so callers must have set it. Bad options surface as UserError, and errors raised
 * during layout or export as WriteFailure.
 */
#include "worksheetfile.h"

#include "classsetmode.h"
#include "displaytext.h"
#include "offscreenapplication.h"
#include "options.h"

#include "core/questionlist.h"
#include "export/exportfile.h"
#include "fonts/fontsetup.h"
#include "worksheet/setlayout.h"
#include "worksheet/worksheet.h"
#include "worksheet/worksheetvalues.h"

#include <QFont>
#include <QFontDatabase>
#include <QCoreApplication>
#include <QGuiApplication>

#include <map>

namespace numerelle::cli {

void CheckFontFamily(const QString &family)
{
    if (report::FamilyIsAvailable(family))
        return;
    throw UserError(QCoreApplication::translate("CommandLine", "字体 \"%1\" 未安装 (fc-list : family 可列出已安装的字体)").arg(family));
}

// Collects the changes first, then picks at most one remedy. With 4 columns requested, 3 laid out,
// 2 questions shrunk to 8 points and 2 columns fitting at full size, the note reports 3 columns
// and the shrunk questions, and suggests --columns 2.
QString LayoutNoteText(const report::LayoutFit &fit, bool advanced)
{
    if (!fit.steppedIn())
        return QString();
    QStringList changes;
    if (fit.columns != fit.requestedColumns)
        changes << QCoreApplication::translate("CommandLine", "已改为 %1 列").arg(fit.columns);
    if (fit.shrunkQuestions > 0)
        changes << QCoreApplication::translate("CommandLine", "%1 道题的字号已缩小 (最小 %2 磅)").arg(fit.shrunkQuestions).arg(fit.smallestPoints);
    // Only remedies still open: fewer columns than were laid out, or a
    // smaller size when not even one column holds the questions.
    QString remedy;
    // A fit that only lost columns gets no remedy, since both cases need shrunk questions. The
    // size suggested below is at least 1, even when the smallest size is 0.
    if (fit.shrunkQuestions > 0 && fit.columnsAtFullSize > 0 && fit.columnsAtFullSize < fit.columns)
        remedy = QStringLiteral("--columns %1").arg(fit.columnsAtFullSize);
    else if (fit.shrunkQuestions > 0 && fit.columnsAtFullSize == 0)
        remedy = QStringLiteral("--font-size %1").arg(std::max(1, fit.smallestPoints));
    const QString done = changes.join(QStringLiteral(", "));
    if (remedy.isEmpty())
        return advanced ? QCoreApplication::translate("CommandLine", "题目过长: %1; 可减少运算符").arg(done)
                        : QCoreApplication::translate("CommandLine", "题目过长: %1").arg(done);
    return QCoreApplication::translate("CommandLine", "题目过长: %1; 可%2用 %3")
        .arg(done, advanced ? QCoreApplication::translate("CommandLine", "减少运算符或") : QString(), remedy);
}

void StepRowSpacing(report::Worksheet &worksheet, const CommandLineOptions &options)
{
    // The row-spacing buttons' clicks; one refresh afterwards lays out what
    // the last click would have.
    if (!worksheet.stepRowSpacing(options.rowSpacing, options.layout))
        throw UserError(QCoreApplication::translate("CommandLine", "--row-spacing 的参数 \"%1\" 无效: 字号 %2 磅时应为 %3 到 %4 的整数, "
                                       "再小各行题目就会重叠")
                            .arg(QString::number(options.rowSpacing), QString::number(options.layout.fontSize),
                                 QString::number(worksheet.leastRowSpacing(options.layout)),
                                 QString::number(report::kRowSpacingLimits.maximum)));
}

WrittenWorksheet WriteWorksheetFile(const QuestionList &list, const CommandLineOptions &options)
{
    // Checked before a worksheet exists, so an empty list never reaches the exporter.
    if (list.isEmpty())
        throw UserError(QCoreApplication::translate("CommandLine", "没有出任何题目, 未写入文件 %1").arg(options.output->path));

    report::Worksheet worksheet;
    // Stays outside the try block: a bad --row-spacing must reach the caller as a plain UserError,
    // not be turned into a WriteFailure by the handler below.
    StepRowSpacing(worksheet, options);

    // Laid out while the file is written, so that a format written page by
    // page never holds the whole worksheet.
    struct NoLayout
    {
    };
    // Filled from inside the export callback, because the totals and the layout fit are needed
    // after the pages have gone to the sink.
    std::optional<report::RefreshResult> result;
    try {
        report::exportPages(
            [&](const report::PageSink &sink) {
                result = worksheet.refreshInto(list, options.layout, sink);
                // The callback returns nothing, so an exception is its way to stop the export.
                // NoLayout is not a UserError, which keeps this case apart and gives it its own
                // message.
                if (!result)
                    throw NoLayout();
            },
            options.output->path, *options.output->format);
    } catch (const NoLayout &) {
        throw WriteFailure(QCoreApplication::translate("CommandLine", "无法排版工作表, 未写入文件 %1").arg(options.output->path));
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
    // Has to come before the family check, which also accepts families that this set-up stands in
    // for.
    report::SetUpFonts();
    CheckFontFamily(options.layout.fontFamily);
}

WrittenWorksheet PaintedWorksheetFiles::write(const QuestionList &list, const CommandLineOptions &options)
{
    return WriteWorksheetFile(list, options);
}

// File names and row spacing are checked before the layout, and the whole set is laid out before
// the first export call, so a failure in any of these steps leaves no file written.
WrittenSet WriteClassSet(const std::vector<SetSheet> &sheets, const CommandLineOptions &options)
{
    const QString &pattern = options.output->path;
    const bool filePerSheet = pattern.contains(QLatin1String("{name}")) || pattern.contains(QLatin1String("{n}"));
    std::vector<QString> paths;
    if (filePerSheet) {
        // Maps each file name to the 1-based number of the sheet that took it first. If sheets 1
        // and 3 both give "a.pdf", the third emplace inserts nothing, at->second is still 1, and
        // the message names 1 and 3.
        std::map<QString, int> taken;
        for (std::size_t k = 0; k < sheets.size(); ++k) {
            paths.push_back(VariantFileName(pattern, sheets[k].name, int(k) + 1, int(sheets.size())));
            const auto [at, fresh] = taken.emplace(paths.back(), int(k) + 1);
            if (!fresh)
                throw UserError(QCoreApplication::translate("CommandLine", "第 %1 份和第 %2 份的文件名相同: \"%3\"")
                                    .arg(at->second)
                                    .arg(k + 1)
                                    .arg(EscapedForLine(paths.back())));
        }
    }

    report::Worksheet worksheet;
    StepRowSpacing(worksheet, options);
    std::vector<report::SetVariant> variants;
    // Each variant points at the list inside its sheet, so the loop must go by reference; a copy
    // would leave the pointer dangling.
    for (const SetSheet &sheet : sheets)
        variants.push_back(
            {&sheet.list, {sheet.name, sheet.code, options.layout.answerPages == report::AnswerPages::Only}});
    report::SetRefreshResult set = report::RefreshSet(worksheet, variants, options.layout);
    // Equal counts also let the export below pair set.variants[k] with paths[k].
    if (set.variants.size() != sheets.size())
        throw WriteFailure(QCoreApplication::translate("CommandLine", "无法排版工作表, 未写入文件 %1").arg(pattern));

    WrittenSet written;
    // A lone sheet that was not asked for as a set gets the plain totals line; everything else
    // gets the set's own.
    written.totals = sheets.size() == 1 && !options.isSet() ? report::TotalsText(set.questions, set.totalPages)
                                                            : set.totalsText;
    written.layoutNote = LayoutNoteText(set.fit, options.action == CommandLineAction::Advanced);
    written.shortenedNames = set.shortenedNames;
    try {
        if (filePerSheet) {
            std::vector<report::ReportFile> files;
            // The entries point into set.variants, which must not be resized or moved from until
            // the export returns.
            for (std::size_t k = 0; k < sheets.size(); ++k)
                files.push_back({&set.variants[k], paths[k]});
            report::exportReportSet(files, *options.output->format);
            written.files = int(files.size());
        } else {
            // Gives set.variants away, so nothing may read the variants after this. The file count
            // keeps its default of 1.
            report::exportReport(
                report::JoinSetPages(std::move(set.variants), set.questionPages, options.layout.answerPlace), pattern,
                *options.output->format);
        }
    } catch (const UserError &error) {
        throw WriteFailure(error.message());
    }
    return written;
}


WrittenSet PaintedWorksheetFiles::writeSet(const std::vector<SetSheet> &sheets, const CommandLineOptions &options)
{
    return WriteClassSet(sheets, options);
}

} // namespace numerelle::cli
