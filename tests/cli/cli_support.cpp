/*
 * Runs the numerelle binary for the tests and builds in memory what it should print. SimpleList
 * and AdvancedList start a fresh RandomSource from the seed, so no draw carries over between
 * calls. Printed turns such a list into bytes to compare with a run's output.
 */
#include "cli_support.h"

#include "core/random.h"
#include "core/simplebatch.h"

#include <QDir>
#include <QFileInfo>

namespace numerelle::clitest {

ProcessResult Numerelle(const QStringList &arguments, const QProcessEnvironment &environment)
{
    const ProcessResult run = RunProgram(QStringLiteral(NUMERELLE_BINARY), arguments, environment);
    // Not fatal: the caller still gets the result and goes on to its own checks.
    EXPECT_NE(run.exitCode, -1) << arguments.join(' ').toStdString() << ": " << run.err.toStdString();
    return run;
}

QProcessEnvironment WithoutDisplay()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return environment;
}

void ExpectUsageError(const ProcessResult &run, const std::string &where, const QString &message)
{
    EXPECT_EQ(run.exitCode, 2) << where << ": " << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty()) << where;
    EXPECT_EQ(run.err.toStdString(), QStringLiteral("numerelle: %1\n").arg(message).toStdString()) << where;
}

QuestionList SimpleList(const std::map<int, QString> &counts, std::uint32_t seed, bool avoidDuplicates,
                        bool shuffle)
{
    SimpleBatchSettings settings;
    // Types count from 1 and countTexts from 0, so {13, "10"} lands at index 12; a key of 0 would
    // fall before the start.
    for (const auto &[type, text] : counts)
        settings.countTexts[type - 1] = text;
    settings.avoidDuplicates = avoidDuplicates;
    settings.shuffle = shuffle;
    QuestionList list;
    RandomSource random(seed);
    RunSimpleBatch(list, settings, random);
    return list;
}

QuestionList AdvancedList(const AdvancedBatchSettings &settings, std::uint32_t seed)
{
    QuestionList list;
    RandomSource random(seed);
    RunAdvancedBatch(list, settings, random);
    return list;
}

QByteArray Printed(const QuestionList &list)
{
    QByteArray bytes;
    for (const QString &line : list.lines())
        bytes += line.toUtf8() + '\n';
    return bytes;
}

// The path comes from __FILE__, so the source tree must still be in place when the tests run.
QString ManualPage()
{
    // Two folders above this file.
    return QString::fromUtf8(ReadAll(
        QFileInfo(QStringLiteral(__FILE__)).absoluteDir().filePath(QStringLiteral("../../packaging/numerelle.1"))));
}

} // namespace numerelle::clitest
