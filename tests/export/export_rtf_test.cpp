/*
 * Checks the RTF that renderRtf writes for whole worksheets and that rtfEscape writes for single
 * strings. Lint scans the raw bytes once for syntax faults, sections, footers and fonts, while
 * unrtf and LibreOffice read the documents as outside programs, showing that text and page breaks
 * survive a real reader. The worksheet tests run on pages built by hand and on pages the worksheet
 * prepared, at one, two and five pages. Lint is itself tried on broken snippets, because an empty
 * fault list proves nothing if the scanner misses faults.
 */
#include "export_support.h"
#include "../common/page_items.h"

#include "fonts/fontsetup.h"
#include "export/rtfexport.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace numerelle::report;
using namespace numerelle::report::exportfixture;

namespace {

// What a strict look at the document's syntax finds.
struct RtfLint
{
    QStringList faults;
    // A document without \sect is already one section, and the scan adds one per \sect, so five
    // pages come out as 1 + 4.
    int sections = 1;
    QStringList footers;       // plain text of every footer
    // Numbers of \fN inside the font table; an \fN outside it goes to usedFonts, which has to be a
    // subset of this set.
    QSet<int> definedFonts;
    QSet<int> usedFonts;
};

// Compares ASCII ranges directly, since RTF control words are ASCII and isalpha would depend on
// the locale.
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Walks the bytes once, with i left on the last byte of each token so that the loop's ++i reaches
// the next one. Faults are collected and the scan goes on, so one run can report several.
RtfLint Lint(const QByteArray &rtf)
{
    RtfLint lint;
    int depth = 0;
    int cells = 0, cellEdges = 0;
    bool inRow = false;
    // Brace depth at which the font table or footer group was opened, -1 while outside it. Nested
    // groups have a greater depth, so their closing braces do not end it.
    int fontTableDepth = -1;
    int footerDepth = -1;
    QString footer;
    bool skipFallback = false;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        // RTF is a 7-bit format. The cast matters where char is signed, because a byte such as
        // 0xC3 would otherwise compare as negative and pass.
        if (uchar(c) >= 0x80) {
            lint.faults << QStringLiteral("byte above 7 bits at %1").arg(i);
            continue;
        }
        if (c == '{') {
            ++depth;
            continue;
        }
        if (c == '}') {
            // Compared before depth is lowered: \footer stored the depth inside its group, which
            // is still the current depth at the brace that closes it.
            if (depth == footerDepth) {
                lint.footers << footer;
                footer.clear();
                footerDepth = -1;
            }
            if (depth == fontTableDepth)
                fontTableDepth = -1;
            // An extra brace leaves depth at -1 for good, so the check at the end reports it a
            // second time.
            if (--depth < 0)
                lint.faults << QStringLiteral("closing brace without opening at %1").arg(i);
            continue;
        }
        // Line breaks in the source are not document text, so they must not reach the footer
        // string.
        if (c == '\r' || c == '\n')
            continue;
        if (c != '\\') {
            if (footerDepth >= 0)
                footer += QChar(c);
            continue;
        }
        // A control word, its parameter and its delimiting blank, or a control symbol.
        qsizetype j = i + 1;
        if (j < rtf.size() && IsLetter(rtf[j])) {
            while (j < rtf.size() && IsLetter(rtf[j]))
                ++j;
            const QByteArray word = rtf.mid(i + 1, j - i - 1);
            qsizetype k = j;
            if (k < rtf.size() && rtf[k] == '-')
                ++k;
            while (k < rtf.size() && rtf[k] >= '0' && rtf[k] <= '9')
                ++k;
            const bool hasParameter = k > j && rtf[k - 1] != '-';
            const long long parameter = hasParameter ? rtf.mid(j, k - j).toLongLong() : 0;
            // One blank after a control word belongs to the word and is swallowed; any other byte
            // stays for the next round.
            i = (k < rtf.size() && rtf[k] == ' ') ? k : k - 1;
            if (word == "u") {
                if (!hasParameter || parameter < -32768 || parameter > 32767)
                    lint.faults << QStringLiteral("\\u argument out of range: %1").arg(parameter);
                // The fallback has to follow the number at once: with a delimiting blank k would
                // point at the blank and the check would fail.
                if (!rtf.mid(k, 4).startsWith("\\'3f"))
                    lint.faults << QStringLiteral("\\u%1 without the \\'3f fallback").arg(parameter);
                // The cast wraps a negative argument back to its UTF-16 unit: -29776 becomes
                // 35760, which is 记.
                if (footerDepth >= 0)
                    footer += QChar(char16_t(parameter));
                // The \'3f that follows stands for the same character, so it must not be added to
                // the footer as a question mark.
                skipFallback = true;
            } else if (word == "trowd") {
                if (inRow)
                    lint.faults << QStringLiteral("row without \\row");
                inRow = true;
                cells = cellEdges = 0;
            } else if (word == "cellx") {
                ++cellEdges;
            } else if (word == "cell") {
                ++cells;
            } else if (word == "row") {
                // Each \cellx defines a cell edge and each \cell ends a cell's content, so the two
                // counts have to agree by the time the row closes.
                if (cells != cellEdges)
                    lint.faults << QStringLiteral("row with %1 \\cell for %2 \\cellx").arg(cells).arg(cellEdges);
                inRow = false;
            } else if (word == "sect") {
                ++lint.sections;
            } else if (word == "footer") {
                footerDepth = depth;
            } else if (word == "fonttbl") {
                fontTableDepth = depth;
            } else if (word == "f" && hasParameter) {
                (fontTableDepth >= 0 ? lint.definedFonts : lint.usedFonts).insert(int(parameter));
            } else if (word == "tab" && footerDepth >= 0) {
                footer += u'\t';
            }
            continue;
        }
        if (j < rtf.size() && rtf[j] == '\'') {
            i = j + 2;
            if (!skipFallback && footerDepth >= 0)
                footer += QChar(rtf.mid(j + 1, 2).toInt(nullptr, 16));
            skipFallback = false;
            continue;
        }
        // Escaped backslashes and braces are literal text. Other control symbols, such as the star
        // that marks an optional group, are stepped over without a trace.
        if (j < rtf.size() && footerDepth >= 0 && (rtf[j] == '\\' || rtf[j] == '{' || rtf[j] == '}'))
            footer += QChar(rtf[j]);
        i = j;
    }
    if (depth != 0)
        lint.faults << QStringLiteral("%1 groups left open").arg(depth);
    if (inRow)
        lint.faults << QStringLiteral("last row without \\row");
    return lint;
}

// unrtf's HTML as plain text: tags dropped, character references decoded.
const char *kUnrtfText = R"py(
import html, json, re, subprocess, sys
out = subprocess.run(['unrtf', '--html', sys.argv[1]], capture_output=True, check=True).stdout.decode('utf-8')
body = out[out.index('<body>'):]
print(json.dumps({'text': html.unescape(re.sub(r'<[^>]*>', ' ', body))}, ensure_ascii=False))
)py";

// The parameter picks the source of the pages: true has the worksheet prepare them, false puts
// them together by hand. Both must satisfy the same expectations.
class RtfExport : public ::testing::TestWithParam<bool>
{
protected:
    static PreparedReport pages(int questions)
    {
        return GetParam() ? PreparedWorksheet(questions) : HandBuiltWorksheet(questions);
    }
};

TEST_P(RtfExport, SyntaxIsSoundAndEveryPageIsASectionWithItsFooter)
{
    numerelle::testcommon::EnsureGuiApplication(); // the font table names the installed faces
    for (int pageCount : {1, 2, 5}) {
        SCOPED_TRACE(pageCount);
        const PreparedReport report = pages(QuestionsForPages(pageCount));
        const QByteArray rtf = renderRtf(report);
        const RtfLint lint = Lint(rtf);
        EXPECT_EQ(lint.faults, QStringList());
        EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg936\\uc1"));
        EXPECT_EQ(lint.sections, pageCount);
        // Paper size and margins are section properties, so they have to appear again in each
        // section, once per page.
        EXPECT_EQ(rtf.count("\\pgwsxn11906\\pghsxn16838\\marglsxn567\\margrsxn567\\margtsxn567"), pageCount);
        QStringList footers;
        for (const PreparedPage &page : report.pages)
            footers << QStringLiteral("本页题量:%1    ").arg(page.cellCount);
        EXPECT_EQ(lint.footers, footers);
        // An empty set is contained in any other, so without this line the subset check below
        // would pass for a document that names no font.
        EXPECT_FALSE(lint.usedFonts.isEmpty());
        EXPECT_TRUE(lint.definedFonts.contains(lint.usedFonts)) << "a run names a font the table lacks";
        // The faces our PDF draws, with the names Windows knows as alternatives.
        EXPECT_TRUE(rtf.contains("\\fcharset134 " + rtfEscape(ResolvedFamily(QStringLiteral("宋体")))
                                 + "{\\*\\falt SimSun};"));
        EXPECT_TRUE(rtf.contains("\\fcharset134 " + rtfEscape(ResolvedFamily(QStringLiteral("黑体")))
                                 + "{\\*\\falt SimHei};"));
        EXPECT_TRUE(rtf.contains("\\fcharset0 " + rtfEscape(ResolvedFamily(QStringLiteral("Arial")))
                                 + "{\\*\\falt Arial};"));
        // If 黑体 resolved to itself, the checks above could not tell the resolved name from the
        // requested one.
        EXPECT_NE(ResolvedFamily(QStringLiteral("黑体")), QStringLiteral("黑体")) << "the test needs a substitute";
        EXPECT_TRUE(rtf.contains("{\\*\\generator Numerelle;}"));
        // Question rows: N cells, each with its silver answer line as bottom border.
        const int rows = int(rtf.count("\\trowd"));
        // Rows are rounded up per page: two pages hold 168 and 7 questions, so 28 + 2 = 30 rows.
        int expectedRows = 0;
        for (const PreparedPage &page : report.pages)
            expectedRows += (page.cellCount + kColumns - 1) / kColumns;
        EXPECT_EQ(rows, expectedRows);
        // A partly filled row still defines all six cells, but only cells with a question get the
        // bottom border: 30 rows give 180 \cellx, of which 175 are bordered.
        EXPECT_EQ(rtf.count("\\cellx"), rows * kColumns);
        EXPECT_EQ(rtf.count("\\clbrdrb\\brdrs\\brdrw15\\brdrcf2\\cellx"), QuestionsForPages(pageCount));
        EXPECT_TRUE(rtf.contains("{\\colortbl;\\red0\\green0\\blue0;\\red192\\green192\\blue192;}"));
    }
}

TEST_P(RtfExport, UnrtfReadsHeaderAndQuestionsInPageOrder)
{
    QTemporaryDir dir;
    for (int pageCount : {1, 2, 5}) {
        SCOPED_TRACE(pageCount);
        const int questions = QuestionsForPages(pageCount);
        const QString path = dir.filePath(QStringLiteral("p%1.rtf").arg(pageCount));
        WriteAll(path, renderRtf(pages(questions)));
        const QString text = PythonJson(kUnrtfText, {path}).object()[QStringLiteral("text")].toString();
        // PythonJson records a failure but still returns, and a missing key reads as an empty
        // string; stopping here avoids a flood of follow-up failures.
        ASSERT_FALSE(text.isEmpty());
        qsizetype at = 0;
        // Searches onward from the end of the last match, which is what proves the order. A miss
        // leaves the position alone, so the texts after it are still looked for.
        auto expectNext = [&](const QString &wanted) {
            const qsizetype found = text.indexOf(wanted, at);
            EXPECT_GE(found, 0) << "missing after " << at << ": " << wanted.toStdString();
            if (found >= 0)
                at = found + wanted.size();
        };
        for (int p = 0; p < pageCount; ++p) {
            for (const char16_t *header : {u"数学口算练习", u"姓名:", u"日期:", u"完成记时:"})
                expectNext(QString::fromUtf16(header));
            // The upper bound cuts the last page short: with 175 questions the second page covers
            // records 168 to 174.
            for (int q = p * kQuestionsPerPage; q < std::min(questions, (p + 1) * kQuestionsPerPage); ++q)
                expectNext(QuestionText(q).trimmed());
        }
        // The ordered search would not notice a surplus header, so the titles are counted as well.
        EXPECT_EQ(text.count(QStringLiteral("数学口算练习")), pageCount);
    }
}

// A word processor lays every worksheet page out on one page of A4, the
// footer with its own count at the bottom.
TEST_P(RtfExport, LibreOfficeLaysOutOnePagePerPage)
{
    if (!HaveProgram(QStringLiteral("soffice")))
        GTEST_SKIP() << "LibreOffice is not installed";
    QTemporaryDir dir;
    QStringList files;
    // All three files go through a single LibreOffice run, and the results are examined
    // afterwards.
    for (int pageCount : {1, 2, 5}) {
        files << dir.filePath(QStringLiteral("p%1.rtf").arg(pageCount));
        WriteAll(files.back(), renderRtf(pages(QuestionsForPages(pageCount))));
    }
    const ProcessResult office = OfficeToPdf(dir.path(), files);
    ASSERT_EQ(office.exitCode, 0) << office.err.toStdString();
    for (int pageCount : {1, 2, 5}) {
        SCOPED_TRACE(pageCount);
        const int questions = QuestionsForPages(pageCount);
        const QString pdf = dir.filePath(QStringLiteral("pdf/p%1.pdf").arg(pageCount));
        const QString info = QString::fromUtf8(RunProgram(QStringLiteral("pdfinfo"), {pdf}).out);
        // The newline in the pattern ends the number, so an expected 1 does not match a count of
        // 12.
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages: +%1\n").arg(pageCount)))) << info.toStdString();
        EXPECT_TRUE(info.contains(QStringLiteral("(A4)")));
        const QString text = QString::fromUtf8(RunProgram(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).out);
        // pdftotext puts a form feed after each page, the last included, and the empty piece
        // behind it is dropped.
        const QStringList sheets = text.split(u'\f', Qt::SkipEmptyParts);
        ASSERT_EQ(sheets.size(), pageCount);
        for (int p = 0; p < pageCount; ++p) {
            const int first = p * kQuestionsPerPage;
            // On the second of two pages first is 168 and last is min(175, 336) - 1 = 174, so the
            // footer must say 7.
            const int last = std::min(questions, first + kQuestionsPerPage) - 1;
            EXPECT_TRUE(sheets[p].contains(QStringLiteral("数学口算练习")));
            EXPECT_TRUE(sheets[p].contains(QuestionText(first).trimmed())) << p;
            EXPECT_TRUE(sheets[p].contains(QuestionText(last).trimmed())) << p;
            EXPECT_TRUE(sheets[p].contains(QStringLiteral("本页题量:%1").arg(last - first + 1))) << p;
        }
    }
}

// The lint above finds the faults it looks for.
TEST(RtfLintCheck, FindsTheFaultsItLooksFor)
{
    // Each snippet is paired with part of the message it must cause. The first has two \cellx but
    // one \cell, and 40000 lies above the signed 16-bit limit of 32767.
    const std::pair<QByteArray, const char *> broken[] = {
        {"{\\rtf1 \\trowd\\cellx10\\cellx20\\pard\\intbl a\\cell\\row}", "row with 1"},
        {"{\\rtf1 \\u40000\\'3f}", "out of range"},
        {"{\\rtf1 \\u25968?}", "without the"},
        {"{\\rtf1 \xC3\xA9}", "7 bits"},
        {"{\\rtf1 {\\b a}", "left open"},
        {"{\\rtf1 a}}", "without opening"},
    };
    for (const auto &[rtf, fault] : broken)
        EXPECT_TRUE(Lint(rtf).faults.join(u'|').contains(QLatin1String(fault))) << rtf.toStdString();
    EXPECT_EQ(Lint("{\\rtf1 \\trowd\\cellx10\\pard\\intbl \\u-29776\\'3f\\cell\\row}").faults, QStringList());
}

INSTANTIATE_TEST_SUITE_P(HandBuiltAndPrepared, RtfExport, ::testing::Bool(),
                         [](const auto &instance) { return instance.param ? "Prepared" : "HandBuilt"; });

TEST(RtfText, EveryUnitOutsideAsciiBecomesASignedEscapeWithItsFallback)
{
    // Units above 32767 are written less 65536, so 记 (35760) becomes -29776. A character beyond 16
    // bits becomes two surrogates, each with its own fallback, and the blank after \tab ends the
    // control word.
    const std::pair<QString, QByteArray> cases[] = {
        {QStringLiteral("12+34="), "12+34="},
        {QStringLiteral("a\\b{c}"), "a\\\\b\\{c\\}"},
        {QStringLiteral("记"), "\\u-29776\\'3f"},
        {QStringLiteral("数"), "\\u25968\\'3f"},
        {QStringLiteral("6×7÷"), "6\\u215\\'3f7\\u247\\'3f"},
        {QStringLiteral("\U0001F600"), "\\u-10179\\'3f\\u-8704\\'3f"},
        {QStringLiteral("\uFFFF"), "\\u-1\\'3f"},
        {QStringLiteral("a\tb"), "a\\tab b"},
        {QStringLiteral("   7="), "   7="},
    };
    for (const auto &[text, rtf] : cases)
        EXPECT_EQ(rtfEscape(text), rtf) << text.toStdString();
}

} // namespace
