/*
 * Prepares what a run needs to draw one sheet or a set: a recipe built from the options, the names
 * from a roster file, and the file name of each variant. The roster is checked in full before it
 * is returned, so callers get at least one name and at most kMaxSetVariants; other cases raise
 * UserError with the path in the message.
 */
#include "classsetmode.h"

#include "displaytext.h"
#include "options.h"
#include "textoutput.h"

#include "core/error.h"
#include "core/safefile.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>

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
        // Without withSimple the recipe keeps its default simple settings, whatever the options
        // hold.
        if (options.withSimple)
            recipe.simple = options.simple;
        recipe.customRules = options.customRules;
        break;
    // Other actions, saving a preset among them, are described by their simple settings.
    default:
        recipe.simple = options.simple;
        break;
    }
    return recipe;
}

namespace {

QString ReadFailure(const QString &path, const QFile &file, int error)
{
    return QCoreApplication::translate("CommandLine", "无法读取名单文件 \"%1\": %2")
        .arg(EscapedForLine(path), fileErrorReason(file, error));
}

} // namespace

QStringList ReadRosterFile(const QString &path)
{
    QFile file(path);
    // Cleared so that a failure does not report a reason left by an earlier call.
    errno = 0;
    if (!file.open(QIODevice::ReadOnly))
        throw UserError(ReadFailure(path, file, errno));
    // One byte beyond the largest list tells a file that is none (or a
    // device that never ends) without reading on.
    const QByteArray bytes = file.read(kMaxRosterBytes + 1);
    if (file.error() != QFileDevice::NoError)
        throw UserError(ReadFailure(path, file, errno));
    QStringList names;
    RosterEncoding encoding = RosterEncoding::Utf8;
    try {
        names = ParseRoster(bytes, &encoding);
    } catch (const UserError &error) {
        // The parser does not get the path, so it is put in front of its message here.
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
    // A list that is not UTF-8 could have been meant otherwise; the teacher
    // sees how it was taken.
    if (encoding == RosterEncoding::Gb18030)
        WriteText(QCoreApplication::translate("CommandLine", "numerelle: 名单文件 \"%1\" 按 GBK 编码读取\n")
                      .arg(EscapedForLine(path)),
                  stderr);
    return names;
}

QString VariantFileName(const QString &pattern, const QString &name, int number, int count)
{
    QString safe = name;
    // A separator in a name would point into another directory: "a/b" becomes "a_b".
    for (QChar &c : safe)
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            c = u'_';
    // These two would name directories, not files.
    if (safe == QLatin1String(".") || safe == QLatin1String(".."))
        safe = QStringLiteral("_");
    const int width = int(QString::number(count).size());
    QString path = pattern;
    // Number 3 of 12 gives "03". The number goes in before the name, so a name that itself
    // contains {n} is left as it is.
    path.replace(QLatin1String("{n}"), QStringLiteral("%1").arg(number, width, 10, QLatin1Char('0')));
    path.replace(QLatin1String("{name}"), safe);
    return path;
}

} // namespace numerelle::cli
