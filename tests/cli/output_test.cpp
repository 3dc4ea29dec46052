/*
 * Runs the real program without a display, lets it write worksheets into temporary folders and
 * checks what lands there. The usual path is RunHeadless, then a reader for the format that
 * returns FileContents, then Questions, whose result is compared with a list the core library
 * makes in this process from the same seed. The readers call outside tools such as pdftotext,
 * unrtf and Python's xlrd, so the files are judged by other software than the code that wrote
 * them. Other tests compare messages and exit statuses, 2 for refused requests and 1 for failed
 * writes, and check that older files survive. The last ones hold the manual page and the help text
 * against the type table and the options.
 */
#include "cli_support.h"

#include "export/exportformats.h"

#include "core/advancedbatch.h"
#include "core/exercisetypes.h"
#include "core/questionlist.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdint>
#include <functional>
#include <map>

using namespace numerelle;
using namespace numerelle::clitest;
using testcommon::PdfPageCount;

namespace {

// As a user without a display runs it: no DISPLAY, no Wayland, and a
// platform plugin named that would need a display. The program has to pick
// the offscreen platform itself.
ProcessResult RunHeadless(const QStringList &arguments)
{
    // The platform named here would need the display that has just been taken away. A program that
    // merely obeyed the variable would fail to start.
    QProcessEnvironment environment = WithoutDisplay();
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return Numerelle(arguments, environment);
}

// Gives the expected side of the comparisons. The padding is trimmed because Questions returns its
// matches without blanks around them.
QStringList Lines(const QuestionList &list)
{
    QStringList questions;
    for (const QString &line : list.lines())
        questions << line.trimmed();
    return questions;
}

// Questions in reading order: every run of digits, operators and
// parentheses that ends in "=".
QStringList Questions(const QString &text)
{
    // Blanks are not in the set, so a match stays within one question. In "3+4=7 5+6=" the 7 is
    // followed by a blank and not by more of a question, so the result is "3+4=" and "5+6=".
    static const QRegularExpression question(QStringLiteral("[0-9(][0-9+\\-×÷()]*="));
    QStringList found;
    for (auto it = question.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    return found;
}

// What a reader of each format sees in a file: its text in reading order
// and its page count.
struct FileContents
{
    QString text;
    // No file has -1 pages, so a reader that fails to fill this in cannot match an expected count.
    int pages = -1;
};

FileContents ReadPdf(const QString &path)
{
    FileContents contents;
    // -layout keeps what stands side by side on the page on one line of text, which gives the
    // questions row by row as a person reads them.
    contents.text = QString::fromUtf8(ReaderOutput(QStringLiteral("pdftotext"), {"-layout", path, "-"}));
    contents.pages = PdfPageCount(path);
    return contents;
}

// unrtf writes characters outside ASCII as numeric entities, so signs such as × and the Chinese
// title have to be decoded before the text can be searched.
FileContents ReadRtf(const QString &path)
{
    FileContents contents;
    const QString html = QString::fromUtf8(ReaderOutput(QStringLiteral("unrtf"), {"--html", path}));
    static const QRegularExpression entity(QStringLiteral("&#(\\d+);"));
    // Marks the end of the part already copied. For "A&#215;B" the match starts at 1, so "A" is
    // copied, then × is added and done becomes 7. The tail from 7 on is "B".
    qsizetype done = 0;
    for (auto it = entity.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        contents.text += html.mid(done, match.capturedStart() - done);
        // One QChar holds one UTF-16 unit, which is enough for code points up to 65535, such as
        // 215 for ×.
        contents.text += QChar(match.captured(1).toInt());
        done = match.capturedEnd();
    }
    contents.text += html.mid(done);
    // One section per page.
    contents.pages = int(ReadAll(path).count("\\sectd"));
    return contents;
}

// The script prints the page count on the first line and then one line per row of cells. Its page
// count is the number of horizontal breaks plus one, so two breaks mean three pages. xlrd loads
// the breaks just when formatting_info is on.
FileContents ReadXls(const QString &path)
{
    static const char script[] = R"(
import sys, xlrd
book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
sheet = book.sheet_by_index(0)
print(len(sheet.horizontal_page_breaks) + 1)
for r in range(sheet.nrows):
    print(' '.join(str(sheet.cell_value(r, c)) for c in range(sheet.ncols)))
)";
    // With -c, Python puts "-c" itself in sys.argv[0], so the path arrives as sys.argv[1], where
    // the script looks for it.
    const QString out = QString::fromUtf8(ReaderOutput(QStringLiteral("/usr/bin/python3"), {"-c", script, path}));
    FileContents contents;
    // If the script fails and prints nothing, toInt() gives 0, which no case expects, so the
    // failure shows as a wrong page count.
    contents.pages = out.section(QLatin1Char('\n'), 0, 0).toInt();
    contents.text = out.section(QLatin1Char('\n'), 1);
    return contents;
}

FileContents ReadText(const QString &path)
{
    const QByteArray bytes = ReadAll(path);
    // A form feed closes a page of a text file, the last one included, so their number is the page
    // count without adding one.
    return {QString::fromUtf8(bytes), int(bytes.count('\f'))};
}

QString Summary(int questions, int pages, std::uint32_t seed, const QString &path)
{
    // The path is filled in last. Put in earlier, a percent sign with a digit in it could be taken
    // for the place of a later value.
    return QStringLiteral("numerelle: 总题量: %1 题,总页数: %2 页, 种子 %3, 已写入 %4\n")
        .arg(questions)
        .arg(pages)
        .arg(seed)
        .arg(path);
}

} // namespace

TEST(CommandLineOutput, EachFormatHoldsTheQuestionsAndPagesTheSummarySays)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // These settings repeat the switches of the Whole.XLS case below: 60 questions, 3 operators,
    // numbers up to 20, whole numbers. A change on one side needs the same change on the other.
    AdvancedBatchSettings whole;
    whole.countText = QStringLiteral("60");
    whole.operators = 3;
    whole.largestText = QStringLiteral("20");
    whole.integerOnly = true;
    // The expected questions come from the core library with the seed given on the command line,
    // so the seed inside arguments, the one passed to the list and the seed field must agree. The
    // mixed-case Whole.XLS also checks that the extension is recognised in capitals.
    const struct
    {
        const char *file;
        QStringList arguments;
        QStringList expected;
        std::uint32_t seed;
        int pages;
        std::function<FileContents(const QString &)> read;
        bool tooLong = false; // questions too long for 6 columns at 16 points: the layout says what it did
    } cases[] = {
        // 100 questions within 20 fill one page.
        {"sheet.pdf", {"--simple", "6=25,7=25,8=25,9=25", "--seed", "11"},
         Lines(SimpleList({{6, "25"}, {7, "25"}, {8, "25"}, {9, "25"}}, 11)), 11, 1, ReadPdf},
        {"sheet.pdf", {"--simple", "10=400", "--seed", "3"}, Lines(SimpleList({{10, "400"}}, 3)), 3, 3, ReadPdf},
        {"sheet.rtf", {"--simple", "10=400", "--seed", "3"}, Lines(SimpleList({{10, "400"}}, 3)), 3, 3, ReadRtf},
        {"sheet.xls", {"--simple", "10=400", "--seed", "3"}, Lines(SimpleList({{10, "400"}}, 3)), 3, 3, ReadXls},
        {"sheet.txt", {"--simple", "10=400", "--seed", "3"}, Lines(SimpleList({{10, "400"}}, 3)), 3, 3, ReadText},
        {"Whole.XLS", {"--advanced", "60", "--operators", "3", "--max", "20", "--integer", "--seed", "5"},
         Lines(AdvancedList(whole, 5)), 5, 1, ReadXls, true},
        {"one column.txt", {"--simple", "13=45,15=30", "--seed", "8", "--columns", "1"},
         Lines(SimpleList({{13, "45"}, {15, "30"}}, 8)), 8, 3, ReadText},
    };
    for (const auto &c : cases) {
        const QString path = dir.filePath(QString::fromUtf8(c.file));
        const ProcessResult run = RunHeadless(c.arguments + QStringList{"-o", path});
        const std::string where = c.arguments.join(' ').toStdString() + " -o " + c.file;
        ASSERT_EQ(run.exitCode, 0) << where << ": " << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << where;
        QString err = QString::fromUtf8(run.err);
        // The layout's note comes on a line of its own before the summary. It is checked and cut
        // off here, so that what remains can be compared exactly as in the other cases.
        if (c.tooLong) {
            const QString note = err.section(QLatin1Char('\n'), 0, 0);
            EXPECT_TRUE(note.startsWith(QStringLiteral("numerelle: 题目过长: "))) << where << ": " << note.toStdString();
            EXPECT_TRUE(note.contains(QStringLiteral("--columns "))) << where;
            err = err.section(QLatin1Char('\n'), 1);
        }
        // Compares the whole of the remaining standard error, so a stray warning in front of or
        // after the summary fails the case.
        EXPECT_EQ(err, Summary(int(c.expected.size()), c.pages, c.seed, path)) << where;

        const FileContents contents = c.read(path);
        // The same page count was just compared with the summary. Checking it in the file as well
        // catches a summary that agrees with the table while the file does not.
        EXPECT_EQ(contents.pages, c.pages) << where;
        EXPECT_EQ(Questions(contents.text), c.expected) << where;
        EXPECT_TRUE(contents.text.contains(QStringLiteral("数学口算练习"))) << where;
        // Two cases share the name sheet.pdf. Removing the file keeps a run that wrote nothing
        // from being judged by its predecessor's sheet.
        QFile::remove(path);
    }
}

// The note on a sheet the layout had to fit offers only what would still
// help: never the columns already laid out, operators only where the sheet
// has them.
TEST(CommandLineOutput, TheLayoutNoteOffersOnlyRemediesThatHelp)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
    const struct {
        QStringList arguments;
        // Tells whether the note should mention operators, which the --advanced sheet has as a
        // setting and the --simple ones do not.
        bool operators;
    } cases[] = {
        {{"--simple", "11=60", "--seed", "5", "--font-size", "60"}, false},
        {{"--simple", "16=30", "--seed", "5", "--font-size", "11", "--columns", "12"}, false},
        {{"--simple", "16=30", "--seed", "5", "--font-size", "40", "--columns", "12"}, false},
        {{"--advanced", "12", "--seed", "3"}, true},
    };
    // Picks up the column count the layout says it changed to. The next pattern picks up the count
    // it offers as a remedy, and the two must not be confused.
    const QRegularExpression laidOut(QStringLiteral("已改为 (\\d+) 列"));
    const QRegularExpression columns(QStringLiteral("--columns (\\d+)"));
    for (const auto &c : cases) {
        const std::string where = c.arguments.join(' ').toStdString();
        const ProcessResult run = RunHeadless(c.arguments + QStringList{"-o", pdf});
        ASSERT_EQ(run.exitCode, 0) << where << ": " << run.err.toStdString();
        const QString note = QString::fromUtf8(run.err).section(QLatin1Char('\n'), 0, 0);
        ASSERT_TRUE(note.startsWith(QStringLiteral("numerelle: 题目过长: "))) << where << ": " << note.toStdString();
        EXPECT_EQ(note.contains(QStringLiteral("运算符")), c.operators) << where << ": " << note.toStdString();
        // The columns the run asked for: the value after --columns, or 6, the program's default,
        // when the option is not given.
        const int asked = c.arguments.contains(QStringLiteral("--columns"))
                              ? c.arguments[c.arguments.indexOf(QStringLiteral("--columns")) + 1].toInt()
                              : 6;
        const QRegularExpressionMatch narrowed = laidOut.match(note);
        // If the note reports no change, the sheet still has the columns that were asked for.
        const int inUse = narrowed.hasMatch() ? narrowed.captured(1).toInt() : asked;
        const QRegularExpressionMatch offered = columns.match(note);
        if (offered.hasMatch()) {
            // Only fewer columns make the cells wider. If the note says the sheet was changed to 5
            // columns, an offer of 5 or more fails and an offer of 4 passes. A note without an
            // offer is accepted too.
            EXPECT_LT(offered.captured(1).toInt(), inUse) << where << ": " << note.toStdString();
        }
    }
}

TEST(CommandLineOutput, LayoutOptionsReachThePages)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // 45 + 100 + 155 = 300 questions, enough for several pages. The same seed and order for each
    // file leave the layout options as the sole difference between them.
    const QStringList sheet{"--simple", "13=45,14=100,15=155", "--seed", "21", "--no-shuffle"};
    // Returns the path so that the file can be inspected later. A failed run is recorded with
    // EXPECT because gtest's ASSERT macros return without a value and cannot stand in a lambda
    // that returns one.
    const auto write = [&](const QString &name, const QStringList &layout) {
        const QString path = dir.filePath(name);
        const ProcessResult run = RunHeadless(sheet + QStringList{"-o", path} + layout);
        EXPECT_EQ(run.exitCode, 0) << name.toStdString() << ": " << run.err.toStdString();
        return path;
    };
    const QString standard = write(QStringLiteral("standard.pdf"), {});
    const QString custom =
        write(QStringLiteral("custom.pdf"), {"--columns=3", "--font-size", "32", "--row-spacing", "4"});
    // Uses a font whose name in the PDF differs from those of the header and footer, so that its
    // presence can be tied to the questions.
    const QString noto = write(QStringLiteral("noto.pdf"), {"--font", "Noto Sans Mono CJK SC"});
    // Four clicks down leave rows of 8-point questions just clear of each other.
    const QString tight = write(QStringLiteral("tight.pdf"), {"--font-size", "8", "--row-spacing", "-4"});

    // Rows across the columns: each line of text holds that many questions.
    const auto questionsPerLine = [](const QString &path) {
        // A map is sorted by key, so its last entry is the largest number of questions found on
        // one line, however often it occurs. A short last row therefore does no harm. Lines
        // without questions are left out, and at least one line must have some, since an empty map
        // has no last entry.
        std::map<qsizetype, int> counts;
        for (const QString &line : QString::fromUtf8(ReaderOutput(QStringLiteral("pdftotext"), {"-layout", path, "-"})).split('\n'))
            if (const qsizetype n = Questions(line).size())
                ++counts[n];
        return counts.rbegin()->first;
    };
    // No --columns was given, so this is the default of 6. The next check shows that the
    // --columns=3 spelling is understood as well.
    EXPECT_EQ(questionsPerLine(standard), 6);
    EXPECT_EQ(questionsPerLine(custom), 3);

    // The standard sheet is the yardstick: larger questions in fewer columns must take more pages,
    // smaller ones in closer rows must take fewer.
    const int standardPages = ReadPdf(standard).pages;
    EXPECT_GT(ReadPdf(custom).pages, standardPages);
    EXPECT_LT(ReadPdf(tight).pages, standardPages);

    // The question font: the face embedded (the header and footer use no
    // Noto face), and the height of a question's box.
    EXPECT_FALSE(ReaderOutput(QStringLiteral("pdffonts"), {standard}).contains("Noto"));
    EXPECT_TRUE(ReaderOutput(QStringLiteral("pdffonts"), {noto}).contains("NotoSansMonoCJK"));
    // Takes the box of the word 9×9= on the first page, so that question has to be there in the
    // files measured. The bracket before the first 9 in the pattern keeps 19×9= from matching. If
    // the word is not found, the height is 0.
    const auto questionHeight = [](const QString &path) {
        const QString boxes = QString::fromUtf8(ReaderOutput(QStringLiteral("pdftotext"), {"-bbox", "-f", "1", "-l", "1", path, "-"}));
        static const QRegularExpression word(
            QStringLiteral("yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">9×9=<"));
        const QRegularExpressionMatch match = word.match(boxes);
        return match.hasMatch() ? match.captured(2).toDouble() - match.captured(1).toDouble() : 0.0;
    };
    const double standardHeight = questionHeight(standard);
    // Guards the division below, as 0 stands for a question that was not found.
    ASSERT_GT(standardHeight, 0);
    // Size 32 against the default 16 should double the box, 32 / 16 = 2. The tolerance of 0.15
    // leaves room for rounding in the reported coordinates.
    EXPECT_NEAR(questionHeight(custom) / standardHeight, 2.0, 0.15);
}

TEST(CommandLineOutput, TheSameSeedGivesTheSameQuestionsAndAnotherSeedOthers)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The seed is the one thing that differs between these runs, so a difference in the questions
    // can come from nothing else.
    const auto write = [&](const QString &name, const char *seed) {
        const QString path = dir.filePath(name);
        const ProcessResult run = RunHeadless({"--simple", "6=25,7=25,8=25,9=25", "--seed", seed, "-o", path});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        return path;
    };
    const QStringList first = Questions(ReadPdf(write("first.pdf", "2024")).text);
    const QStringList again = Questions(ReadPdf(write("again.pdf", "2024")).text);
    const QStringList other = Questions(ReadPdf(write("other.pdf", "2025")).text);
    // Makes sure that the lists are complete, 4 × 25 questions, before they are compared. Two
    // empty lists would also be equal.
    EXPECT_EQ(first.size(), 100);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);

    // A sheet seeded from the clock names its seed; that seed makes it again.
    // (Text files: long random questions may overrun their cells on a PDF
    // page, which garbles the order pdftotext reads them in.)
    const QString clocked = dir.filePath(QStringLiteral("clocked.txt"));
    // No --seed here, so the program has to choose one and report it in its summary.
    const ProcessResult run = RunHeadless({"--advanced", "40", "--integer", "-o", clocked});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The commas on both sides tie the match to the seed's place in the summary and keep digits in
    // the path out of it.
    const QRegularExpressionMatch seed =
        QRegularExpression(QStringLiteral(", 种子 (\\d+), ")).match(QString::fromUtf8(run.err));
    ASSERT_TRUE(seed.hasMatch()) << run.err.toStdString();
    const QString remade = dir.filePath(QStringLiteral("remade.txt"));
    // The other switches must be repeated exactly, because the seed alone does not fix the
    // questions.
    ASSERT_EQ(RunHeadless({"--advanced", "40", "--integer", "--seed", seed.captured(1), "-o", remade}).exitCode, 0);
    EXPECT_EQ(Questions(ReadText(clocked).text).size(), 40);
    EXPECT_EQ(ReadAll(remade), ReadAll(clocked));
    // Text files carry no date: they agree byte for byte.
    const QByteArray text = ReadAll(write("first.txt", "77"));
    // Keeps the comparison below from passing on two files that could not be read or were written
    // empty.
    EXPECT_FALSE(text.isEmpty());
    EXPECT_EQ(ReadAll(write("again.txt", "77")), text);
}

TEST(CommandLineOutput, UsageAndInputErrorsExitWithTwoAndLeaveAnExistingFileAsItWas)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Its bytes look like a small text worksheet, but what matters is that a run which touches the
    // file cannot leave the same content by chance.
    const QByteArray old("an older worksheet\r\n\f");
    // Every format of the registry, as the message lists them.
    const QStringList formats = report::exportExtensions();
    // Joins the extensions with commas and puts the Chinese "or" before the last one, so that
    // three formats read as "a, b 或 c". Taken from the registry, the expected message follows when
    // a format is added.
    const QString extensions = QStringLiteral("%1 或 %2").arg(formats.mid(0, formats.size() - 1).join(QStringLiteral(", ")), formats.last());
    // The messages hold {dir} and {extensions} where the text is known just at run time. The loop
    // fills them in before comparing.
    const struct
    {
        const char *file;
        QStringList arguments;
        const char *message;
    } cases[] = {
        {"sheet.doc", {"--simple", "1=20"}, "文件 \"{dir}/sheet.doc\" 的扩展名应为 {extensions} (用 --help 查看用法)"},
        {"sheet", {"--simple", "1=20"}, "文件 \"{dir}/sheet\" 的扩展名应为 {extensions} (用 --help 查看用法)"},
        {"sheet.pdf.bak", {"--simple", "1=20"}, "文件 \"{dir}/sheet.pdf.bak\" 的扩展名应为 {extensions} (用 --help 查看用法)"},
        {"sheet.pdf", {"--simple", "1=abc"}, "--simple 题型 1 的题数应为 0 到 1000000 的整数, 而不是 \"abc\" (用 --help 查看用法)"},
        {"sheet.pdf", {"--simple", "1=0"}, "没有出任何题目, 未写入文件 {dir}/sheet.pdf"},
        {"sheet.xls", {"--advanced", "0"}, "没有出任何题目, 未写入文件 {dir}/sheet.xls"},
        {"sheet.xls", {"--advanced", "5", "--max", "0"}, "--max 的最大数应为 1 到 2147483646 的整数, 而不是 \"0\" (用 --help 查看用法)"},
        {"sheet.pdf", {"--simple", "1=20", "--columns", "0"}, "--columns 的列数应为 1 到 100 的整数, 而不是 \"0\" (用 --help 查看用法)"},
        {"sheet.pdf", {"--simple", "1=20", "--columns", "101"}, "--columns 的列数应为 1 到 100 的整数, 而不是 \"101\" (用 --help 查看用法)"},
        {"sheet.pdf", {"--simple", "1=20", "--columns", "six"}, "--columns 的列数应为 1 到 100 的整数, 而不是 \"six\" (用 --help 查看用法)"},
        {"sheet.pdf", {"--simple", "1=20", "--columns", "0x4"}, "--columns 的列数应为 1 到 100 的整数, 而不是 \"0x4\" (用 --help 查看用法)"},
        {"sheet.pdf", {"--simple", "1=20", "--columns", "3", "--columns", "4"}, "选项 --columns 重复出现 (用 --help 查看用法)"},
        {"sheet.pdf", {"--simple", "1=20", "--font-size", "0"}, "--font-size 的字号应为 1 到 100 的整数, 而不是 \"0\" (用 --help 查看用法)"},
        {"sheet.pdf", {"--simple", "1=20", "--font-size", "101"}, "--font-size 的字号应为 1 到 100 的整数, 而不是 \"101\" (用 --help 查看用法)"},
        {"sheet.pdf", {"--simple", "1=20", "--font-size", "1e1"}, "--font-size 的字号应为 1 到 100 的整数, 而不是 \"1e1\" (用 --help 查看用法)"},
        {"sheet.pdf", {"--simple", "1=20", "--row-spacing", "-7"}, "--row-spacing 的行距应为 -6 到 100 的整数, 而不是 \"-7\" (用 --help 查看用法)"},
        // Two clicks down, rows of 16-point questions would lie over each other; at 8 points not yet.
        {"sheet.pdf", {"--simple", "1=20", "--row-spacing", "-2"}, "--row-spacing 的参数 \"-2\" 无效: 字号 16 磅时应为 -1 到 100 的整数, 再小各行题目就会重叠"},
        {"sheet.pdf", {"--simple", "1=20", "--font-size", "8", "--row-spacing", "-5"}, "--row-spacing 的参数 \"-5\" 无效: 字号 8 磅时应为 -4 到 100 的整数, 再小各行题目就会重叠"},
        {"sheet.pdf", {"--simple", "1=20", "--row-spacing", "101"}, "--row-spacing 的行距应为 -6 到 100 的整数, 而不是 \"101\" (用 --help 查看用法)"},
        {"sheet.pdf", {"--simple", "1=20", "--row-spacing", "+1"}, "--row-spacing 的行距应为 -6 到 100 的整数, 而不是 \"+1\" (用 --help 查看用法)"},
        {"sheet.pdf", {"--simple", "1=20", "--row-spacing", "--1"}, "--row-spacing 的行距应为 -6 到 100 的整数, 而不是 \"--1\" (用 --help 查看用法)"},
        // Three operators between 1s make only 64 different questions: no short file.
        {"sheet.pdf", {"--advanced", "100", "--operators", "3", "--pairs", "0", "--max", "1", "--allow-negative", "--seed", "5"},
         "在 200180 次尝试中只找到 64 道符合条件的不同题目, 要求的是 100 道; 没有写入文件 (加 --allow-short 则照样写入)"},
        {"sheet.pdf", {"--simple", "1=20", "--row-spacing"}, "--row-spacing 的行距应为 -6 到 100 的整数, 而不是 \"-o\" (用 --help 查看用法)"},
        {"sheet.pdf", {"--simple", "1=20", "--font", "No Such Face"}, "字体 \"No Such Face\" 未安装 (fc-list : family 可列出已安装的字体)"},
        {"sheet.pdf", {"--simple", "1=20", "--font", ""}, "--font 的字体名为空 (用 --help 查看用法)"},
        {"sheet.pdf", {"--simple", "1=20", "-o", "second.pdf"}, "选项 -o/--output 重复出现 (用 --help 查看用法)"},
        {"sheet.pdf", {"--simple", "1=20", "--bogus"}, "未知选项“bogus”。 (用 --help 查看用法)"},
    };
    for (const auto &c : cases) {
        const QString path = dir.filePath(QString::fromUtf8(c.file));
        // The older file stands at the target before the program starts, so an early truncation
        // would be noticed even though the run is refused.
        WriteAll(path, old);
        const std::string where = c.arguments.join(' ').toStdString() + " -o " + c.file;
        // The loop puts "-o" and the path after the case's own arguments. That is why the case
        // ending in a bare --row-spacing expects "-o" to be quoted as its value, and why the case
        // with its own -o expects a complaint about a repeated option.
        ExpectUsageError(RunHeadless(c.arguments + QStringList{"-o", path}), where,
                         QString::fromUtf8(c.message)
                             .replace(QStringLiteral("{dir}"), dir.path())
                             .replace(QStringLiteral("{extensions}"), extensions));
        EXPECT_EQ(ReadAll(path), old) << where;
        // The older file must be the sole entry in the folder, so a temporary file left behind by
        // a refused run fails the case. This is also why each round removes its file at the end.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                  QStringList{QString::fromUtf8(c.file)})
            << where;
        QFile::remove(path);
    }

    // Layout options without a file, and -o without a name.
    for (const QStringList &arguments : {QStringList{"--simple", "1=20", "--columns", "3"},
                                         QStringList{"--simple", "1=20", "--row-spacing=2"},
                                         QStringList{"--simple", "1=20", "-o"}}) {
        // Nothing names a file in these runs, so the check is that they are refused with a single
        // line on standard error and that no questions are listed instead.
        const ProcessResult run = RunHeadless(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
    }
}

// These requests are well formed, so the fault shows when the file is written. That is status 1,
// where a refused request gives 2.
TEST(CommandLineOutput, AFailedWriteExitsWithOneNamesThePathAndLeavesAnExistingFileAsItWas)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A plain file used as a folder in the path of one case below, so that the system refuses the
    // path itself.
    const QString plainFile = dir.filePath(QStringLiteral("plain"));
    WriteAll(plainFile, "not a folder");
    const QString folder = dir.filePath(QStringLiteral("folder.pdf"));
    // The folder carries a .pdf name so that it passes the check of the extension and the run gets
    // as far as writing.
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString existing = dir.filePath(QStringLiteral("existing.xls"));
    const QByteArray old("an older workbook");
    // Stands at the target of the last case, where 70000 questions in one column need more than
    // the 65536 rows a worksheet can hold.
    WriteAll(existing, old);

    // The reason after the path is the system's, in Chinese.
    const struct
    {
        QString path;
        QStringList arguments;
        QString reason;
    } cases[] = {
        {dir.filePath(QStringLiteral("missing/sheet.pdf")), {"--simple", "1=20"}, "没有那个文件或目录"},
        {plainFile + QStringLiteral("/sheet.rtf"), {"--simple", "1=20"}, "路径中有一部分不是目录"},
        {folder, {"--simple", "1=20"}, "这是一个目录"},
        // More rows than one worksheet of the workbook holds.
        {existing, {"--simple", "16=70000", "--columns", "1"}, "65536"},
    };
    for (const auto &c : cases) {
        const ProcessResult run = RunHeadless(c.arguments + QStringList{"-o", c.path});
        const std::string where = c.path.toStdString();
        EXPECT_EQ(run.exitCode, 1) << where << ": " << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << where;
        // One line break means one message: the failure must not be followed by a summary or a
        // second complaint.
        EXPECT_EQ(run.err.count('\n'), 1) << where << ": " << run.err.toStdString();
        const QString err = QString::fromUtf8(run.err);
        EXPECT_TRUE(err.contains(c.path)) << where << ": " << run.err.toStdString();
        // The reason is searched from the path onwards, so a match earlier in the line does not
        // count.
        EXPECT_TRUE(err.mid(err.indexOf(c.path)).contains(c.reason)) << where << ": " << run.err.toStdString();
    }
    EXPECT_EQ(ReadAll(existing), old);
    EXPECT_EQ(ReadAll(plainFile), QByteArray("not a folder"));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    // The names are in alphabetical order because entryList sorts by name unless told otherwise.
    // The outer parentheses keep the commas of the list from being read as separate macro
    // arguments.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              (QStringList{"existing.xls", "folder.pdf", "plain"}));
    // A temporary file could also have been dropped inside the folder that was named as the
    // target, which the listing above would not show.
    EXPECT_TRUE(QDir(folder).isEmpty());
}

TEST(CommandLineOutput, ManualListsEveryExerciseTypeWithItsBank)
{
    const QString manual = ManualPage();
    // The heading and the table's format lines are searched as one block, so another table in the
    // manual cannot be taken for this one.
    const qsizetype begin = manual.indexOf(QStringLiteral(".SH 题型\n.TS\nl l r.\n"));
    ASSERT_GE(begin, 0);
    // Steps from the format line to the line break that ends it and one further, to the first
    // character of the first row.
    const qsizetype rows = manual.indexOf(u'\n', manual.indexOf(QStringLiteral("l l r."), begin)) + 1;
    const QStringList listed = manual.mid(rows, manual.indexOf(QStringLiteral(".TE"), rows) - rows)
                                   .split(u'\n', Qt::SkipEmptyParts);
    QStringList expected;
    // Walks the types in the program's own order, so a row that is missing, doubled or out of
    // place in the manual makes the texts differ.
    for (const numerelle::ExerciseType &type : numerelle::kExerciseTypes) {
        // The caption without its star and the blank after it, dashes as roff writes them;
        // the bank where the dialog's label shows it.
        QString caption = QString::fromUtf8(type.caption).mid(1).trimmed();
        // The captions are changed to the manual's spelling, not the other way round, so a dash
        // written plainly in the manual is found.
        caption.replace(u'-', QStringLiteral("\\-"));
        QString row = QStringLiteral("%1\t%2").arg(type.number).arg(caption);
        // A parenthesis in the label decides whether the row has a third column. Types without one
        // end after the caption, with no trailing tab.
        if (QString::fromUtf8(type.label).contains(u'('))
            row += QStringLiteral("\t%1").arg(type.bankSize);
        expected << row;
    }
    // Joined into one text, the two lists are shown by gtest as a line-by-line difference, which
    // points at the wrong row.
    EXPECT_EQ(listed.join(u'\n').toStdString(), expected.join(u'\n').toStdString());
}

TEST(CommandLineOutput, HelpAndManualNameEveryOption)
{
    const ProcessResult help = RunHeadless({"--help"});
    ASSERT_EQ(help.exitCode, 0);
    const QString text = QString::fromUtf8(help.out);
    const QString manual = ManualPage();
    // An empty manual is stopped here, since it would otherwise produce one failure for each
    // option in the loop.
    ASSERT_FALSE(manual.isEmpty());
    // Every option the parser knows, with the default and range where it has them.
    const struct
    {
        const char *option;
        const char *detail;
    } options[] = {
        {"--simple", "1 到 16"},      {"--advanced", "0 到 1000000"}, {"--operators", "3 到 100, 默认 4"},
        {"--pairs", "0 到 100, 默认 1"}, {"--max", "默认 10"},          {"--allow-negative", ""},
        {"--at-least-one", ""},         {"--integer", ""},              {"--allow-short", "退出状态 2"},
        {"--seed", "0 到 4294967295"},
        {"--allow-repeats", ""},        {"--no-shuffle", ""},           {"--output", ".xls"},
        {"--columns", "1 到 100, 默认 6"}, {"--font-size", "1 到 100, 默认 16"}, {"--font", "默认 \"黑体\""},
        {"--row-spacing", "-6 到 100, 默认 0"}, {"--help", ""},           {"--version", ""},
    };
    for (const auto &o : options) {
        // The pattern built from this name asks for a blank or the line's end after it, so --font
        // does not pick the line of --font-size. If no line fits, value(0) gives an empty string.
        const QString option = QString::fromUtf8(o.option);
        // The option's own line: "  --name ..." or "  -x, --name ...".
        const QString line = text.split('\n')
                                 .filter(QRegularExpression(QStringLiteral("^  (-., )?%1(\\s|$)")
                                                                .arg(QRegularExpression::escape(option))))
                                 .value(0);
        // The detail must stand on the option's own line. A range that appears elsewhere in the
        // help does not satisfy the check.
        EXPECT_TRUE(line.contains(QString::fromUtf8(o.detail))) << o.option << ": \"" << line.toStdString() << '"';
        // roff writes the dashes of options as \-.
        EXPECT_TRUE(manual.contains(QString(option).replace(QLatin1String("-"), QLatin1String("\\-"))))
            << o.option << " missing from the manual page";
    }
    EXPECT_TRUE(text.contains(QStringLiteral("例:")));
    EXPECT_TRUE(text.contains(QStringLiteral("-o 口算.pdf")));
}

TEST(CommandLineOutput, AShortFileOnlyOnRequestAndTheSummaryStaysOnOneLine)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Three operators between 1s: 64 different questions, 100 asked for.
    const QStringList shortOfQuestions{"--advanced", "100", "--operators", "3", "--pairs", "0", "--max", "1",
                                       "--allow-negative", "--seed", "5"};
    // The line break is part of the file's name. It is there to see whether the summary can be
    // split in two by a path.
    const QString path = dir.filePath(QStringLiteral("two\nlines.txt"));
    const ProcessResult run = RunHeadless(shortOfQuestions + QStringList{"--allow-short", "-o", path});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Each question has one equals sign. With four signs to choose from in each of the three
    // places between the 1s, there are 4 × 4 × 4 = 64 different questions.
    EXPECT_EQ(ReadAll(path).count("="), 64);
    const QStringList lines = QString::fromUtf8(run.err).split(u'\n', Qt::SkipEmptyParts);
    // One line for the shortage and one for the summary. A line break printed as it stands in the
    // path would make a third.
    ASSERT_EQ(lines.size(), 2) << run.err.toStdString();
    // The note has to name both numbers, the 64 found and the 100 asked for, although the run
    // succeeds.
    EXPECT_TRUE(lines[0].contains(QStringLiteral("次尝试中只找到 64 道")) && lines[0].contains(QStringLiteral("100")))
        << run.err.toStdString();
    // The summary must end with the path, its line break written as a backslash and an n, while
    // the file itself was read above under its real name.
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("已写入 ") + dir.path() + QStringLiteral("/two\\nlines.txt")))
        << run.err.toStdString();
}
