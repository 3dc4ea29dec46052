// Class sets on the command line: --copies and --roster, the sheet code and
// --code, one file per pupil, and single sheets as they were.
#include "cli_support.h"

#include "core/sheetrecipe.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace numerelle;
using namespace numerelle::clitest;
using testcommon::PdfPageTexts;

namespace {

// Gives every test a folder of its own, so rosters and sheets with the same file names do not
// meet. It goes away with the fixture.
class CommandLineClassSet : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString path(const QString &name) const { return dir.filePath(name); }

    ProcessResult run(const QStringList &arguments) { return Numerelle(arguments, WithoutDisplay()); }

    // The codes printed on the pages, in page order.
    static QStringList CodesOf(const QStringList &pages)
    {
        // The pattern lets I, L and O through although codes do not use them; it is there to find
        // a code on a page, not to judge it. It is static so that it is compiled once.
        static const QRegularExpression code(QStringLiteral("卷号:([2-9A-Z]{12})"));
        QStringList codes;
        for (const QString &page : pages) {
            const QRegularExpressionMatch match = code.match(page);
            // A page without a code still adds an entry. The list therefore stays as long as the
            // list of pages, and codes[k] belongs to page k.
            codes << (match.hasMatch() ? match.captured(1) : QStringLiteral("<none>"));
        }
        return codes;
    }

    QTemporaryDir dir;
};

// The first two entries are the mode and its counts, 60 questions in all; the seed comes last.
// Tests that bring a sheet back by its code take mid(0, 2) to leave the seed out, so the order
// here matters.
const QStringList kSheet = {"--simple", "11=20,14=20,15=20", "--seed", "4242"};

TEST_F(CommandLineClassSet, VariantsDifferCarryTheirCodesAndTheCodesBringThemBack)
{
    const ProcessResult set = run(kSheet + QStringList{"--copies", "3", "--answers", "-o", path("set.pdf")});
    ASSERT_EQ(set.exitCode, 0) << set.err.toStdString();
    // 3 sheets of 60 questions make 180, and each sheet has one question page and one answer page,
    // which makes 6. The whole line is compared, so nothing else may be said on standard error.
    EXPECT_EQ(set.err.toStdString(), QStringLiteral("numerelle: 3 份, 总题量: 180 题, 总页数: 6 页, 种子 4242, 已写入 %1\n")
                                         .arg(path("set.pdf"))
                                         .toStdString());
    // The three question pages, then the three answer pages, each with its variant's code.
    const QStringList codes = CodesOf(PdfPageTexts(path("set.pdf")));
    // Fatal, because the loop reads up to codes[5].
    ASSERT_EQ(codes.size(), 6);
    QStringList lists;
    for (int k = 0; k < 3; ++k) {
        // Without --answers-at the keys follow all the sheets, so the key of the sheet on page k
        // is on page k + 3.
        EXPECT_EQ(codes[k], codes[k + 3]);
        const ProcessResult again = run({"--simple", "11=20,14=20,15=20", "--code", codes[k]});
        ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
        // Neither seed nor variant number was given to this run, only the code. It must print what
        // the core function makes from the variant's own seed, derived from 4242 and k.
        EXPECT_EQ(again.out, Printed(SimpleList({{11, "20"}, {14, "20"}, {15, "20"}}, VariantSeed(4242, k))))
            << "variant " << k;
        const QString list = QString::fromUtf8(again.out);
        // 20 questions with each sign show that the counts came through too and not only the seed.
        EXPECT_EQ(list.count(u'×'), 20);
        EXPECT_EQ(list.count(u'÷'), 20);
        EXPECT_EQ(list.count(u'+'), 20);
        lists << list;
    }
    // A set drops duplicates, so a size of 3 means that no two variants share a code, and below,
    // that no two have the same questions.
    EXPECT_EQ(QSet<QString>(codes.begin(), codes.end()).size(), 3);
    EXPECT_EQ(QSet<QString>(lists.begin(), lists.end()).size(), 3);

    // A code brings its sheet back as a file too, the code on its footer.
    const ProcessResult one = run({"--simple", "11=20,14=20,15=20", "--code", codes[1].toLower(), "-o", path("one.pdf")});
    ASSERT_EQ(one.exitCode, 0) << one.err.toStdString();
    // The code was typed in lower case but is reported in capitals. The seed named here is that of
    // variant 1, not the 4242 the set was started with.
    EXPECT_TRUE(one.err.contains(QStringLiteral(", 种子 %1, 卷号 %2,").arg(VariantSeed(4242, 1)).arg(codes[1]).toUtf8()))
        << one.err.toStdString();
    // A single entry also says that the file has one page, since CodesOf adds one for each.
    EXPECT_EQ(CodesOf(PdfPageTexts(path("one.pdf"))), QStringList{codes[1]});
}

// Whose page it is and what: "张三 sheet", "张三 key".
QStringList PageKinds(const QStringList &pages)
{
    // The name is taken up to the next white space, which is enough for the two names used here;
    // one with a blank in it would be cut short.
    static const QRegularExpression name(QStringLiteral("姓名:(\\S+)"));
    QStringList kinds;
    for (const QString &page : pages)
        kinds << name.match(page).captured(1)
                + (page.contains(QStringLiteral("数学口算练习(答案)")) ? QStringLiteral(" key") : QStringLiteral(" sheet"));
    return kinds;
}

// Prepares one class in three ways in a single file and once with a file for each pupil, then
// compares page texts. The order of pages may depend on --answers-at; what stands on a page may
// not.
TEST_F(CommandLineClassSet, AnswersGoAfterEachSheetOrAllAtTheEndInOneFileAndAfterTheirSheetInAFileEach)
{
    WriteAll(path("names.txt"), "张三\n李四\n");
    // 200 questions: two question pages and two answer pages a sheet.
    const QStringList set = {"--simple", "1=100,5=100", "--seed", "31", "--roster", path("names.txt"), "--answers"};
    const auto write = [&](const QStringList &more, const QString &file) {
        const ProcessResult written = run(set + more + QStringList{"-o", path(file)});
        EXPECT_EQ(written.exitCode, 0) << written.err.toStdString();
        // Two pupils with 200 questions make 400. Each has two question pages and two answer
        // pages, so the total is 8 pages wherever the answers go.
        EXPECT_TRUE(written.err.startsWith("numerelle: 2 份, 总题量: 400 题, 总页数: 8 页, 种子 31,"))
            << written.err.toStdString();
        return PdfPageTexts(path(file));
    };
    const QStringList each = write({"--answers-at", "each"}, "each.pdf");
    const QStringList end = write({"--answers-at", "end"}, "end.pdf");
    const QStringList byDefault = write({}, "default.pdf");
    const QString a = QStringLiteral("张三"), b = QStringLiteral("李四");
    // Pages 0 to 3 are the first pupil's and 4 to 7 the second's, with each key behind its sheet.
    // The comparisons below pick pages by these positions.
    EXPECT_EQ(PageKinds(each), (QStringList{a + " sheet", a + " sheet", a + " key", a + " key", b + " sheet",
                                            b + " sheet", b + " key", b + " key"}));
    // Fatal, as the comparison by position that follows makes no sense once the order is wrong.
    ASSERT_EQ(PageKinds(end), (QStringList{a + " sheet", a + " sheet", b + " sheet", b + " sheet", a + " key",
                                           a + " key", b + " key", b + " key"}));
    // The same pages, only in another order: every key stays its sheet's.
    EXPECT_EQ(end, (QStringList{each[0], each[1], each[4], each[5], each[2], each[3], each[6], each[7]}));
    // In the "each" file page 0 has the first pupil's code and page 4 the second's. With the keys
    // at the end the codes must therefore run first, first, second, second, and then the same
    // again.
    EXPECT_EQ(CodesOf(end), (QStringList{CodesOf(each)[0], CodesOf(each)[0], CodesOf(each)[4], CodesOf(each)[4],
                                         CodesOf(each)[0], CodesOf(each)[0], CodesOf(each)[4], CodesOf(each)[4]}));
    // Leaving the option out means "end", which agrees with AnswerPlace::AtEnd as the initial
    // value in WorksheetSettings.
    EXPECT_EQ(byDefault, end);

    // A file a pupil: each file keeps its key after its own sheet.
    const ProcessResult files = run(set + QStringList{"--answers-at", "end", "-o", path("class/{name}.pdf")});
    ASSERT_EQ(files.exitCode, 0) << files.err.toStdString();
    // The second pupil's file equals the last four pages of the "each" file, sheet before key,
    // although "end" was asked for: with one sheet in a file there is only one end.
    EXPECT_EQ(PdfPageTexts(path("class/李四.pdf")), each.mid(4));
}

TEST_F(CommandLineClassSet, ACodeIsRefusedWithOtherSettingsOrWhenItIsNoCode)
{
    const ProcessResult set = run(kSheet + QStringList{"--print-code", "-o", path("one.txt")});
    ASSERT_EQ(set.exitCode, 0) << set.err.toStdString();
    // The text file is passed as if it were one page, so the result has exactly one entry, the
    // first code found.
    const QStringList codes = CodesOf({QString::fromUtf8(ReadAll(path("one.txt")))});
    ASSERT_NE(codes.front(), QStringLiteral("<none>"));
    // One question more in one kind, 21 for 20, is enough for the code not to match. The next run
    // keeps the counts and changes only the shuffling, so the code has to cover both.
    ExpectUsageError(run({"--simple", "11=20,14=20,15=21", "--code", codes.front()}), "other counts",
                     QStringLiteral("卷号与题目设置不符"));
    ExpectUsageError(run({"--simple", "11=20,14=20,15=20", "--no-shuffle", "--code", codes.front()}), "no shuffle",
                     QStringLiteral("卷号与题目设置不符"));
    ExpectUsageError(run({"--simple", "11=20,14=20,15=20", "--code", "2222"}), "short",
                     QStringLiteral("卷号 \"2222\" 无效: 应为 12 个字母或数字"));
    // Typed in full width, the code is the one it looks like; a letter the
    // codes leave out is refused with their rule.
    QString wide;
    // Full-width forms stand 0xFEE0 above their ASCII characters: "2" (U+0032) becomes U+FF12 and
    // "A" (U+0041) becomes U+FF21.
    for (const QChar c : codes.front())
        wide += QChar(char16_t(c.unicode() + 0xFEE0));
    const ProcessResult again = run(kSheet.mid(0, 2) + QStringList{"--code", wide, "-o", path("again.txt")});
    ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
    // The second run did not ask for --print-code, yet the files are the same bytes. A sheet made
    // from a code prints that code without being told to.
    EXPECT_EQ(ReadAll(path("again.txt")), ReadAll(path("one.txt")));
    // 11 characters of a real code and the O make 12, so the length is right and the refusal has
    // to be about the letter.
    const QString withO = codes.front().left(11) + QLatin1Char('O');
    ExpectUsageError(run(kSheet.mid(0, 2) + QStringList{"--code", withO}), "O",
                     QStringLiteral("卷号 \"%1\" 无效: 不能有 “O”, 卷号只用数字 2–9 和字母 A–Z (不含 I、L、O)").arg(withO));
}

TEST_F(CommandLineClassSet, UsageRules)
{
    // Rows that combine --roster with another option need a list that can be read, so that the
    // clash is what gets reported.
    WriteAll(path("names.txt"), "张三\n");
    const struct
    {
        QStringList arguments;
        // A QString and not a char pointer as in the other tables, because the last row builds its
        // message from the temporary folder's path.
        QString message;
    } cases[] = {
        {{"--copies", "0", "-o", "x.pdf"}, "--copies 的份数应为 1 到 200 的整数, 而不是 \"0\" (用 --help 查看用法)"},
        {{"--copies", "201", "-o", "x.pdf"}, "--copies 的份数应为 1 到 200 的整数, 而不是 \"201\" (用 --help 查看用法)"},
        {{"--copies", "2"}, "选项 --copies 只用于 -o/--output (用 --help 查看用法)"},
        {{"--copies", "2", "--roster", path("names.txt"), "-o", "x.pdf"},
         "选项 --copies 和 --roster 只能选一个 (用 --help 查看用法)"},
        {{"--code", "22222222222", "--copies", "2", "-o", "x.pdf"},
         "选项 --copies 不能与 --code 一起使用 (用 --help 查看用法)"},
        {{"-o", "{n}.pdf"}, "文件名中的 {name} 和 {n} 只用于 --copies 或 --roster (用 --help 查看用法)"},
        {{"--copies", "2", "--answers-at", "end", "-o", "x.pdf"}, "选项 --answers-at 只用于 --answers (用 --help 查看用法)"},
        {{"--copies", "2", "--answers-only", "--answers-at", "each", "-o", "x.pdf"},
         "选项 --answers-at 只用于 --answers (用 --help 查看用法)"},
        {{"--copies", "2", "--answers", "--answers-at", "back", "-o", "x.pdf"},
         "--answers-at 的参数应为 each 或 end, 而不是 \"back\" (用 --help 查看用法)"},
        {{"--copies", "2", "-o", "{name}.pdf"}, "文件名中的 {name} 只用于 --roster (用 --help 查看用法)"},
        {{"--roster", path("missing.txt"), "-o", "x.pdf"},
         QStringLiteral("无法读取名单文件 \"%1\": 没有那个文件或目录").arg(path("missing.txt"))},
    };
    // "--simple 1=5" is put in front of every row, so the mode is always given and the refusal
    // comes from the options in the row.
    for (const auto &c : cases)
        ExpectUsageError(run(QStringList{"--simple", "1=5"} + c.arguments), c.arguments.join(' ').toStdString(),
                         c.message);
}

TEST_F(CommandLineClassSet, RosterNamesStandOnEveryPageOfTheirSheet)
{
    // Long enough that the program shortens it, which the test needs for the note on standard
    // error and for the printed name.
    const QString longName = QStringLiteral("阿卜杜勒·拉赫曼·穆罕默德·伊本·哈立德");
    // A spreadsheet's CSV: a header, the name in the first column, a blank line.
    WriteAll(path("class.csv"), ("姓名,学号\r\n张三,1\r\n\r\n" + longName + ",2\r\n\"Li, Ming\",3\r\n").toUtf8());
    const ProcessResult set =
        run({"--simple", "1=100,5=100", "--seed", "8", "--roster", path("class.csv"), "-o", path("class.pdf")});
    ASSERT_EQ(set.exitCode, 0) << set.err.toStdString();
    const QStringList lines = QString::fromUtf8(set.err).split(u'\n', Qt::SkipEmptyParts);
    // One note for the one shortened name and then the summary. The header and the blank line of
    // the file must cause neither a note nor a sheet.
    ASSERT_EQ(lines.size(), 2) << set.err.toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("numerelle: 名字太长, 已缩短: ") + longName + QStringLiteral(" → ")))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("…")));
    // Three pupils with 200 questions each: 600 questions, and two pages a sheet make 6 pages.
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("numerelle: 3 份, 总题量: 600 题, 总页数: 6 页, 种子 8,")));

    const QStringList pages = PdfPageTexts(path("class.pdf"));
    ASSERT_EQ(pages.size(), 6);
    // The shortened form is read from the program's own note, as everything behind the arrow. The
    // test thus requires that note and page agree without fixing where the name is cut.
    const QString printedLong = lines[0].section(QStringLiteral(" → "), 1);
    const QString expected[] = {QStringLiteral("张三"), printedLong, QStringLiteral("Li, Ming")};
    // Two pages a pupil: p / 2 gives 0 for pages 0 and 1, 1 for pages 2 and 3, and 2 for pages 4
    // and 5.
    for (int p = 0; p < 6; ++p)
        EXPECT_TRUE(pages[p].contains(QStringLiteral("姓名:") + expected[p / 2])) << p << pages[p].toStdString();
    const QStringList codes = CodesOf(pages);
    // Both pages of one sheet carry the same code, and the next pupil's sheet has another.
    EXPECT_EQ(codes[0], codes[1]);
    EXPECT_NE(codes[1], codes[2]);
}

// A name in a script no installed face draws (Sinhala here) must not stop
// the sheet: the PDF is written, with the rest of the names as they are.
TEST_F(CommandLineClassSet, ANameNoFaceDrawsStillGivesTheSheets)
{
    WriteAll(path("names.txt"), QStringLiteral("张三\n\u0D9A\u0DB8\u0DBD\n").toUtf8());
    const ProcessResult set = run({"--simple", "1=5", "--seed", "2", "--roster", path("names.txt"), "-o", path("set.pdf")});
    ASSERT_EQ(set.exitCode, 0) << set.err.toStdString();
    EXPECT_EQ(set.err.count('\n'), 1) << set.err.toStdString(); // the summary alone
    const QStringList pages = PdfPageTexts(path("set.pdf"));
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("姓名:张三"))) << pages[0].toStdString();
    // The second page is recognised by its number of questions, because its name can't be expected
    // to come back as text from the PDF.
    EXPECT_TRUE(pages[1].contains(QStringLiteral("本页题量:5"))) << pages[1].toStdString();
}

TEST_F(CommandLineClassSet, AGbkRosterIsReadAndSaidSo)
{
    // "张三" and "赵,六" in GBK, as Excel saves a CSV on Chinese Windows.
    WriteAll(path("gbk.csv"), QByteArray("Amy\r\n\xD5\xC5\xC8\xFD,1\r\n\"\xD5\xD4,\xC1\xF9\",2\r\n"));
    const ProcessResult set =
        run({"--simple", "1=5", "--seed", "3", "--roster", path("gbk.csv"), "-o", path("class.pdf")});
    ASSERT_EQ(set.exitCode, 0) << set.err.toStdString();
    const QStringList lines = QString::fromUtf8(set.err).split(u'\n', Qt::SkipEmptyParts);
    // The note about the encoding and the summary, in this order.
    ASSERT_EQ(lines.size(), 2) << set.err.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("numerelle: 名单文件 \"%1\" 按 GBK 编码读取").arg(path("gbk.csv")));
    const QStringList pages = PdfPageTexts(path("class.pdf"));
    // The first line is a pupil here, not a header: three lines give three pages. The quoted field
    // keeps its comma and stays one name.
    ASSERT_EQ(pages.size(), 3);
    const QString names[] = {QStringLiteral("Amy"), QStringLiteral("张三"), QStringLiteral("赵,六")};
    for (int p = 0; p < 3; ++p)
        EXPECT_TRUE(pages[p].contains(QStringLiteral("姓名:") + names[p])) << p << pages[p].toStdString();

    // A UTF-8 list goes without the note.
    WriteAll(path("utf8.txt"), "Amy\n张三\n");
    const ProcessResult utf8 = run({"--simple", "1=5", "--roster", path("utf8.txt"), "-o", path("class.pdf")});
    ASSERT_EQ(utf8.exitCode, 0) << utf8.err.toStdString();
    // Guards against a note on every run. The list above it holds Chinese too, so it is the
    // encoding that decides and not the characters.
    EXPECT_FALSE(utf8.err.contains("GBK")) << utf8.err.toStdString();
}

TEST_F(CommandLineClassSet, RosterThatIsNeitherUtf8NorGbkOrEmptyIsRefused)
{
    WriteAll(path("bad.txt"), QByteArray("Amy\nBen\n\xD5\xC5\x80\n"));
    ExpectUsageError(run({"--simple", "1=5", "--roster", path("bad.txt"), "-o", path("x.pdf")}), "bad",
                     path("bad.txt") + QStringLiteral(": 名单第 3 行既不是 UTF-8 也不是 GBK 文本 (请把名单存为 UTF-8)"));
    // UTF-8 but for one Latin-1 name, which GB 18030 would read as Chinese.
    WriteAll(path("mixed.txt"), QStringLiteral("张三\n李四\n").toUtf8() + "Jos\xE9s\n");
    ExpectUsageError(run({"--simple", "1=5", "--roster", path("mixed.txt"), "-o", path("x.pdf")}), "mixed",
                     path("mixed.txt") + QStringLiteral(": 名单第 3 行既不是 UTF-8 也不是 GBK 文本 (请把名单存为 UTF-8)"));
    // Nothing a class could fill is read on until memory runs out.
    ExpectUsageError(run({"--simple", "1=5", "--roster", "/dev/zero", "-o", path("x.pdf")}), "zero",
                     QStringLiteral("/dev/zero: 名单文件大于 1 MB, 不像是一个班的名单"));
    // A folder can be given as a path but not read as a list, and the message says so instead of
    // reporting an empty roster.
    ExpectUsageError(run({"--simple", "1=5", "--roster", dir.path(), "-o", path("x.pdf")}), "folder",
                     QStringLiteral("无法读取名单文件 \"%1\": 这是一个目录").arg(dir.path()));
    // One empty line and one with a single blank: neither counts as a name, so the roster is empty
    // although the file is not.
    WriteAll(path("blank.txt"), QByteArray("\n \n"));
    ExpectUsageError(run({"--simple", "1=5", "--roster", path("blank.txt"), "-o", path("x.pdf")}), "blank",
                     QStringLiteral("名单文件 \"%1\" 中没有名字").arg(path("blank.txt")));
    // Checked once for all the runs above, since each of them names the same output file.
    EXPECT_FALSE(QFileInfo::exists(path("x.pdf")));
}

// Goes through a set that fails at its third file, one that fails on a file name, the same first
// set with the obstacle gone, numbered names, and two pupils with one file name. After a failure
// the folder must look as it did before.
TEST_F(CommandLineClassSet, OneFileAPupilIsWrittenAllOrNothing)
{
    WriteAll(path("names.txt"), "Amy\nBen\nCai\n");
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("class/Cai.txt/inside"))); // the third cannot be written
    WriteAll(path("class/Amy.txt"), "old");
    const QStringList arguments = {"--simple", "1=10", "--roster", path("names.txt"), "-o", path("class/{name}.txt")};
    const ProcessResult failed = run(arguments);
    // Exit code 1, as the command line was in order and only the writing failed.
    EXPECT_EQ(failed.exitCode, 1) << failed.err.toStdString();
    EXPECT_TRUE(failed.err.contains("Cai.txt")) << failed.err.toStdString();
    // Amy comes before Cai in the set, but her old file must survive: nothing may be replaced
    // until the whole set can be.
    EXPECT_EQ(ReadAll(path("class/Amy.txt")), "old");
    // Hidden entries are listed too, so a temporary file left behind would show up. Ben.txt must
    // be missing, although nothing stood in its way.
    EXPECT_EQ(QDir(path("class")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"Amy.txt", "Cai.txt"}));

    // Folders made for the set go again when it fails: the third name is
    // too long for a file name.
    WriteAll(path("long.txt"), "a\nb\n" + QByteArray(300, 'x') + "\n");
    const ProcessResult tooLong =
        run({"--simple", "1=10", "--roster", path("long.txt"), "-o", path("made/{n}/{name}.txt")});
    // The third name is 300 characters long, more than common file systems take, while "a" and "b"
    // are fine. The failure therefore concerns a set of which two files could have been written.
    EXPECT_EQ(tooLong.exitCode, 1) << tooLong.err.toStdString();
    EXPECT_TRUE(tooLong.err.contains("文件名过长")) << tooLong.err.toStdString();
    // The folder above the numbered ones has to be gone as well, not only the folders named by
    // {n}.
    EXPECT_FALSE(QFileInfo::exists(path("made")));

    // Removes the folder that stood in the place of Cai.txt. The arguments stay the same, so the
    // success that follows is due to this alone.
    ASSERT_TRUE(QDir(path("class/Cai.txt")).removeRecursively());
    const ProcessResult written = run(arguments);
    ASSERT_EQ(written.exitCode, 0) << written.err.toStdString();
    // With a file for each sheet the summary gives the number of files and the pattern as typed,
    // with {name} left in it.
    EXPECT_TRUE(written.err.endsWith(QStringLiteral(", 已写入 3 个文件 %1\n").arg(path("class/{name}.txt")).toUtf8()))
        << written.err.toStdString();
    for (const char *name : {"Amy", "Ben", "Cai"})
        EXPECT_TRUE(ReadAll(path(QStringLiteral("class/%1.txt").arg(name))).contains(QByteArray("姓名:") + name));
    // Exactly the three sheets and nothing beside them, hidden files included.
    EXPECT_EQ(QDir(path("class")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 3);

    // {n} counts from 1 with the width of the last number; a new folder is made.
    const ProcessResult numbered = run({"--simple", "1=10", "--copies", "10", "-o", path("numbered/卷{n}.txt")});
    ASSERT_EQ(numbered.exitCode, 0) << numbered.err.toStdString();
    // 10 has two digits, so the first sheet is 01. That way the files sort in the order of the
    // sheets.
    EXPECT_TRUE(QFileInfo::exists(path("numbered/卷01.txt")));
    EXPECT_TRUE(QFileInfo::exists(path("numbered/卷10.txt")));

    WriteAll(path("twice.txt"), "Amy\nBen\nAmy\n");
    ExpectUsageError(run({"--simple", "1=10", "--roster", path("twice.txt"), "-o", path("twice/{name}.txt")}),
                     "twice", QStringLiteral("第 1 份和第 3 份的文件名相同: \"%1\"").arg(path("twice/Amy.txt")));
    EXPECT_FALSE(QFileInfo::exists(path("twice")));
}

TEST_F(CommandLineClassSet, ASingleSheetIsAsItWasBeforeClassSetsAndOnlyGainsItsCodeWhenAsked)
{
    const QStringList sheet = {"--simple", "1=30,5=40,9=30", "--seed", "77", "--answers"};
    // These formats are compared with stored files byte for byte, so any change to the layout, the
    // question order or a writer fails here. The PDF is not among them.
    for (const char *format : {"txt", "rtf", "xls"}) {
        const QString file = path(QStringLiteral("single.%1").arg(format));
        const ProcessResult single = run(sheet + QStringList{"-o", file});
        ASSERT_EQ(single.exitCode, 0) << single.err.toStdString();
        EXPECT_EQ(ReadAll(file), ReadAll(QStringLiteral(NUMERELLE_FIXTURES "/single_sheet_seed77.%1").arg(format)))
            << format;
    }
    // With its code: the same lines, but for the code in every footer.
    const ProcessResult coded = run(sheet + QStringList{"--print-code", "-o", path("coded.txt")});
    ASSERT_EQ(coded.exitCode, 0) << coded.err.toStdString();
    const QList<QByteArray> before = ReadAll(NUMERELLE_FIXTURES "/single_sheet_seed77.txt").split('\n');
    const QList<QByteArray> after = ReadAll(path("coded.txt")).split('\n');
    // Equal line counts let the loop below read both lists with one index. They also show that the
    // code added no line of its own.
    ASSERT_EQ(before.size(), after.size());
    int footers = 0;
    for (qsizetype i = 0; i < before.size(); ++i)
        if (before[i] != after[i]) {
            // In a line that differs, the code must come first, where the line without it starts
            // with the page's number of questions once leading blanks are trimmed. A difference in
            // any other line fails one of these two checks.
            EXPECT_TRUE(after[i].startsWith("卷号:")) << after[i].toStdString();
            EXPECT_TRUE(before[i].trimmed().startsWith("本页题量:")) << before[i].toStdString();
            ++footers;
        }
    EXPECT_EQ(footers, 2); // the question page and the answer page
}

} // namespace
