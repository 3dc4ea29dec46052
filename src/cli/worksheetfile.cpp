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

QString WriteWorksheetFile(const QuestionList &list, const CommandLineOptions &options)
{
    if (list.isEmpty())
        throw UserError(QStringLiteral("没有出任何题目, 未写入文件 %1").arg(options.output->path));

    report::Worksheet worksheet;
    // The row-spacing buttons' steps, each exactly as one click adds it; one
    // refresh afterwards lays out what the last click would have.
    if (auto *band = worksheet.report().find<report::TemplateBand>(QStringLiteral("Band4")))
        for (int click = 0; click < std::abs(options.rowSpacing); ++click)
            band->height += options.rowSpacing > 0 ? report::kRowSpacingStep : -report::kRowSpacingStep;

    const std::optional<report::RefreshResult> result = worksheet.refresh(list, options.layout);
    if (!result || !result->pages)
        throw WriteFailure(QStringLiteral("无法排版工作表, 未写入文件 %1").arg(options.output->path));
    try {
        report::exportReport(*result->pages, options.output->path, options.output->format);
    } catch (const UserError &error) {
        throw WriteFailure(error.message());
    }
    return result->totalsText;
}

} // namespace numerelle::cli
