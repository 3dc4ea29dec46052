// Questions too long for their column: drawn smaller, or in fewer columns,
// so that no question is drawn over another or past the paper's edge.
#include "../common/page_items.h"

#include "core/advancedbatch.h"
#include "core/random.h"
#include "core/simplebatch.h"
#include "worksheet/layoutengine.h"
#include "worksheet/textmeasure.h"
#include "worksheet/worksheet.h"
#include "worksheet/worksheetvalues.h"

#include <QFontMetricsF>
#include <gtest/gtest.h>

#include <climits>
#include <map>

using namespace numerelle;
using namespace numerelle::report;
using namespace numerelle::report::fixture;

namespace {

// Types are numbered from 1 while countTexts counts from 0, so {16, 40} goes to entry 15; a type
// not named keeps the settings' default. The seed is fixed by the caller so that a failing sheet
// can be made again.
QuestionList SimpleSheet(const std::map<int, int> &counts, std::uint32_t seed)
{
    SimpleBatchSettings settings;
    for (const auto &[type, count] : counts)
        settings.countTexts[type - 1] = QString::number(count);
    QuestionList list;
    RandomSource random(seed);
    RunSimpleBatch(list, settings, random);
    return list;
}

// The question dialog's advanced defaults, with `largest` as the largest operand.
QuestionList AdvancedSheet(int count, int largest, std::uint32_t seed)
{
    AdvancedBatchSettings settings;
    settings.countText = QString::number(count);
    settings.largestText = QString::number(largest);
    QuestionList list;
    RandomSource random(seed);
    RunAdvancedBatch(list, settings, random);
    return list;
}

// Where the glyphs of a cell end, measured afresh rather than from its box.
double InkRight(const TextItem &cell)
{
    return cell.rect.left() + cell.gapX + QFontMetricsF(ToQFont(cell.font)).horizontalAdvance(cell.text);
}

// No two cells of a row drawn over each other, none past the paper's edge.
void ExpectLegible(const PreparedReport &report)
{
    for (size_t p = 0; p < report.pages.size(); ++p) {
        const PreparedPage &page = report.pages[p];
        // The page gives a flat list of cells; grouped by row, neighbours in a vector are
        // neighbours on paper as long as the cells come in record order.
        std::map<int, std::vector<const TextItem *>> rows;
        for (const TextItem *cell : TextsOf(page, QStringLiteral("questionCell")))
            rows[cell->row].push_back(cell);
        for (const auto &[row, cells] : rows) {
            for (size_t i = 0; i < cells.size(); ++i) {
                const TextItem &cell = *cells[i];
                EXPECT_GE(cell.rect.left(), 0) << "page " << p << " row " << row;
                EXPECT_LE(InkRight(cell), page.paperSize.width() + 1e-6) << "page " << p << " row " << row;
                if (i + 1 < cells.size()) {
                    // Boxes may overlap; what counts is the text, so the limit is where the next
                    // cell's text begins, gapX inside its box.
                    EXPECT_LE(InkRight(cell), cells[i + 1]->rect.left() + cells[i + 1]->gapX)
                        << "page " << p << " row " << row << " column " << i << ": " << cell.text.toStdString();
                }
            }
        }
    }
}

class LayoutFit : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { EnsureGuiApplication(); }
};

TEST_F(LayoutFit, NoQuestionOverlapsAnotherOrLeavesThePaper)
{
    const QuestionList simple = SimpleSheet({{1, 20}, {10, 40}, {16, 40}}, 3);      // one page at 6 columns
    const QuestionList longSimple = SimpleSheet({{13, 45}, {16, 400}}, 4);          // several pages
    const QuestionList advanced = AdvancedSheet(20, 10, 5);
    const QuestionList wide = AdvancedSheet(60, 100, 7);
    // Columns, size and row height are mixed so that shrinking, giving up columns and growing rows
    // meet each other, with and without the key.
    const struct
    {
        const QuestionList *list;
        int columns;
        int points;
        int rowClicks; // INT_MIN: as far down as the minus goes
        AnswerPages answers;
    } cases[] = {
        {&simple, 6, 16, 0, AnswerPages::None},
        {&simple, 12, 16, 20, AnswerPages::AfterQuestions},
        {&longSimple, 12, 8, INT_MIN, AnswerPages::None},
        {&longSimple, 1, 40, 0, AnswerPages::AfterQuestions},
        {&advanced, 6, 16, INT_MIN, AnswerPages::None},
        {&advanced, 12, 40, 20, AnswerPages::AfterQuestions},
        {&wide, 1, 16, 0, AnswerPages::None},
        {&wide, 6, 8, 0, AnswerPages::AfterQuestions},
        {&wide, 12, 40, INT_MIN, AnswerPages::None},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.list->count() << " questions, " << c.columns << " columns, "
                                          << c.points << " pt, row clicks " << c.rowClicks);
        Worksheet sheet;
        WorksheetSettings settings;
        settings.columns = c.columns;
        settings.fontSize = c.points;
        settings.answerPages = c.answers;
        std::optional<RefreshResult> result = sheet.refresh(*c.list, settings);
        if (c.rowClicks == INT_MIN) {
            // A refused click returns nothing, which ends the loop and leaves result at the last
            // layout made.
            while (auto lower = sheet.changeRowSpacing(*c.list, RowSpacing::Narrower, settings))
                result = lower;
        } else {
            for (int i = 0; i < c.rowClicks; ++i)
                result = sheet.changeRowSpacing(*c.list, RowSpacing::Wider, settings);
        }
        ASSERT_TRUE(result);
        ExpectLegible(*result->pages);

        TemplateFont chosen;
        // Sizes are chosen in points but drawn in pixels; TemplateFont converts, and its height is
        // what the cells' pixelSize is held against.
        chosen.setPointSize(c.points);
        TemplateFont floor;
        floor.setPointSize(kFitFloorPoints);
        const int questionPages = result->totalPages / (c.answers == AnswerPages::None ? 1 : 2);
        for (int p = 0; p < questionPages; ++p)
            for (const TextItem *cell : TextsOf(result->pages->pages[p], QStringLiteral("questionCell"))) {
                EXPECT_LE(cell->font.pixelSize, chosen.height); // never raised
                // Text may go below the floor only when one column is left and there is none to
                // give up. A chosen size under the floor, such as 8 pt against 11, is its own
                // lower limit, hence the min.
                if (result->fit.columns > 1) { // the floor holds wherever a column could go
                    EXPECT_GE(cell->font.pixelSize, std::min(chosen.height, floor.height));
                }
            }
        EXPECT_LE(result->fit.columns, c.columns);
    }
}

TEST_F(LayoutFit, SheetsThatFitAreLaidOutAsWithoutTheRule)
{
    const struct
    {
        QuestionList list;
        int columns;
        int points;
    } cases[] = {
        {SimpleSheet({{6, 25}, {7, 25}, {8, 25}, {9, 25}}, 11), 6, 16},
        {SimpleSheet({{10, 400}}, 3), 6, 16},
        {SimpleSheet({{13, 45}, {14, 100}, {15, 155}}, 21), 3, 32},
        {SimpleSheet({{16, 60}}, 9), 1, 16},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.columns << " columns, " << c.points << " pt");
        Worksheet sheet;
        WorksheetSettings settings;
        settings.columns = c.columns;
        settings.fontSize = c.points;
        const auto result = sheet.refresh(c.list, settings);
        ASSERT_TRUE(result);
        EXPECT_FALSE(result->fit.steppedIn());
        // The same template laid out without the rule.
        const PreparedReport plain = PrepareReport(sheet.report(), c.list.count(),
                                                   [&](const QString &name, int recNo, QVariant &value) {
                                                       // Answers the template's names straight from the
                                                       // list, so the engine runs without the fitting step.
                                                       ReportVariableValue(c.list, name, recNo, value);
                                                   });
        ASSERT_EQ(result->pages->pageCount(), plain.pageCount());
        for (int p = 0; p < plain.pageCount(); ++p) {
            const PreparedPage &a = result->pages->pages[p];
            const PreparedPage &b = plain.pages[p];
            // Compared with the request, not with plain: the two could otherwise agree on a
            // changed number, as plain uses the template that the refresh left behind.
            EXPECT_EQ(a.columns, c.columns);
            ASSERT_EQ(a.texts.size(), b.texts.size());
            for (size_t i = 0; i < a.texts.size(); ++i) {
                EXPECT_EQ(a.texts[i].text, b.texts[i].text);
                EXPECT_EQ(a.texts[i].rect, b.texts[i].rect);
                EXPECT_EQ(a.texts[i].font.pixelSize, b.texts[i].font.pixelSize);
            }
            ASSERT_EQ(a.lines.size(), b.lines.size());
            for (size_t i = 0; i < a.lines.size(); ++i)
                EXPECT_EQ(a.lines[i].from, b.lines[i].from);
        }
    }
}

TEST_F(LayoutFit, OneLongQuestionShrinksTheWholeSheetTogether)
{
    // One question is clearly longer than the rest and stands second, so it has a right neighbour
    // to stay clear of.
    const QuestionList list = ListOf({QStringLiteral("1+2="), QStringLiteral("100+200+300="),
                                      QStringLiteral("3+4="), QStringLiteral("5+6=")});
    Worksheet sheet;
    WorksheetSettings settings; // 6 columns, 16 pt
    const auto result = sheet.refresh(list, settings);
    ASSERT_TRUE(result);
    const PreparedPage &page = result->pages->pages.at(0);
    const auto cells = TextsOf(page, QStringLiteral("questionCell"));
    ASSERT_EQ(cells.size(), 4u);
    // Shrinking comes before giving up columns: six remain because a size at or above the floor is
    // enough.
    EXPECT_EQ(result->fit.columns, 6);
    EXPECT_EQ(result->fit.shrunkQuestions, 4); // every question, not only the long one
    const int pixels = cells[1]->font.pixelSize;
    // At 96 pixels to 72 points, 16 pt is 21.33, drawn as 21, and the 11 pt floor is 14.67, drawn
    // as 15.
    EXPECT_LT(pixels, 21);
    EXPECT_GE(pixels, 15);
    for (const TextItem *cell : cells)
        EXPECT_EQ(cell->font.pixelSize, pixels) << cell->text.toStdString();
    // Whole-number division: 18 pixels, for example, are 13.5 pt and are reported as 13.
    EXPECT_EQ(result->fit.smallestPoints, pixels * 72 / 96);
    // As large as fits: one pixel more and less than a character is left before the next column.
    FontSpec larger = cells[1]->font;
    larger.pixelSize += 1;
    const QFontMetricsF largerMetrics(ToQFont(larger));
    EXPECT_GT(cells[1]->rect.left() + cells[1]->gapX + largerMetrics.horizontalAdvance(cells[1]->text)
                  + largerMetrics.horizontalAdvance(QLatin1Char('0')),
              cells[2]->rect.left() + 1e-6);
    ExpectLegible(*result->pages);
}

TEST_F(LayoutFit, TooLongEvenAtTheFloorTakesFewerColumnsAndCountsThePagesAgain)
{
    // 400 questions of 13 characters: at 12 columns even 11 pt is too wide.
    QStringList lines;
    // The first operand runs from 100 to 499, so the questions are equally long and the first cell
    // can stand for the others in the measurement below.
    for (int i = 0; i < 400; ++i)
        lines << QStringLiteral("(%1+2)\u00D73\u00F74-5=").arg(100 + i % 900);
    const QuestionList list = ListOf(lines);
    Worksheet sheet;
    WorksheetSettings settings;
    settings.columns = 12;
    settings.answerPages = AnswerPages::AfterQuestions;
    const auto result = sheet.refresh(list, settings);
    ASSERT_TRUE(result);
    const int columns = result->fit.columns;
    EXPECT_EQ(result->fit.requestedColumns, 12);
    ASSERT_LT(columns, 12);
    ASSERT_GE(columns, 1);
    const PreparedPage &first = result->pages->pages.at(0);
    EXPECT_EQ(first.columns, columns);
    EXPECT_DOUBLE_EQ(first.columnWidth, 718.1107 / columns);
    // 28 rows a page at the starting row height; the key's longer lines take
    // no more columns than the questions.
    const int questionPages = (400 + 28 * columns - 1) / (28 * columns);
    // Question pages come first, so index questionPages is the first page of the key, which is
    // fitted apart from the questions and may have fewer columns.
    const int keyColumns = result->pages->pages.at(questionPages).columns;
    ASSERT_GE(keyColumns, 1);
    ASSERT_LE(keyColumns, columns);
    // Division rounded up: with 5 columns a page holds 140, and (400 + 139) / 140 gives 3.
    const int keyPages = (400 + 28 * keyColumns - 1) / (28 * keyColumns);
    EXPECT_EQ(result->totalPages, questionPages + keyPages);
    EXPECT_EQ(result->totalsText, TotalsText(400, questionPages + keyPages));

    // One column more would not hold them at 11 pt.
    TemplateFont floor;
    // Widths depend on the family, so the one the sheet was set in must be measured.
    floor.family = settings.fontFamily;
    floor.setPointSize(kFitFloorPoints);
    const QFontMetricsF metrics(ToQFont(floor.fontSpec()));
    const TextItem &cell = *TextsOf(first, QStringLiteral("questionCell")).front();
    // The column must hold the inset, the question and one digit's width of clearance; at the
    // floor size one column more is too narrow for that, so columns is the largest number
    // possible.
    EXPECT_GT(cell.gapX + metrics.horizontalAdvance(cell.text) + metrics.horizontalAdvance(QLatin1Char('0')),
              718.1107 / (columns + 1));
    EXPECT_GT(result->fit.columnsAtFullSize, 0);
    EXPECT_LE(result->fit.columnsAtFullSize, columns);
}

// A long sheet is measured in shares on several threads: the one long
// question decides the fit wherever it stands, as it does on a short sheet.
TEST_F(LayoutFit, OnALongSheetTheLongestQuestionDecidesWhereverItStands)
{
    const QString longQuestion = QStringLiteral("(100+2)\u00D73\u00F74-5+678=");
    WorksheetSettings settings;
    settings.columns = 12;
    settings.answerPages = AnswerPages::None;
    // Two questions suffice to get the fit that the long one demands; the long sheets must reach
    // the same.
    Worksheet reference;
    const auto expected = reference.refresh(ListOf({QStringLiteral("1+2="), longQuestion}), settings);
    ASSERT_TRUE(expected);
    // Without a loss of columns here, the comparisons below could pass on sheets where the long
    // question was missed.
    ASSERT_LT(expected->fit.columns, 12);

    constexpr int kCount = 240000;
    // First, just past the middle and last: a measurement that dropped either end of the list
    // would miss the long question in one of these.
    for (const int at : {0, kCount / 2 + 7, kCount - 1}) {
        SCOPED_TRACE(at);
        QStringList lines;
        lines.reserve(kCount);
        for (int i = 0; i < kCount; ++i)
            lines << (i == at ? longQuestion : QStringLiteral("1+2="));
        Worksheet sheet;
        const auto result = sheet.refresh(ListOf(lines), settings);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->fit.columns, expected->fit.columns);
        EXPECT_EQ(result->fit.columnsAtFullSize, expected->fit.columnsAtFullSize);
        EXPECT_EQ(result->fit.smallestPoints, expected->fit.smallestPoints);
        // The whole sheet shrinks together, so the number is that of the sheet and not the 2 of
        // the reference; without shrinking it is 0.
        EXPECT_EQ(result->fit.shrunkQuestions, expected->fit.shrunkQuestions > 0 ? kCount : 0);
    }

    // Stopped while the shares are measured: the refresh is cancelled, and
    // none of its threads outlives it.
    QStringList lines;
    for (int i = 0; i < kCount; ++i)
        lines << QStringLiteral("1+2=");
    Worksheet sheet;
    // A plain int: the test counts on the progress callback not being called from two threads at
    // once.
    int calls = 0;
    // The callback returns true four times and false on the fifth call, which is the request to
    // stop. The question list is a temporary of this statement, so the threads must have ended
    // before the exception leaves refresh.
    EXPECT_THROW(sheet.refresh(ListOf(lines), settings, [&calls](long long, long long) { return ++calls < 5; }),
                 RefreshCancelled);
    EXPECT_EQ(calls, 5);
}

TEST_F(LayoutFit, AChosenSizeBelowTheFloorIsNeverRaised)
{
    const QuestionList list = ListOf({QStringLiteral("100+200+300+400+500="), QStringLiteral("1+2=")});
    Worksheet sheet;
    WorksheetSettings settings;
    // 6 pt is 8 pixels, below the 15 of the floor. Such a text is neither raised nor shrunk here,
    // so the way left to fit is to take fewer columns.
    settings.fontSize = 6;
    settings.columns = 12;
    const auto result = sheet.refresh(list, settings);
    ASSERT_TRUE(result);
    for (const TextItem *cell : TextsOf(result->pages->pages.at(0), QStringLiteral("questionCell")))
        EXPECT_EQ(cell->font.pixelSize, 8) << cell->text.toStdString();
    EXPECT_LT(result->fit.columns, 12);
    EXPECT_EQ(result->fit.shrunkQuestions, 0);
}

TEST_F(LayoutFit, RowSpacingStopsWhereRowsWouldOverlap)
{
    const QuestionList list = ListOf(NumberedQuestions(60));
    // From 34.01577 in steps of 5, 16 pt allows one click down to 29.01577, and 8 pt allows four,
    // down to 14.01577.
    const struct
    {
        int points;
        double lowest; // the lowest row the minus reaches from the start
    } cases[] = {{16, 29.01577}, {8, 14.01577}, {40, 29.01577}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.points);
        Worksheet sheet;
        WorksheetSettings settings;
        settings.fontSize = c.points;
        const double floor = Worksheet::RowHeightFloor(settings);
        // Points into the sheet's own template, so it shows the height a click leaves without
        // being fetched again.
        auto *band = sheet.report().questionBand();
        // Every click the button takes makes the drawn rows 5 units lower,
        // on top of what a large font adds to them.
        double drawn = sheet.refresh(list, settings)->pages->pages.at(0).rowHeight;
        EXPECT_GE(drawn, band->height);
        // Ten tries are more than the four clicks the 8 pt case takes, so the limit is reached in
        // each case; refused ones leave drawn alone.
        for (int i = 0; i < 10; ++i)
            if (const auto lower = sheet.changeRowSpacing(list, RowSpacing::Narrower, settings)) {
                EXPECT_NEAR(lower->pages->pages.at(0).rowHeight, drawn - 5, 1e-9);
                drawn = lower->pages->pages.at(0).rowHeight;
            }
        EXPECT_NEAR(band->height, c.lowest, 1e-9);
        EXPECT_GE(band->height, std::min(floor, 34.01577));
        // A click refused at the limit must not move the stored height either, or the next wider
        // click would start from the wrong place.
        EXPECT_FALSE(sheet.changeRowSpacing(list, RowSpacing::Narrower, settings));
        EXPECT_NEAR(band->height, c.lowest, 1e-9);
        EXPECT_TRUE(sheet.changeRowSpacing(list, RowSpacing::Wider, settings));
        EXPECT_NEAR(band->height, c.lowest + 5, 1e-9);
    }
}

} // namespace
