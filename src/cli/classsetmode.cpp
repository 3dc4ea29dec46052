#include "classsetmode.h"

#include "displaytext.h"
#include "options.h"

#include "core/error.h"
#include "export/exportfile.h"
#include "worksheet/classset.h"
#include "worksheet/worksheetvalues.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <map>

namespace numerelle::cli {

SheetRecipe RecipeOf(const CommandLineOptions &options)
{
    SheetRecipe recipe;
    recipe.avoidDuplicates = options.avoidDuplicates;
    recipe.shuffle = options.shuffle;
    switch (options.action) {
    case CommandLineAction::Advanced:
        recipe.mode = SheetRecipe::Mode::Advanced;
        recipe.advanced = options.advanced;
        break;
    case CommandLineAction::Custom:
        recipe.mode = SheetRecipe::Mode::Custom;
        if (options.withSimple)
            recipe.simple = options.simple;
        recipe.customRules = options.customRules;
        break;
    default:
        recipe.simple = options.simple;
        break;
    }
    return recipe;
}

namespace {

QString ReadFailure(const QString &path, const QFile &file, int error)
{
    QString reason = report::systemErrorReason(error);
    if (reason.isEmpty())
        reason = file.errorString();
    return QCoreApplication::translate("CommandLine", "无法读取名单文件 \"%1\": %2").arg(EscapedForLine(path), reason);
}

} // namespace

QStringList ReadRosterFile(const QString &path)
{
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly))
        throw UserError(ReadFailure(path, file, errno));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw UserError(ReadFailure(path, file, errno));
    QStringList names;
    try {
        names = ParseRoster(bytes);
    } catch (const UserError &error) {
        throw UserError(QStringLiteral("%1: %2").arg(EscapedForLine(path), error.message()));
    }
    if (names.isEmpty())
        throw UserError(
            QCoreApplication::translate("CommandLine", "名单文件 \"%1\" 中没有名字").arg(EscapedForLine(path)));
    if (names.size() > kMaxSetVariants)
        throw UserError(QCoreApplication::translate("CommandLine", "名单文件 \"%1\" 中有 %2 个名字, 一次最多 %3 个")
                            .arg(EscapedForLine(path))
                            .arg(names.size())
                            .arg(kMaxSetVariants));
    return names;
}

QString VariantFileName(const QString &pattern, const QString &name, int number, int count)
{
    QString safe = name;
    for (QChar &c : safe)
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            c = u'_';
    if (safe == QLatin1String(".") || safe == QLatin1String(".."))
        safe = QStringLiteral("_");
    const int width = int(QString::number(count).size());
    QString path = pattern;
    path.replace(QLatin1String("{n}"), QStringLiteral("%1").arg(number, width, 10, QLatin1Char('0')));
    path.replace(QLatin1String("{name}"), safe);
    return path;
}

WrittenSet WriteClassSet(const std::vector<SetSheet> &sheets, const CommandLineOptions &options)
{
    const QString &pattern = options.output->path;
    const bool filePerSheet = pattern.contains(QLatin1String("{name}")) || pattern.contains(QLatin1String("{n}"));
    std::vector<QString> paths;
    if (filePerSheet) {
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
    for (const SetSheet &sheet : sheets)
        variants.push_back(
            {&sheet.list, {sheet.name, sheet.code, options.layout.answerPages == report::AnswerPages::Only}});
    report::SetRefreshResult set = report::RefreshSet(worksheet, variants, options.layout);
    if (set.variants.size() != sheets.size())
        throw WriteFailure(QCoreApplication::translate("CommandLine", "无法排版工作表, 未写入文件 %1").arg(pattern));

    WrittenSet written;
    written.totals = sheets.size() == 1 && !options.isSet() ? report::TotalsText(set.questions, set.totalPages)
                                                            : set.totalsText;
    written.layoutNote = LayoutNoteText(set.fit, options.action == CommandLineAction::Advanced);
    written.shortenedNames = set.shortenedNames;
    try {
        if (filePerSheet) {
            std::vector<report::ReportFile> files;
            for (std::size_t k = 0; k < sheets.size(); ++k)
                files.push_back({&set.variants[k], paths[k]});
            report::exportReportSet(files, *options.output->format);
            written.files = int(files.size());
        } else {
            report::exportReport(report::JoinPages(std::move(set.variants)), pattern, *options.output->format);
        }
    } catch (const UserError &error) {
        throw WriteFailure(error.message());
    }
    return written;
}

} // namespace numerelle::cli
