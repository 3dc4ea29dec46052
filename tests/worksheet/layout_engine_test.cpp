/*
 * Pins down the geometry and text that PrepareReport produces from a worksheet template, without
 * the Worksheet class in between. The fixture's worksheet() loads the template and sets row height
 * and columns by hand; a test may change it further, then passes it with a record count and a
 * value handler to PrepareReport and looks up the resulting texts and lines by object name.
 * Expected positions are worked out from the constants below, in template units from the paper's
 * upper left corner. Text sizes are measured with QFontMetricsF, since they depend on the fonts
 * installed.
 */
#include "../common/page_items.h"

#include "worksheet/layoutengine.h"
#include "worksheet/reporttemplate.h"
#include "worksheet/textmeasure.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QTranslator>
#include <gtest/gtest.h>

using namespace numerelle::report;
using namespace numerelle::report::fixture;

namespace {

// Heights of the header and footer bands in template units; the cell rows get what lies between
// them.
constexpr double kHeaderHeight = 60.47248;
constexpr double kFooterHeight = 30.23624;
constexpr double kMargin = 10 * kUnitsPerMm;
// The paper is 297 mm high, so a 10 mm margin puts the lower edge at 287.
constexpr double kPrintableBottom = 287 * kUnitsPerMm;

class LayoutEngine : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { EnsureGuiApplication(); }

    // The template as a refresh with `columns` columns leaves it.
    static ReportTemplate worksheet(int columns, double rowHeight = 34.01577)
    {
        ReportTemplate report = ReportTemplate::loadWorksheet();
        auto *band = report.questionBand();
        band->height = rowHeight;
        band->columns = columns;
        // The columns share the band's full width: 718.1107 units at 6 columns give 119.685 each.
        band->columnWidth = band->width / columns;
        auto *memo = report.questionCell();
        // The question sits at the foot of the row with 2 units below it. At the default height
        // the memo, 26.45668559 high, starts at 5.55908441; a row lower than 28.46 gives a
        // negative top.
        memo->top = rowHeight - memo->height - 2;
        auto *line = report.answerLine();
        line->width = band->columnWidth;
        line->top = rowHeight - 1;
        return report;
    }

    static std::vector<int> footerCounts(const PreparedReport &prepared)
    {
        std::vector<int> counts;
        for (const PreparedPage &page : prepared.pages)
            counts.push_back(page.cellCount);
        return counts;
    }
};

TEST_F(LayoutEngine, RowsFillAcrossColumnsAndPagesBreakAboveTheFooter)
{
    struct Case
    {
        int records;
        int columns;
        std::vector<int> cellsPerPage;
    };
    // 28.1 rows leave 28 whole ones, so a page holds 28 cells per column: 168 at six columns, and
    // 400 records make 168 + 168 + 64.
    const Case cases[] = {
        {28, 1, {28}},           // (1046.93 - 60.47 - 30.24) / 34.02 = 28.1 rows
        {29, 1, {28, 1}},
        {168, 6, {168}},
        {169, 6, {168, 1}},
        {7, 6, {7}},
        {400, 6, {168, 168, 64}},
        {1, 100, {1}},
        {0, 6, {0}},             // an empty range still prints header and footer
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.records << " records in " << c.columns << " columns");
        const ReportTemplate report = worksheet(c.columns);
        const QStringList lines = NumberedQuestions(c.records);
        const PreparedReport prepared = PrepareReport(report, c.records, AnswerFrom(lines));
        EXPECT_EQ(footerCounts(prepared), c.cellsPerPage);

        // Runs on across the pages while i starts again on each: of 169 records, the last is
        // record 168 but has i = 0, so it stands in row 0 and column 0 of its page.
        int record = 0;
        for (size_t p = 0; p < prepared.pages.size(); ++p) {
            const PreparedPage &page = prepared.pages[p];
            const auto footer = TextsOf(page, QStringLiteral("footerCount"));
            ASSERT_EQ(footer.size(), 1u);
            EXPECT_EQ(footer[0]->text, QStringLiteral("本页题量:%1    ").arg(c.cellsPerPage[p]));
            const auto cells = TextsOf(page, QStringLiteral("questionCell"));
            ASSERT_EQ(int(cells.size()), c.cellsPerPage[p]);
            for (size_t i = 0; i < cells.size(); ++i, ++record) {
                // Every page starts in column 1 on its first row.
                EXPECT_EQ(cells[i]->record, record);
                EXPECT_EQ(cells[i]->column, int(i) % c.columns);
                EXPECT_EQ(cells[i]->row, int(i) / c.columns);
                EXPECT_EQ(cells[i]->text, lines.at(record));
            }
        }
    }
}

TEST_F(LayoutEngine, CellGeometry)
{
    const ReportTemplate report = worksheet(6);
    // Eight cells at six columns make a second row: k = 6 and 7 stand in row 1, columns 0 and 1.
    const PreparedReport prepared = PrepareReport(report, 8, AnswerFrom(NumberedQuestions(8)));
    const PreparedPage &page = prepared.pages.at(0);
    const double columnWidth = 718.1107 / 6;
    const double firstRowTop = kMargin + kHeaderHeight;

    const auto cells = TextsOf(page, QStringLiteral("questionCell"));
    const auto lines = LinesOf(page, QStringLiteral("answerLine"));
    ASSERT_EQ(cells.size(), 8u);
    ASSERT_EQ(lines.size(), 8u);
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        const double cellLeft = kMargin + (k % 6) * columnWidth;
        const double rowTop = firstRowTop + (k / 6) * 34.01577;
        const TextItem &cell = *cells[size_t(k)];
        EXPECT_EQ(cell.band, BandKind::MasterData);
        EXPECT_NEAR(cell.rect.left(), cellLeft, 1e-9);
        // 28.45668559 is the memo's 26.45668559 plus the 2 units left below it: the top stays
        // where the template put it and the height grows down to the row's edge.
        EXPECT_NEAR(cell.rect.top(), rowTop + 34.01577 - 28.45668559, 1e-9);
        EXPECT_NEAR(cell.rect.height(), 28.45668559, 1e-9);   // stretched to the band's bottom
        EXPECT_EQ(cell.font.family, QStringLiteral("宋体"));
        EXPECT_EQ(cell.font.pixelSize, 21);

        const LineItem &line = *lines[size_t(k)];
        EXPECT_EQ(line.record, k);
        // The line keeps its own indent of 1.77953 and is a full column wide, so it ends that much
        // past the column's end.
        EXPECT_NEAR(line.from.x(), cellLeft + 1.77953, 1e-9);
        EXPECT_NEAR(line.to.x(), cellLeft + 1.77953 + columnWidth, 1e-9);
        EXPECT_NEAR(line.from.y(), rowTop + 34.01577 - 1, 1e-9);
        EXPECT_DOUBLE_EQ(line.to.y(), line.from.y());
        EXPECT_EQ(line.color, QColor(192, 192, 192));
    }
}

TEST_F(LayoutEngine, HeaderAndFooterStandAtTheEdgesOfThePrintableArea)
{
    // 200 records leave 32, six rows, for the second page, so the loop also shows that the footer
    // stays at the bottom of a short page.
    const PreparedReport prepared = PrepareReport(worksheet(6), 200, AnswerFrom(NumberedQuestions(200)));
    ASSERT_EQ(prepared.pageCount(), 2);
    for (const PreparedPage &page : prepared.pages) {
        EXPECT_NEAR(page.paperSize.width(), 210 * kUnitsPerMm, 1e-9);
        EXPECT_NEAR(page.paperSize.height(), 297 * kUnitsPerMm, 1e-9);
        EXPECT_TRUE(page.duplexLongEdge);

        const auto title = TextsOf(page, QStringLiteral("title"));
        ASSERT_EQ(title.size(), 1u);
        EXPECT_EQ(title[0]->band, BandKind::PageHeader);
        EXPECT_EQ(title[0]->text, QStringLiteral("数学口算练习"));
        EXPECT_NEAR(title[0]->rect.left(), kMargin + 325.03958, 1e-9);
        EXPECT_NEAR(title[0]->rect.top(), kMargin, 1e-9);
        EXPECT_EQ(title[0]->vAlign, VAlign::Center);
        EXPECT_EQ(TextsOf(page, QStringLiteral("nameBlank")).at(0)->text, QStringLiteral("姓名:"));
        const auto rule = LinesOf(page, QStringLiteral("headerRule"));
        ASSERT_EQ(rule.size(), 1u);
        EXPECT_NEAR(rule[0]->from.y(), kMargin + 52.91342, 1e-9);
        EXPECT_NEAR(rule[0]->to.x() - rule[0]->from.x(), 718.1107, 1e-9);

        const double footerTop = kPrintableBottom - kFooterHeight;
        const TextItem &count = *TextsOf(page, QStringLiteral("footerCount")).at(0);
        EXPECT_EQ(count.band, BandKind::PageFooter);
        EXPECT_EQ(count.hAlign, HAlign::Right);
        EXPECT_NEAR(count.rect.top(), footerTop + 3.77953, 1e-9);
        EXPECT_NEAR(count.rect.width(), 714.33117, 1e-9);
        // The frame is a line item that bears the memo's name; just the upper edge is drawn, from
        // corner to corner of the text box.
        const auto frame = LinesOf(page, QStringLiteral("footerCount"));
        ASSERT_EQ(frame.size(), 1u);
        EXPECT_EQ(frame[0]->band, BandKind::PageFooter);
        EXPECT_DOUBLE_EQ(frame[0]->width, 2);
        EXPECT_EQ(frame[0]->from, count.rect.topLeft());
        EXPECT_EQ(frame[0]->to, count.rect.topRight());
    }
}

TEST_F(LayoutEngine, AQuestionKeepsOneLineAndMayRunIntoTheNextColumn)
{
    const ReportTemplate report = worksheet(6);
    const QStringList lines{QStringLiteral("123+456-789+321-654+987="), QStringLiteral("1+2=")};
    const PreparedReport prepared = PrepareReport(report, 2, AnswerFrom(lines));
    const auto cells = TextsOf(prepared.pages.at(0), QStringLiteral("questionCell"));
    ASSERT_EQ(cells.size(), 2u);
    // The same family and size as the template's cell. If the family is missing, Qt substitutes a
    // font for both measurements alike, so the two widths stay comparable.
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(21);
    const QFontMetricsF metrics(font);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // The box follows its text, 4 units wider than the advance, whatever the column's width.
        EXPECT_NEAR(cells[size_t(i)]->rect.width(), metrics.horizontalAdvance(lines[i]) + 4, 0.01);
        EXPECT_FALSE(cells[size_t(i)]->clip);
    }
    EXPECT_GT(cells[0]->rect.width(), 718.1107 / 6);
    // The next cell stays where its column begins.
    EXPECT_NEAR(cells[1]->rect.left() - cells[0]->rect.left(), 718.1107 / 6, 1e-9);
}

TEST_F(LayoutEngine, RowHeightsOutsideTheUsualRange)
{
    struct Case
    {
        double rowHeight;
        int records;
        int pages;
    };
    // The second height is half of the space between the bands: rounding must not push the second
    // row off the page, and 5 records then take 2 + 2 + 1.
    const Case cases[] = {
        {2000, 3, 3},     // taller than the space between header and footer: one row per page
        {(277 * kUnitsPerMm - kHeaderHeight - kFooterHeight) / 2, 5, 3}, // two rows fill a page exactly
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rowHeight);
        const ReportTemplate report = worksheet(1, c.rowHeight);
        const PreparedReport prepared = PrepareReport(report, c.records, AnswerFrom(NumberedQuestions(c.records)));
        ASSERT_EQ(prepared.pageCount(), c.pages);
        // Counts the cells seen, so a row dropped or repeated at a page break shows in the total.
        int record = 0;
        for (const PreparedPage &page : prepared.pages) {
            const auto cells = TextsOf(page, QStringLiteral("questionCell"));
            for (size_t row = 0; row < cells.size(); ++row, ++record) {
                const double rowTop = kMargin + kHeaderHeight + double(row) * c.rowHeight;
                EXPECT_NEAR(cells[row]->rect.top(), rowTop + c.rowHeight - 28.45668559, 1e-6);
            }
        }
        EXPECT_EQ(record, c.records);
    }
}

TEST_F(LayoutEngine, RowsTooLowForTheirTextGrowToHoldIt)
{
    // Heights that worksheet() turns into memo tops above the row: at 20 the memo starts at -8.46,
    // at -10000 far above the page. The layout must not take them as they are.
    for (const double rowHeight : {20.0, 0.0, -5.0, -10000.0}) {
        SCOPED_TRACE(rowHeight);
        const ReportTemplate report = worksheet(2, rowHeight);
        const PreparedReport prepared = PrepareReport(report, 200, AnswerFrom(NumberedQuestions(200)));
        ASSERT_GT(prepared.pageCount(), 1);
        int record = 0;
        for (const PreparedPage &page : prepared.pages) {
            const auto cells = TextsOf(page, QStringLiteral("questionCell"));
            const auto lines = LinesOf(page, QStringLiteral("answerLine"));
            ASSERT_EQ(cells.size(), lines.size());
            const double textHeight = QFontMetricsF(ToQFont(cells.front()->font)).height();
            EXPECT_GT(page.rowHeight, textHeight); // grown, but no further than a few units more
            EXPECT_LT(page.rowHeight, textHeight + 4);
            for (size_t i = 0; i < cells.size(); ++i, ++record) {
                const TextItem &cell = *cells[i];
                // gapY is the inset between the box and its text, so top is where the line of text
                // begins, not the box.
                const double top = cell.rect.top() + cell.gapY;
                const double rowTop = kMargin + kHeaderHeight + cell.row * page.rowHeight;
                // At most the line of the row above, however low the row.
                const double above = cell.row == 0 ? rowTop - cell.gapY : lines[i - 2]->from.y();
                // Two columns put the cell above two places earlier in the list; the first row has
                // no such line and is measured against its own top, less the inset.
                EXPECT_GE(top, above - 1e-9);
                EXPECT_LE(top + textHeight, lines[i]->from.y() - lines[i]->width / 2 + 1e-9);
                EXPECT_LE(lines[i]->from.y(), rowTop + page.rowHeight);
            }
            EXPECT_LE(kMargin + kHeaderHeight + (cells.back()->row + 1) * page.rowHeight,
                      kPrintableBottom - kFooterHeight + 1e-6);
        }
        EXPECT_EQ(record, 200);
    }
}

TEST_F(LayoutEngine, BracketedNamesGoToTheValueHandler)
{
    ReportTemplate report = worksheet(2);
    report.questionCell()->text = QStringLiteral("<[ DAGA ]|[other]|[count(questionband)]>");
    TemplateMemo *footer = report.footerCount();
    // With countOf set, the text would be read as one with a %1 to fill and its brackets kept
    // literal; emptied, the brackets are evaluated.
    footer->countOf.clear();
    footer->text = QStringLiteral("[Count(questionBand)]/[unknown] [x");

    std::vector<std::pair<QString, int>> asked;
    const PreparedReport prepared = PrepareReport(report, 3, [&](const QString &name, int recNo, QVariant &value) {
        asked.emplace_back(name, recNo);
        if (name == QLatin1String("DAGA"))
            value = QStringLiteral("r%1").arg(recNo);
        else if (name == QLatin1String("other"))
            value = recNo * 10;
    });
    const auto cells = TextsOf(prepared.pages.at(0), QStringLiteral("questionCell"));
    ASSERT_EQ(cells.size(), 3u);
    // Blanks inside the brackets are trimmed and the count's name matches whatever its letter
    // case. The count is complete in the first cell already: 3, not 1.
    EXPECT_EQ(cells[0]->text, QStringLiteral("<r0|0|3>"));
    EXPECT_EQ(cells[2]->text, QStringLiteral("<r2|20|3>"));
    // A name nobody answers is empty; an unclosed bracket is literal.
    EXPECT_EQ(TextsOf(prepared.pages.at(0), QStringLiteral("footerCount")).at(0)->text, QStringLiteral("3/ [x"));

    // Three cells with two names each. The count is not among these calls, as the engine answers
    // it itself; later calls, such as those for the footer, are not compared.
    const std::vector<std::pair<QString, int>> cellQuestions(asked.begin(), asked.begin() + 6);
    const std::vector<std::pair<QString, int>> expected{
        {"DAGA", 0}, {"other", 0}, {"DAGA", 1}, {"other", 1}, {"DAGA", 2}, {"other", 2}};
    EXPECT_EQ(cellQuestions, expected);
}

// A text that counts a band takes the count for each "%1" and reads the
// rest as it stands: a translation holding brackets stays words.
TEST_F(LayoutEngine, CountedTextFillsItsPlaceholderAndKeepsBracketsLiteral)
{
    // A band without counted cells gives 0, and a text without %1 stays as it is.
    const struct
    {
        const char *text;
        const char *countOf;
        const char *expected;
    } cases[] = {
        {"Fragen: %1", "questionBand", "Fragen: 3"},
        {"%1/%1 [daga] [Count(questionBand)]", "questionBand", "3/3 [daga] [Count(questionBand)]"},
        {"no count here", "questionBand", "no count here"},
        {"%1 of the header", "headerBand", "0 of the header"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        ReportTemplate report = worksheet(6);
        TemplateMemo *footer = report.footerCount();
        footer->text = QString::fromUtf8(c.text);
        footer->countOf = QString::fromUtf8(c.countOf);
        const PreparedReport prepared = PrepareReport(report, 3, AnswerFrom(NumberedQuestions(3)));
        EXPECT_EQ(TextsOf(prepared.pages.at(0), QStringLiteral("footerCount")).at(0)->text, QString::fromUtf8(c.expected));
    }
}

// Other words for the footer, brackets and all, around the count.
class FooterWords : public QTranslator
{
public:
    // Returns a null string for other texts, which Qt takes as no translation and so keeps the
    // source text.
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        if (qstrcmp(context, "Worksheet") == 0 && QString::fromUtf8(source) == QStringLiteral("本页题量:%1    "))
            return QStringLiteral("Aufgaben [Seite]: %1");
        return QString();
    }
    // A QTranslator that has loaded no file counts as empty, and installTranslator returns false
    // for such a one.
    bool isEmpty() const override { return false; }
};

TEST_F(LayoutEngine, ATranslatedFooterStillCountsEachPage)
{
    FooterWords words;
    ASSERT_TRUE(QCoreApplication::installTranslator(&words));
    // The translator is in place only while the template is loaded: its words have to be stored in
    // the template there, since the preparation runs after it is gone. Taking it out also keeps it
    // from the other tests.
    const ReportTemplate report = worksheet(6);
    QCoreApplication::removeTranslator(&words);

    const PreparedReport prepared = PrepareReport(report, 200, AnswerFrom(NumberedQuestions(200)));
    ASSERT_EQ(prepared.pages.size(), 2u);
    for (const PreparedPage &page : prepared.pages)
        EXPECT_EQ(TextsOf(page, QStringLiteral("footerCount")).at(0)->text,
                  QStringLiteral("Aufgaben [Seite]: %1").arg(page.cellCount));
    EXPECT_EQ(prepared.pages[1].cellCount, 32);
}

TEST_F(LayoutEngine, PreparingLeavesTheTemplateAlone)
{
    const ReportTemplate report = worksheet(6);
    // The check needs a copy with objects of its own; shared ones would change along with report
    // and hide a difference.
    const ReportTemplate before = report;
    const PreparedReport prepared = PrepareReport(report, 1000, AnswerFrom(NumberedQuestions(1000)));
    EXPECT_EQ(prepared.pageCount(), 6);
    for (const char *name : {"questionBand", "questionCell", "answerLine", "footerCount"}) {
        SCOPED_TRACE(name);
        const TemplateObject *a = report.FindObject(QString::fromLatin1(name));
        const TemplateObject *b = before.FindObject(QString::fromLatin1(name));
        EXPECT_EQ(a->left, b->left);
        EXPECT_EQ(a->top, b->top);
        EXPECT_EQ(a->width, b->width);
        EXPECT_EQ(a->height, b->height);
    }
}

} // namespace
