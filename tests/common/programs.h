#pragma once

// Running other programs from a test, and reading files and PDFs the way a
// user's tools do. Header only: every test folder includes it by path.

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace numerelle::testcommon {

struct ProcessResult
{
    int exitCode = -1; // -1 when the program did not start, crashed or did not finish
    QByteArray out;
    QByteArray err;
};

// Runs a program to its end (at most two minutes), with nothing on its
// standard input.
inline ProcessResult RunProgram(const QString &program, const QStringList &arguments,
                                const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    ProcessResult result;
    if (!process.waitForStarted(10000)) {
        result.err = process.errorString().toUtf8();
        return result;
    }
    process.closeWriteChannel();
    const bool finished = process.waitForFinished(120000);
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    if (!finished) {
        process.kill();
        process.waitForFinished();
        result.err += "\n" + program.toUtf8() + " did not finish within two minutes";
    } else if (process.exitStatus() != QProcess::NormalExit) {
        result.err += "\n" + program.toUtf8() + " crashed";
    } else {
        result.exitCode = process.exitCode();
    }
    return result;
}

// Standard output of a reader program that has to succeed.
inline QByteArray ReaderOutput(const QString &program, const QStringList &arguments)
{
    const ProcessResult run = RunProgram(program, arguments);
    EXPECT_EQ(run.exitCode, 0) << program.toStdString() << ' ' << arguments.join(' ').toStdString() << ": "
                               << run.err.toStdString();
    return run.out;
}

// The page count pdfinfo reports; -1 without one.
inline int PdfPageCount(const QString &pdf)
{
    const QString info = QString::fromUtf8(ReaderOutput(QStringLiteral("pdfinfo"), {pdf}));
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("Pages: +(\\d+)\n")).match(info);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// Each page's text as a reader that copies or searches it gets it.
inline QStringList PdfPageTexts(const QString &pdf)
{
    QStringList pages = QString::fromUtf8(ReaderOutput(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")})).split(u'\f');
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// Whole contents of a file; empty when it cannot be read.
inline QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void WriteAll(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(contents), contents.size());
}

} // namespace numerelle::testcommon
