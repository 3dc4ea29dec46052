/*
 * Checks the answer key that a worksheet can print after its question pages or instead of them.
 * Most tests build a question list, lay it out through the fixture's worksheet and inspect the
 * prepared pages: texts, lines, columns and font sizes. The key is mostly judged against the
 * question pages of the same list, since it should keep their order, positions and page breaks
 * unless its longer lines need wider columns. Two tests call the function behind the key's cell
 * text directly, and the last reads the key back from the text export.
 */
#include "../common/page_items.h"

#include "worksheet/answerpages.h"
#include "export/exportlayout.h"
#include "export/textexport.h"
#include "worksheet/textmeasure.h"
#include "worksheet/worksheet.h"

#include <gtest/gtest.h>

using namespace numerelle;
using namespace numerelle::report;
using namespace numerelle::report::fixture;

namespace {

// "i+1=" with the answer "i+1", one line per record.
QuestionList AnsweredList(int count)
{
    QuestionList list;
    for (int i = 0; i < count; ++i)
        list.append(QStringLiteral("%1+1=").arg(i), QString::number(i + 1));
    return list;
}

void ExpectSameText(const TextItem &a, const TextItem &b)
{
    EXPECT_EQ(a.objectName, b.objectName);
    EXPECT_EQ(a.band, b.band);
    EXPECT_EQ(a.row, b.row);
    EXPECT_EQ(a.column, b.column);
    EXPECT_EQ(a.record, b.record);
    EXPECT_EQ(a.text, b.text);
    EXPECT_EQ(a.font.family, b.font.family);
    EXPECT_EQ(a.font.pixelSize, b.font.pixelSize);
    EXPECT_EQ(a.rect, b.rect);
    EXPECT_EQ(a.clip, b.clip);
    EXPECT_EQ(a.hAlign, b.hAlign);
    EXPECT_EQ(a.vAlign, b.vAlign);
}

void ExpectSameLine(const LineItem &a, const LineItem &b)
{
    EXPECT_EQ(a.objectName, b.objectName);
    EXPECT_EQ(a.record, b.record);
    EXPECT_EQ(a.from, b.from);
    EXPECT_EQ(a.to, b.to);
    EXPECT_EQ(a.color, b.color);
    EXPECT_EQ(a.width, b.width);
}

// Equal display lists, item for item.
void ExpectSamePage(const PreparedPage &a, const PreparedPage &b)
{
    EXPECT_EQ(a.paperSize, b.paperSize);
    EXPECT_EQ(a.printableArea, b.printableArea);
    EXPECT_EQ(a.columns, b.columns);
    EXPECT_EQ(a.columnWidth, b.columnWidth);
    EXPECT_EQ(a.rowHeight, b.rowHeight);
    EXPECT_EQ(a.cellCount, b.cellCount);
    // The loop below indexes both lists, so a difference in length has to end this helper first.
    // The assertion returns from the helper alone; the calling test goes on.
    ASSERT_EQ(a.texts.size(), b.texts.size());
    for (size_t i = 0; i < a.texts.size(); ++i)
        ExpectSameText(a.texts[i], b.texts[i]);
    ASSERT_EQ(a.lines.size(), b.lines.size());
    for (size_t i = 0; i < a.lines.size(); ++i)
        ExpectSameLine(a.lines[i], b.lines[i]);
}

// Holds one worksheet and its settings for the length of a test. The settings carry over from one
// prepare() to the next, so a test changes just what differs between two layouts; the next test
// starts with a fresh object. The application object is made once, before the first test, because
// Qt needs it for measuring fonts.
class AnswerKey : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { EnsureGuiApplication(); }

    // Lays out the list with the given choice of pages and leaves the totals line of that run in
    // `totals`, replacing the previous one. A failed refresh is reported here and yields a
    // default-made report instead of a null pointer, so callers can still look at the page count.
    std::shared_ptr<const PreparedReport> prepare(const QuestionList &list, report::AnswerPages which)
    {
        settings.answerPages = which;
        auto result = sheet.refresh(list, settings);
        EXPECT_TRUE(result);
        if (!result)
            return std::make_shared<PreparedReport>();
        totals = result->totalsText;
        EXPECT_EQ(result->totalPages, result->pages->pageCount());
        // Compares pointers: the worksheet must hold the very report it returned, not an equal
        // copy.
        EXPECT_EQ(result->pages, sheet.preparedPages());
        return result->pages;
    }

    Worksheet sheet;
    WorksheetSettings settings;
    QString totals;
};

} // namespace

TEST_F(AnswerKey, QuestionPagesStayAsTheyWereAndTheKeyFollowsThemPageForPage)
{
    // One question more than a page holds, so the second page has a single cell and the page break
    // is tested too.
    const QuestionList list = AnsweredList(169); // 168 + 1 cells with six columns
    settings.fontSize = 12;
    const auto plain = prepare(list, report::AnswerPages::None);
    EXPECT_EQ(totals, QStringLiteral("总题量: 169 题,总页数: 2 页"));
    const auto both = prepare(list, report::AnswerPages::AfterQuestions);
    EXPECT_EQ(totals, QStringLiteral("总题量: 169 题,总页数: 4 页"));
    ASSERT_EQ(plain->pageCount(), 2);
    ASSERT_EQ(both->pageCount(), 4);

    for (int page = 0; page < 2; ++page) {
        SCOPED_TRACE(page);
        ExpectSamePage(both->pages[size_t(page)], plain->pages[size_t(page)]);

        const PreparedPage &questions = plain->pages[size_t(page)];
        // Pages 0 and 1 are questions, 2 and 3 their keys, so the key of page 1 is page 3.
        const PreparedPage &key = both->pages[size_t(page) + 2];
        EXPECT_EQ(key.cellCount, questions.cellCount);
        const auto asked = TextsOf(questions, QStringLiteral("questionCell"));
        const auto answered = TextsOf(key, QStringLiteral("questionCell"));
        ASSERT_EQ(answered.size(), asked.size());
        for (size_t i = 0; i < asked.size(); ++i) {
            const int record = asked[i]->record;
            EXPECT_EQ(answered[i]->record, record);
            // Only the corner has to agree.
            EXPECT_EQ(answered[i]->rect.topLeft(), asked[i]->rect.topLeft());
            // 12 points are 16 pixels at 96 dots per inch: the key keeps the size of the
            // questions.
            EXPECT_EQ(answered[i]->font.pixelSize, 16);
            EXPECT_EQ(answered[i]->text, list.get(record) + list.answer(record));
        }
        EXPECT_EQ(TextsOf(key, QStringLiteral("footerCount")).at(0)->text,
                  TextsOf(questions, QStringLiteral("footerCount")).at(0)->text);
        // In the key the answer line is a drawn line, one for each cell, and no longer a text
        // item.
        EXPECT_EQ(TextsOf(key, QStringLiteral("answerLine")).size(), 0u);
        EXPECT_EQ(LinesOf(key, QStringLiteral("answerLine")).size(), asked.size());

        const TextItem &title = *TextsOf(key, QStringLiteral("title")).at(0);
        const TextItem &plainTitle = *TextsOf(questions, QStringLiteral("title")).at(0);
        EXPECT_EQ(plainTitle.text, QStringLiteral("数学口算练习"));
        EXPECT_EQ(title.text, QStringLiteral("数学口算练习(答案)"));
        EXPECT_EQ(title.rect.topLeft(), plainTitle.rect.topLeft());
        EXPECT_GT(title.rect.width(), plainTitle.rect.width()); // the longer title is not cut
    }
    EXPECT_EQ(TextsOf(both->pages[2], QStringLiteral("questionCell")).at(7)->text, QStringLiteral("7+1=8"));
    // Record 168 is the first one past the page break.
    EXPECT_EQ(TextsOf(both->pages[3], QStringLiteral("questionCell")).at(0)->text, QStringLiteral("168+1=169"));

    // The key leaves the template alone: the next plain refresh is the first one again.
    EXPECT_EQ(sheet.report().title()->text,
              QStringLiteral("数学口算练习"));
    const auto again = prepare(list, report::AnswerPages::None);
    ASSERT_EQ(again->pageCount(), 2);
    for (int page = 0; page < 2; ++page)
        ExpectSamePage(again->pages[size_t(page)], plain->pages[size_t(page)]);
}

TEST_F(AnswerKey, KeyAloneIsTheKeyOfTheCombinedRefresh)
{
    const QuestionList list = AnsweredList(200);
    settings.columns = 4;
    const auto both = prepare(list, report::AnswerPages::AfterQuestions);
    const auto only = prepare(list, report::AnswerPages::Only);
    // Describes the second call, since each prepare() overwrites the totals: a key printed alone
    // counts its own two pages, not four.
    EXPECT_EQ(totals, QStringLiteral("总题量: 200 题,总页数: 2 页"));
    ASSERT_EQ(both->pageCount(), 4);
    ASSERT_EQ(only->pageCount(), 2);
    for (int page = 0; page < 2; ++page)
        ExpectSamePage(only->pages[size_t(page)], both->pages[size_t(page) + 2]);
}

// The key adds the answer to the line as it stands. Leading spaces that align the numbers stay,
// and a line without an answer, blank or not, still takes its cell unchanged, so later answers do
// not move up.
TEST_F(AnswerKey, AlignedAndBlankLinesAndLinesWithoutAnAnswer)
{
    QuestionList list;
    list.append(QStringLiteral("12+7="), QStringLiteral("19"));
    list.append(QStringLiteral(" 9+1="), QStringLiteral("10"));
    list.append(QStringLiteral("     "));                          // a negative count's blank line
    list.append(QStringLiteral("25\u00F710="), QStringLiteral("2\u2026\u20265"));
    list.append(QStringLiteral(" 3+4="));                           // put in without an answer
    const auto key = prepare(list, report::AnswerPages::Only);
    ASSERT_EQ(key->pageCount(), 1);
    QStringList cells;
    for (const TextItem *cell : TextsOf(key->pages[0], QStringLiteral("questionCell")))
        cells << cell->text;
    EXPECT_EQ(cells, (QStringList{"12+7=19", " 9+1=10", "     ", "25\u00F710=2\u2026\u20265", " 3+4="}));
}

// Where the glyphs of a key line end, with the one character a fitting text leaves free.
double NeededRight(const TextItem &cell)
{
    const QFontMetricsF metrics(ToQFont(cell.font));
    // A page coordinate, not a width: the cell's left edge, its inner gap, the text and one spare
    // digit. Callers subtract the left edge when they need the width.
    return cell.rect.left() + cell.gapX + metrics.horizontalAdvance(cell.text) + metrics.horizontalAdvance(QLatin1Char('0'));
}

TEST_F(AnswerKey, TheKeyTakesAsManyColumnsAsItsLongestLineAllowsAtTheSheetsSize)
{
    QuestionList list;
    list.append(QStringLiteral("  9+1="), QStringLiteral("10"));
    list.append(QStringLiteral("890\u00F799="), QStringLiteral("8\u2026\u202698"));
    list.append(QStringLiteral("(12+7)\u00D73\u00F77="), QStringLiteral("8.14285714285714"));
    const double band = 718.1107;
    // Six and two columns may have to be reduced for the key, and one cannot be. A hundred asks
    // for far more than the sheet may grant, so that round does not check the question pages' own
    // count.
    for (const int columns : {6, 2, 1, 100}) {
        SCOPED_TRACE(columns);
        settings.columns = columns;
        settings.fontSize = columns == 100 ? 1 : 16; // the questions themselves fit
        const auto both = prepare(list, report::AnswerPages::AfterQuestions);
        ASSERT_EQ(both->pageCount(), 2);
        const PreparedPage &questions = both->pages[0];
        const PreparedPage &key = both->pages[1];
        if (columns <= 6) {
            EXPECT_EQ(questions.columns, columns); // the question pages keep theirs
        }
        const auto answered = TextsOf(key, QStringLiteral("questionCell"));
        ASSERT_EQ(answered.size(), 3u);
        // The longest line, measured afresh, decides: it fits with a character
        // to spare, and would not in one column more.
        TemplateFont chosen;
        // Turns points into the pixel height expected of each cell, which shows that the key
        // dropped columns rather than shrinking its font.
        chosen.setPointSize(settings.fontSize);
        double longest = 0;
        for (const TextItem *cell : answered) {
            EXPECT_EQ(cell->font.pixelSize, chosen.height);
            // The right edge of the cell's column: for column 0, one column width past the left
            // margin.
            EXPECT_LE(NeededRight(*cell), key.printableArea.left() + (cell->column + 1) * key.columnWidth + 1e-6)
                << cell->text.toStdString();
            longest = std::max(longest, NeededRight(*cell) - cell->rect.left());
        }
        EXPECT_LE(key.columns, questions.columns);
        EXPECT_GE(key.columns, 1);
        EXPECT_DOUBLE_EQ(key.columnWidth, band / key.columns);
        // With fewer columns than the questions, the key must have had a reason: at 3 columns, the
        // longest line has to exceed 718.1107 / 4, about 179.5. With equal counts there is nothing
        // to prove, as the questions' count is the upper limit.
        if (key.columns < questions.columns) {
            EXPECT_GT(longest, band / (key.columns + 1));
        }
        for (const LineItem *line : LinesOf(key, QStringLiteral("answerLine")))
            EXPECT_NEAR(line->to.x() - line->from.x(), key.columnWidth, 1e-9);
    }
}

TEST_F(AnswerKey, ALineTooLongForOneColumnShrinksTheWholeKeyTogether)
{
    QuestionList list;
    list.append(QStringLiteral("1+2="), QStringLiteral("3"));
    QString question;
    // Builds 100÷101÷…÷129÷7=, 122 characters, to which the key adds a 17-character answer.
    for (int i = 0; i < 30; ++i)
        question += QStringLiteral("%1\u00F7").arg(100 + i);
    question += QStringLiteral("7=");
    list.append(question, QStringLiteral("0.000000000000001"));
    settings.columns = 1;
    settings.fontSize = 4; // the question fits its one column
    const auto both = prepare(list, report::AnswerPages::AfterQuestions);
    ASSERT_EQ(both->pageCount(), 2);
    const auto asked = TextsOf(both->pages[0], QStringLiteral("questionCell"));
    EXPECT_EQ(asked[0]->font.pixelSize, 5);
    // Raised for the key alone: 16 points would be 21 pixels, which the long line cannot have even
    // in a single column.
    settings.fontSize = 16;
    const auto key = prepare(list, report::AnswerPages::Only);
    ASSERT_EQ(key->pageCount(), 1);
    const PreparedPage &page = key->pages[0];
    EXPECT_EQ(page.columns, 1);
    const auto answered = TextsOf(page, QStringLiteral("questionCell"));
    ASSERT_EQ(answered.size(), 2u);
    const double right = page.printableArea.left() + page.columnWidth;
    EXPECT_LT(answered[0]->font.pixelSize, 21);
    EXPECT_EQ(answered[0]->font.pixelSize, answered[1]->font.pixelSize); // both, though the short one fits
    EXPECT_LE(NeededRight(*answered[1]), right + 1e-6);
    // One pixel more must overrun the column, so the chosen size is the largest whole one that
    // fits, not merely a small enough one.
    TextItem larger = *answered[1]; // as large as fits
    larger.font.pixelSize += 1;
    EXPECT_GT(NeededRight(larger), right);
}

// The name is matched whole and without regard to case. For another name, even one that merely
// starts the same, the value passed in stays as it was, shown by the 42.
TEST(AnswerPageGetValue, AnswersTheRowVariableOnly)
{
    QuestionList list;
    list.append(QStringLiteral("2\u00F73="), QStringLiteral("0.666666666666667"));
    for (const char *name : {"daga", "DAGA", "DaGa"}) {
        QVariant value;
        AnswerPageGetValue(list, QString::fromLatin1(name), 0, value);
        EXPECT_EQ(value.toString(), QStringLiteral("2\u00F73=0.666666666666667")) << name;
    }
    QVariant untouched(42);
    AnswerPageGetValue(list, QStringLiteral("dagax"), 0, untouched);
    EXPECT_EQ(untouched, QVariant(42));
}

// Where the question holds a box or a circle, the answer takes the place of that sign instead of
// following the line: 7+□=12 with 5 becomes 7+5=12, not 7+□=125.
TEST(AnswerPageGetValue, FillsTheBlankOfABlankQuestion)
{
    QuestionList list;
    list.append(QStringLiteral(" 7+\u25A1=12"), QStringLiteral("5"));
    list.append(QStringLiteral("7+5\u25CB13"), QStringLiteral("<"));
    QVariant value;
    AnswerPageGetValue(list, QStringLiteral("daga"), 0, value);
    EXPECT_EQ(value.toString(), QStringLiteral(" 7+5=12"));
    AnswerPageGetValue(list, QStringLiteral("daga"), 1, value);
    EXPECT_EQ(value.toString(), QStringLiteral("7+5<13"));
}

TEST_F(AnswerKey, ExportsWriteTheKeyPages)
{
    QuestionList list;
    list.append(QStringLiteral("12+7="), QStringLiteral("19"));
    list.append(QStringLiteral("(1+40)\u00F72="), QStringLiteral("20.5"));
    const QString text = renderTextPages(*prepare(list, report::AnswerPages::AfterQuestions));
    // The export parts its pages with form feeds; empty parts are skipped so that a feed at either
    // end does not count as a page.
    const QStringList pages = text.split(QChar(u'\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("数学口算练习")));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("答案")));
    // The question page must not give the answer away, neither in its title nor behind the equals
    // sign.
    EXPECT_FALSE(pages[0].contains(QStringLiteral("=19")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("数学口算练习(答案)")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("12+7=19")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("(1+40)\u00F72=20.5")));
}
