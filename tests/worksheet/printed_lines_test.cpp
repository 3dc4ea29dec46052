// The printed page as a reader sees it: the word boxes pdftotext finds in
// our PDF against the ruled lines of the pages it was written from.
#include "../common/page_items.h"
#include "../common/programs.h"
#include "../common/export_formats.h"

#include "core/advancedbatch.h"
#include "core/random.h"
#include "core/simplebatch.h"
#include "export/exportfile.h"
#include "render/printing.h"
#include "worksheet/textmeasure.h"
#include "worksheet/worksheet.h"

#include <QFontMetricsF>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <gtest/gtest.h>

#include <climits>
#include <map>

using namespace numerelle;
using namespace numerelle::report;
using namespace numerelle::report::fixture;

namespace {

// A reader's word box rounds the face's ascent and descent; where a text
// just reaches a line's middle, as on the template's own rows, the box may
// reach that far past it.
constexpr double kTolerancePt = 0.1;

// The origin is the page's top-left corner, so y grows downward: yMin is a word's upper edge and
// yMax its lower one.
struct Word
{
    QString text;
    double xMin, yMin, xMax, yMax; // points from the page's top-left
};

// Width and height are the page size as the reader reports it. The checks divide them by the
// prepared paper size to get the scale from template units to points.
struct PdfPage
{
    double width = 0, height = 0;
    std::vector<Word> words;
};

// Runs pdftotext with -bbox, which writes one page element followed by its word elements, and
// scans that output once with a pattern that matches either kind. Document order alone ties a word
// to its page.
std::vector<PdfPage> WordBoxes(const QString &pdf)
{
    const QString html = QString::fromUtf8(
        testcommon::ReaderOutput(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
    static const QRegularExpression item(QStringLiteral(
        "<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">|<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" "
        "xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    std::vector<PdfPage> pages;
    for (const QRegularExpressionMatch &m : item.globalMatch(html)) {
        // Groups 1 and 2 are filled only by a page element and groups 3 to 7 only by a word, so a
        // non-empty first group tells the two apart.
        if (!m.captured(1).isEmpty()) {
            pages.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), {}});
        } else if (!pages.empty()) {
            // The reader escapes characters such as & and < in its HTML. Decoding them here lets
            // the text be compared directly with a cell's text.
            pages.back().words.push_back({QTextDocumentFragment::fromHtml(m.captured(7)).toPlainText(),
                                          m.captured(3).toDouble(), m.captured(4).toDouble(),
                                          m.captured(5).toDouble(), m.captured(6).toDouble()});
        }
    }
    return pages;
}

// A prepared page's horizontal rule in points.
struct Rule
{
    double x0, x1, y;
    // Points into the page's own lines, so a rule must not outlive the PreparedPage it was made
    // from.
    const LineItem *line;
};

std::vector<Rule> RulesOf(const PreparedPage &page, double scale)
{
    std::vector<Rule> rules;
    // Lines whose ends differ in y are skipped. The ends may come in either order, so min and max
    // make x0 the left end in every case.
    for (const LineItem &line : page.lines)
        if (std::abs(line.from.y() - line.to.y()) < 1e-9)
            rules.push_back({std::min(line.from.x(), line.to.x()) * scale, std::max(line.from.x(), line.to.x()) * scale,
                             line.from.y() * scale, &line});
    return rules;
}

// Looks at the horizontal overlap only, and asks for more than half a point, so that neighbours
// that merely touch don't count. A rule over 10..50 and a word over 49.8..60 share 0.2 points and
// are not across each other.
bool Across(const Rule &rule, const Word &word)
{
    return std::min(rule.x1, word.xMax) - std::max(rule.x0, word.xMin) > 0.5;
}

QString Describe(const Word &word)
{
    return QStringLiteral("%1 [%2..%3]").arg(word.text).arg(word.yMin).arg(word.yMax);
}

// No rule runs through any word; each question stands below the rule above
// it (the previous row's answer line, or the header's rule for the first
// row) and above its own answer line; the questions of a page are all drawn
// the same height.
void ExpectBetweenTheirLines(const PreparedReport &report, const QString &pdf)
{
    const std::vector<PdfPage> read = WordBoxes(pdf);
    EXPECT_EQ(read.size(), report.pages.size());
    // A wrong page count has already been recorded as a failure; the pages both sides have are
    // still compared, and the smaller count keeps both indexes in range.
    for (size_t p = 0; p < std::min(read.size(), report.pages.size()); ++p) {
        SCOPED_TRACE(::testing::Message() << "page " << p + 1);
        const PreparedPage &page = report.pages[p];
        const PdfPage &words = read[p];
        // Points per template unit. A page 600 points wide for paper 800 units wide gives 0.75; of
        // the two ratios the smaller is taken, and it serves both directions.
        const double scale = std::min(words.width / page.paperSize.width(), words.height / page.paperSize.height());
        const std::vector<Rule> rules = RulesOf(page, scale);
        for (const Word &word : words.words)
            for (const Rule &rule : rules)
                if (Across(rule, word)) {
                    // Fails only when the rule lies inside the box by more than the tolerance at
                    // both edges. For a box over 100..112, a rule at 100.05 passes and one at
                    // 100.2 fails.
                    EXPECT_FALSE(rule.y > word.yMin + kTolerancePt && rule.y < word.yMax - kTolerancePt)
                        << Describe(word).toStdString() << " crossed by " << rule.line->objectName.toStdString()
                        << " at " << rule.y;
                }

        std::map<int, const Rule *> answerLine; // by record
        // Should the header band hold several horizontal rules, the last one in the page's line
        // order is kept.
        const Rule *headerRule = nullptr;
        for (const Rule &rule : rules) {
            if (rule.line->objectName == QLatin1String("answerLine"))
                answerLine[rule.line->record] = &rule;
            else if (rule.line->band == BandKind::PageHeader)
                headerRule = &rule;
        }
        ASSERT_NE(headerRule, nullptr);
        // Marks boxes already claimed by a cell. Without it, two cells with the same question
        // could both match one box, and the other box would go unchecked.
        std::vector<bool> used(words.words.size(), false);
        // Zero means nothing measured yet. It starts afresh on each page, so heights are compared
        // within a page and not between pages.
        double questionHeight = 0;
        for (const TextItem *cell : TextsOf(page, QStringLiteral("questionCell"))) {
            // The word a reader finds where the cell's text begins.
            const double left = (cell->rect.left() + cell->gapX) * scale;
            const double top = (cell->rect.top() + cell->gapY) * scale;
            const Word *found = nullptr;
            for (size_t w = 0; w < words.words.size(); ++w) {
                const Word &word = words.words[w];
                // The whole cell text must be one word to the reader, so a question with a space
                // inside would find no match. The box must also start within half a column of the
                // expected left edge, which keeps equal questions in other columns out.
                if (used[w] || word.text != cell->text.trimmed() || std::abs(word.xMin - left) > page.columnWidth * scale / 2)
                    continue;
                // Among equal texts in the same column, the box nearest to the cell's top is
                // taken.
                if (!found || std::abs(word.yMin - top) < std::abs(found->yMin - top))
                    found = &word;
            }
            if (!found) {
                ADD_FAILURE() << "no word for " << cell->text.toStdString();
                continue;
            }
            used[size_t(found - words.words.data())] = true;
            // Indexing the map with an unknown record inserts a null pointer, which the assertions
            // below turn into a failure before it is dereferenced.
            const Rule *own = answerLine[cell->record];
            // Records run along the rows, so the cell above lies one row's worth of columns back:
            // with 6 columns, record 8 is checked against the answer line of record 2.
            const Rule *above = cell->row == 0 ? headerRule : answerLine[cell->record - page.columns];
            ASSERT_NE(own, nullptr);
            ASSERT_NE(above, nullptr);
            EXPECT_LT(above->y, found->yMin + kTolerancePt) << Describe(*found).toStdString();
            EXPECT_LT(found->yMax, own->y + kTolerancePt) << Describe(*found).toStdString();
            const double height = found->yMax - found->yMin;
            // The first question found sets the height that the rest of the page must match.
            if (questionHeight == 0)
                questionHeight = height;
            EXPECT_NEAR(height, questionHeight, 0.01) << Describe(*found).toStdString();
        }
    }
}

// Question types count from 1 while countTexts is indexed from 0, so type 11 fills entry 10. A
// type below 1 would index outside the settings.
QuestionList SimpleSheet(int type, int count, std::uint32_t seed)
{
    SimpleBatchSettings settings;
    settings.countTexts[type - 1] = QString::number(count);
    QuestionList list;
    RandomSource random(seed);
    RunSimpleBatch(list, settings, random);
    return list;
}

// The question dialog's advanced defaults.
QuestionList AdvancedSheet(int count, std::uint32_t seed)
{
    AdvancedBatchSettings settings;
    settings.countText = QString::number(count);
    QuestionList list;
    RandomSource random(seed);
    RunAdvancedBatch(list, settings, random);
    return list;
}

// Each test gets its own temporary directory, which is removed with the fixture. A file name must
// be unique within a test, or a later PDF replaces an earlier one.
class PrintedLines : public ::testing::Test
{
protected:
    // Fonts and painting in Qt need a GUI application object, so it is set up before any test of
    // the suite runs.
    static void SetUpTestSuite() { EnsureGuiApplication(); }

    QString pdf(const PreparedReport &report, const QString &name)
    {
        const QString path = dir.filePath(name + QStringLiteral(".pdf"));
        exportReport(report, path, testcommon::Format(".pdf"));
        return path;
    }

    // The pages as the print command draws them, which is how the preview
    // paints them too, printed to a PDF file.
    QString printed(const PreparedReport &report, const QString &name)
    {
        // The suffix keeps this file apart from the one pdf() writes under the same name.
        const QString path = dir.filePath(name + QStringLiteral("-printed.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        setUpPrinter(printer, report);
        EXPECT_EQ(printReport(report, printer), report.pageCount());
        return path;
    }

    QTemporaryDir dir;
};

TEST_F(PrintedLines, EveryQuestionStandsBetweenItsOwnTwoLinesAtEverySize)
{
    const QuestionList list = SimpleSheet(11, 60, 5);
    const struct
    {
        int points;
        int columns;
        int rowClicks; // INT_MIN: as far down as the narrower button goes
    } cases[] = {
        {11, 6, 0},  {16, 6, 0},  {16, 6, INT_MIN}, {17, 6, 0},  {22, 6, 0},   {24, 6, 0},
        {24, 6, 3},  {36, 6, 0},  {60, 6, 0},       {100, 6, 0}, {60, 1, 0},   {100, 1, 0},
        {100, 1, INT_MIN}, {11, 1, INT_MIN}, {8, 1, INT_MIN}, {11, 12, 0}, {24, 12, 0}, {100, 12, 0},
        {36, 2, INT_MIN},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.points << " pt, " << c.columns << " columns, row clicks " << c.rowClicks);
        // A new sheet for each case, because row spacing steps change the sheet and would
        // otherwise carry over into the next case.
        Worksheet sheet;
        WorksheetSettings settings;
        settings.fontSize = c.points;
        settings.columns = c.columns;
        settings.answerPages = AnswerPages::AfterQuestions;
        // The least spacing depends on the font size and columns, so the settings are filled in
        // first. INT_MIN is only a marker and is replaced here before it reaches stepRowSpacing.
        ASSERT_TRUE(sheet.stepRowSpacing(c.rowClicks == INT_MIN ? sheet.leastRowSpacing(settings) : c.rowClicks, settings));
        const auto result = sheet.refresh(list, settings);
        ASSERT_TRUE(result);
        // The raw click value goes into the name, so s16c6r0 and s16c6r-2147483648 stay separate
        // files.
        const QString name = QStringLiteral("s%1c%2r%3").arg(c.points).arg(c.columns).arg(c.rowClicks);
        {
            SCOPED_TRACE("exported");
            ExpectBetweenTheirLines(*result->pages, pdf(*result->pages, name));
        }
        {
            SCOPED_TRACE("printed");
            ExpectBetweenTheirLines(*result->pages, printed(*result->pages, name));
        }
    }
}

TEST_F(PrintedLines, AnswerKeysAreReadableAndStayInTheirColumns)
{
    const struct
    {
        QuestionList list;
        int columns;
    } cases[] = {
        {AdvancedSheet(12, 3), 6},     // the advanced defaults
        {AdvancedSheet(200, 8), 6},
        {SimpleSheet(16, 60, 4), 6},   // divisions with a remainder
        {SimpleSheet(16, 60, 4), 12},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.list.count() << " questions, " << c.columns << " columns");
        Worksheet sheet;
        WorksheetSettings settings; // 16 pt
        settings.columns = c.columns;
        settings.answerPages = AnswerPages::Only;
        const auto result = sheet.refresh(c.list, settings);
        ASSERT_TRUE(result);
        const QString path = pdf(*result->pages, QStringLiteral("key%1c%2").arg(c.list.count()).arg(c.columns));
        ExpectBetweenTheirLines(*result->pages, path);

        // The size the sheet asks for, as a reader's box of a 16-pt line.
        TemplateFont chosen;
        chosen.family = settings.fontFamily;
        chosen.setPointSize(settings.fontSize);
        const std::vector<PdfPage> read = WordBoxes(path);
        // Both page lists are indexed by p below, so unequal counts must end the test here.
        ASSERT_EQ(read.size(), result->pages->pages.size());
        for (size_t p = 0; p < read.size(); ++p) {
            const PreparedPage &page = result->pages->pages[p];
            const double scale = std::min(read[p].width / page.paperSize.width(), read[p].height / page.paperSize.height());
            // Height of a line in the chosen font, brought to points so that it can be compared
            // with the reader's boxes.
            const double questionSize = QFontMetricsF(ToQFont(chosen.fontSpec())).height() * scale;
            const double top = page.printableArea.top() * scale + 60.47248 * scale;
            const double bottom = (page.printableArea.bottom() - 30.23624) * scale;
            int keyWords = 0;
            for (const Word &word : read[p].words) {
                if (word.yMin < top || word.yMax > bottom)
                    continue; // header and footer
                ++keyWords;
                // A key may be up to a fifth lower than a full line: with a line height of 20
                // points, a box of 16 passes and one of 15 fails.
                EXPECT_GE(word.yMax - word.yMin, 0.8 * questionSize) << Describe(word).toStdString();
                // Its column ends where the next begins, or at the printable area's edge.
                const double left = page.printableArea.left() * scale;
                const double column = page.columnWidth * scale;
                // Truncation gives the column in which the word starts. With columns 100 points
                // wide, a word starting 250 points from the left edge is in column 2 and must end
                // by 300.
                const int c0 = int((word.xMin - left) / column);
                EXPECT_LE(word.xMax, left + (c0 + 1) * column) << Describe(word).toStdString();
            }
            // One word for each cell: a key that is missing, or that the reader splits in two,
            // changes the count.
            EXPECT_EQ(keyWords, page.cellCount);
        }
    }
}

} // namespace
