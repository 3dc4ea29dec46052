// --answers and --answers-only: the answer pages in the worksheet file, the
// question pages as they were, and the usage rules of the two options.
#include "cli_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <map>

using namespace numerelle;
using namespace numerelle::clitest;
using testcommon::PdfPageCount;
using testcommon::PdfPageTexts;

namespace {

// A text file's pages, each with its closing form feed.
QList<QByteArray> Pages(const QByteArray &text)
{
    // Every page keeps its form feed, so "a\fb\f" becomes "a\f" and "b\f", and pages compare equal
    // only if they are closed alike.
    QList<QByteArray> pages;
    qsizetype start = 0;
    for (qsizetype end; (end = text.indexOf('\f', start)) >= 0; start = end + 1)
        pages << text.mid(start, end + 1 - start);
    // After the loop start is one past the last form feed. Anything left over would be text that
    // belongs to no page and would otherwise be dropped unseen. An empty file passes with no
    // pages.
    EXPECT_EQ(start, text.size()) << "text after the last page";
    return pages;
}

// Each test gets a fixture object of its own and so a fresh folder, which QTemporaryDir deletes
// afterwards. Files of one test can't be seen by another.
class CommandLineAnswers : public ::testing::Test
{
protected:
    // A fatal failure in SetUp keeps the test body from running, so nothing is written to a folder
    // that does not exist.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString path(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }

    // Writes the worksheet and expects success with this many pages.
    QByteArray write(const QStringList &arguments, const char *file, int pages)
    {
        const ProcessResult run = Numerelle(arguments + QStringList{"-o", path(file)}, WithoutDisplay());
        EXPECT_EQ(run.exitCode, 0) << file << ": " << run.err.toStdString();
        // The number is matched together with the text on both sides of it, so an expected 2 is
        // not satisfied by a total of 12.
        EXPECT_TRUE(QString::fromUtf8(run.err).contains(QStringLiteral("总页数: %1 页,").arg(pages)))
            << file << ": " << run.err.toStdString();
        // The checks above do not stop the test, so the file is read even after a failed run;
        // callers check the sizes they rely on.
        return ReadAll(path(file));
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(CommandLineAnswers, TheKeyFollowsTheUnchangedQuestionPagesAndStandsAloneToo)
{
    // 200 questions: two pages of questions with six columns.
    const std::map<int, QString> counts = {{2, "50"}, {5, "50"}, {14, "50"}, {16, "50"}};
    // These counts and this seed repeat the map above and the seed given to SimpleList below. All
    // three have to change together.
    const QStringList sheet = {"--simple", "2=50,5=50,14=50,16=50", "--seed", "31"};
    const QByteArray questions = write(sheet, "questions.txt", 2);
    const QByteArray both = write(sheet + QStringList{"--answers"}, "both.txt", 4);
    const QByteArray key = write(sheet + QStringList{"--answers-only"}, "key.txt", 2);

    const QList<QByteArray> questionPages = Pages(questions);
    const QList<QByteArray> bothPages = Pages(both);
    // The sizes are checked fatally before pages are compared by position.
    ASSERT_EQ(questionPages.size(), 2);
    ASSERT_EQ(bothPages.size(), 4);
    // Asking for answers must not use up random numbers or move anything on the question pages:
    // the first two pages are the same bytes as without the option.
    EXPECT_EQ(bothPages.mid(0, 2), questionPages);
    EXPECT_EQ(Pages(key), bothPages.mid(2, 2));

    const QString keyText = QString::fromUtf8(key);
    // The answer title appears once on each of the two key pages, while the question file must not
    // hold the word at all.
    EXPECT_EQ(keyText.count(QStringLiteral("数学口算练习(答案)")), 2);
    EXPECT_FALSE(QString::fromUtf8(questions).contains(QStringLiteral("答案")));
    const QuestionList list = SimpleList(counts, 31);
    ASSERT_EQ(list.count(), 200);
    int remainders = 0;
    for (int i = 0; i < list.count(); ++i) {
        // The key prints the question with its answer directly behind it. Blanks around the list's
        // line are trimmed first, because the test looks for the joined text.
        const QString answered = list.get(i).trimmed() + list.answer(i);
        EXPECT_TRUE(keyText.contains(answered)) << answered.toStdString();
        remainders += list.answer(i).contains(QStringLiteral("……"));
    }
    // A quarter of the 200 answers carry the remainder mark, so one of the four kinds with 50
    // questions each has remainders and the others have none.
    EXPECT_EQ(remainders, 50);
}

TEST_F(CommandLineAnswers, EveryFormatCarriesTheKeyPages)
{
    const QStringList sheet = {"--advanced", "30", "--operators", "3", "--max", "9", "--seed", "12"};
    write(sheet + QStringList{"--answers"}, "both.pdf", 2);
    EXPECT_EQ(PdfPageCount(path("both.pdf")), 2);
    const QStringList pdfPages = PdfPageTexts(path("both.pdf"));
    // Guards the two index accesses below; the page count check above would let the test go on.
    ASSERT_GE(pdfPages.size(), 2);
    EXPECT_FALSE(pdfPages[0].contains(QStringLiteral("答案")));
    EXPECT_TRUE(pdfPages[1].contains(QStringLiteral("答案")));

    // The other writers need no reader here: each counts pages its own way.
    const QByteArray rtf = write(sheet + QStringList{"--answers"}, "both.rtf", 2);
    EXPECT_EQ(rtf.count("\\sectd"), 2);
    const QByteArray xls = write(sheet + QStringList{"--answers-only"}, "key.xls", 1);
    // Only the start of the file is compared. The page count, 1 because the questions are left
    // out, was already checked by write in the summary line.
    EXPECT_TRUE(xls.startsWith(QByteArray::fromHex("d0cf11e0a1b11ae1")));
}

TEST_F(CommandLineAnswers, UsageRules)
{
    const struct
    {
        QStringList arguments;
        const char *message;
    } cases[] = {
        {{"--simple", "1=20", "--answers"}, "选项 --answers 只用于 -o/--output (用 --help 查看用法)"},               // no file
        {{"--simple", "1=20", "--answers-only"}, "选项 --answers-only 只用于 -o/--output (用 --help 查看用法)"},
        {{"--simple", "1=20", "--answers", "--answers-only", "-o", "x.txt"}, "选项 --answers 和 --answers-only 只能选一个 (用 --help 查看用法)"},
        {{"--simple", "1=20", "--answers-only", "--answers", "-o", "x.txt"}, "选项 --answers 和 --answers-only 只能选一个 (用 --help 查看用法)"},
        {{"--simple", "1=20", "--answers=yes", "-o", "x.txt"}, "选项 --answers 不带参数 (用 --help 查看用法)"},
    };
    // The command line itself labels the failure, since the rows have no names.
    for (const auto &c : cases) {
        ExpectUsageError(Numerelle(c.arguments, WithoutDisplay()), c.arguments.join(' ').toStdString(), QString::fromUtf8(c.message));
    }
    // This must come before the call of write below, which puts a file in the folder. The refused
    // runs name a relative x.txt, so the working folder is looked at as well.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("x.txt")));

    // Given twice, an option means what it says once.
    write({"--simple", "1=20", "--answers", "--answers"}, "twice.txt", 2);

    const QString help = QString::fromUtf8(Numerelle({"--help"}, WithoutDisplay()).out);
    const QString manual = ManualPage();
    // The blank at the end keeps "--answers " from being found in the line of "--answers-only"
    // when the help text is searched.
    for (const char *option : {"--answers ", "--answers-only ", "--answers-at "}) {
        // The line break and two blanks demand that the option opens a help line of its own and is
        // not just mentioned somewhere. The manual's source writes each hyphen as "\-", so the
        // blank is trimmed and "--answers-at" is looked for as "\-\-answers\-at".
        EXPECT_TRUE(help.contains(QStringLiteral("\n  %1").arg(QString::fromUtf8(option)))) << option;
        EXPECT_TRUE(manual.contains(QString::fromUtf8(option).trimmed().replace(QLatin1String("-"), QLatin1String("\\-"))))
            << option;
    }
}
