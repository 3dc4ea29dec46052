// The command line's language: English on request or from the system, the
// Chinese texts for every other language.
#include "cli_support.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace numerelle::clitest;
using numerelle::testcommon::PdfPageCount;
using numerelle::testcommon::PdfPageTexts;

namespace {

// Builds on the caller's own environment and changes just the language variables, so that the
// program still finds its libraries and folders.
QProcessEnvironment WithLanguage(const QString &lang)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // These three take precedence over LANG. One left over from the developer's session would
    // decide the language instead of the case under test.
    for (const char *name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("LANG"), lang);
    return environment;
}

// A text with fewer lines gives a shorter list, so a truncated help shows up as a failed
// comparison and not as an index out of range.
QStringList FirstLines(const QByteArray &text, int count)
{
    return QString::fromUtf8(text).split(u'\n').mid(0, count);
}

// Three entries, matching the count of 3 passed to FirstLines. A line added here needs that count
// raised too.
const QStringList kEnglishStart = {
    "Usage: numerelle --simple TYPE=COUNT[,TYPE=COUNT...] [--seed SEED] [--allow-repeats] [--no-shuffle]",
    "                [-o FILE [--answers | --answers-only] [layout options]]",
    "       numerelle --custom RULE [--custom RULE...] [--simple TYPE=COUNT[,TYPE=COUNT...]]",
};
const QString kChineseStart =
    QStringLiteral("用法: numerelle --simple 题型=题数[,题型=题数...] [--seed 种子] [--allow-repeats] [--no-shuffle]");

// Compares just the start of the help, which is enough to tell the two languages apart without
// tying the test to the whole text.
TEST(CommandLineLanguage, HelpSpeaksTheChosenLanguage)
{
    struct Case
    {
        QStringList arguments;
        const char *lang;
        bool english;
    };
    // --lang counts before or after --help and wins over LANG in both directions. Without it,
    // en_US gives English, while C and fr_FR both fall back to Chinese.
    const Case cases[] = {
        {{"--lang", "en", "--help"}, "C", true},
        {{"--help", "--lang", "en"}, "zh_CN.UTF-8", true},
        {{"--help"}, "en_US.UTF-8", true},
        {{"--help"}, "C", false},
        {{"--help"}, "fr_FR.UTF-8", false},
        {{"--lang", "zh", "--help"}, "en_US.UTF-8", false},
    };
    for (const Case &c : cases) {
        // Names the failing case by its arguments and LANG, since the same --help appears with
        // several languages.
        const std::string where = c.arguments.join(' ').toStdString() + " LANG=" + c.lang;
        const ProcessResult run = Numerelle(c.arguments, WithLanguage(QString::fromLatin1(c.lang)));
        ASSERT_EQ(run.exitCode, 0) << where << ": " << run.err.toStdString();
        if (c.english)
            EXPECT_EQ(FirstLines(run.out, 3), kEnglishStart) << where;
        else
            EXPECT_EQ(FirstLines(run.out, 1), QStringList{kChineseStart}) << where;
    }
}

// Nothing of the English help is left in Chinese but the two font names it
// offers, the type table included.
TEST(CommandLineLanguage, TheEnglishHelpHasNoChineseLeft)
{
    const ProcessResult run = Numerelle({"--lang", "en", "--help"}, WithLanguage(QStringLiteral("C")));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString help = QString::fromUtf8(run.out);
    // Pins the heading together with the first row of the table, so the search below cannot pass
    // on a help text that has lost its type table.
    EXPECT_TRUE(help.contains(QStringLiteral("\nExercise types:\n   1  ★Addition within 10  Qs (45)\n"))) << help.toStdString();
    // The first range runs from the CJK radicals over CJK punctuation to the ideographs, the
    // second holds the full-width forms. The star in the type table is U+2605, below both, and so
    // may stay.
    const QRegularExpression han(QStringLiteral("[\\x{2E80}-\\x{9FFF}\\x{FF00}-\\x{FFEF}]+"));
    // Going line by line lets a failure print the offending line instead of the whole help.
    for (const QString &line : help.split(u'\n')) {
        QString rest = line;
        // The font names are taken out of a copy, so a line that offers them still fails if other
        // Chinese text stands beside them.
        rest.remove(QStringLiteral("黑体")).remove(QStringLiteral("宋体"));
        EXPECT_FALSE(han.match(rest).hasMatch()) << line.toStdString();
    }
}

TEST(CommandLineLanguage, ErrorsAndTheSummarySpeakEnglish)
{
    ExpectUsageError(Numerelle({"--lang", "en", "--advanced", "abc"}), "--advanced abc",
                     QStringLiteral("The question count of --advanced must be a whole number from 0 to 1000000, "
                                    "not \"abc\" (see --help for the usage)"));
    // The same wrong value as above, now without --lang and under LANG=C, has to bring the Chinese
    // message.
    ExpectUsageError(Numerelle({"--advanced", "abc"}, WithLanguage(QStringLiteral("C"))), "LANG=C",
                     QStringLiteral("--advanced 的题量应为 0 到 1000000 的整数, 而不是 \"abc\" (用 --help 查看用法)"));
}

// The parser's own words for an unknown option or a missing value, from
// Qt's catalogue in Chinese; what it names is quoted on one line. A --lang
// read before the fault chooses their language too.
TEST(CommandLineLanguage, TheParsersFaultsSpeakTheInterfaceLanguage)
{
    // The last case has a line break and 50 letters in the option's name: the message must show
    // the break as a backslash and n, and cut the long name with an ellipsis.
    const struct
    {
        QStringList arguments;
        const char *lang;
        const char *message; // after "numerelle: "
    } cases[] = {
        {{"--bogus"}, "C", "未知选项“bogus”。 (用 --help 查看用法)"},
        {{"--bogus"}, "en_US.UTF-8", "Unknown option 'bogus'. (see --help for the usage)"},
        {{"--lang", "en", "--bogus"}, "C", "Unknown option 'bogus'. (see --help for the usage)"},
        {{"--lang", "zh", "--simple"}, "en_US.UTF-8", "“--simple”之后缺少值。 (用 --help 查看用法)"},
        {{"--simple", "1=3", "-o"}, "en_US.UTF-8", "Missing value after '-o'. (see --help for the usage)"},
        {{"--simple", "1=3", "--bogus", "-x"}, "C", "未知选项：bogus, x。 (用 --help 查看用法)"},
        // The value missed wins over an unknown option, as the parser says.
        {{"--bogus", "--seed"}, "en_US.UTF-8", "Missing value after '--seed'. (see --help for the usage)"},
        // A switch given a value keeps our words.
        {{"--simple", "1=3", "--no-shuffle=1"}, "en_US.UTF-8", "Option --no-shuffle takes no value (see --help for the usage)"},
        {{"--bo\ngus" + QString(50, u'x')}, "C",
         "未知选项“bo\\ngusxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx…”。 (用 --help 查看用法)"},
    };
    for (const auto &c : cases) {
        const std::string where = c.arguments.join(' ').toStdString() + " LANG=" + c.lang;
        // The messages hold Chinese text and typographic quotes, so they are decoded as UTF-8,
        // while the plain ASCII language names can go through Latin-1.
        ExpectUsageError(Numerelle(c.arguments, WithLanguage(QString::fromLatin1(c.lang))), where,
                         QString::fromUtf8(c.message));
    }
}

// A set's summary counts its sheets as English counts them; the Chinese one
// is the same for any number.
TEST(CommandLineLanguage, TheSetSummaryCountsItsSheets)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        const char *lang;
        int copies;
        // Just the start is compared, because what follows depends on the run, such as the
        // temporary folder's path.
        QString start;
    } cases[] = {
        {"en", 1, QStringLiteral("numerelle: 1 sheet, questions: 3, pages: 1, ")},
        {"en", 2, QStringLiteral("numerelle: 2 sheets, questions: 6, pages: 2, ")},
        {"zh", 1, QStringLiteral("numerelle: 1 份, 总题量: 3 题, 总页数: 1 页, ")},
    };
    // One sheet asks for 3 questions and fills one page, so two copies must report 2 × 3 = 6
    // questions and 2 pages.
    for (const auto &c : cases) {
        const QString pdf = dir.filePath(QStringLiteral("set.pdf"));
        const ProcessResult run = Numerelle({"--lang", c.lang, "--simple", "1=3", "--seed", "3", "--copies",
                                             QString::number(c.copies), "-o", pdf});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(QString::fromUtf8(run.err).startsWith(c.start)) << c.lang << " " << c.copies << ": " << run.err.toStdString();
    }
}

// The English worksheet has the pages and questions of the Chinese one; only
// its own texts change.
TEST(CommandLineLanguage, AnEnglishWorksheetKeepsItsPagesAndQuestions)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Shares its index with langs: entry 0 is the Chinese worksheet, entry 1 the English one.
    QStringList pages[2];
    const char *langs[] = {"zh", "en"};
    for (int i = 0; i < 2; ++i) {
        const QString pdf = dir.filePath(QStringLiteral("%1.pdf").arg(QLatin1String(langs[i])));
        // 40 questions of type 1 and 50 of type 13 make the 90 that the summary must name. The
        // common seed is what makes the two worksheets comparable.
        const ProcessResult run =
            Numerelle({"--lang", langs[i], "--simple", "1=40,13=50", "--seed", "3", "--answers", "-o", pdf});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(PdfPageCount(pdf), 2) << langs[i]; // questions, then answers
        pages[i] = PdfPageTexts(pdf);
        // The English summary is compared whole, line break included, so an extra note on standard
        // error would fail here as well.
        if (i == 1) {
            EXPECT_EQ(run.err.toStdString(),
                      QStringLiteral("numerelle: Questions: 90, pages: 2, seed 3, written to %1\n").arg(pdf).toStdString());
        }
    }
    // The loop below indexes both lists by the first one's size, so differing page counts have to
    // stop the test here.
    ASSERT_EQ(pages[0].size(), pages[1].size());
    // The optional digits after the equals sign take in a printed answer, as in "3 + 4 = 7", so
    // that the answer page is compared by its results too.
    const QRegularExpression question(QStringLiteral("\\d+\\s*[+×]\\s*\\d+\\s*=\\s*\\d*"));
    for (qsizetype p = 0; p < pages[0].size(); ++p) {
        QStringList found[2];
        // simplified() folds runs of blanks into one, so spacing that differs between the two
        // extracted texts does not count as a difference.
        for (int i = 0; i < 2; ++i)
            for (auto it = question.globalMatch(pages[i][p]); it.hasNext();)
                found[i] << it.next().captured().simplified();
        // Two empty lists would compare equal below, so a page on which the pattern finds nothing
        // has to fail first.
        EXPECT_GT(found[0].size(), 0) << "page " << p;
        EXPECT_EQ(found[0], found[1]) << "page " << p;
    }
    // The title on the first page and the answer title on the last also show that the answers come
    // after the questions.
    EXPECT_TRUE(pages[1].front().contains(QStringLiteral("Mental Maths"))) << pages[1].front().toStdString();
    EXPECT_TRUE(pages[1].back().contains(QStringLiteral("Mental Maths (Answers)"))) << pages[1].back().toStdString();
    EXPECT_TRUE(pages[0].front().contains(QStringLiteral("数学口算练习")));
}

} // namespace
