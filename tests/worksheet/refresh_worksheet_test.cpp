/*
 * Checks how a worksheet turns a question list and settings into prepared pages, and what that
 * leaves behind in its report template. The tests refresh a sheet, then compare the template's
 * question band, cell and answer line with the returned pages and totals text. Row spacing builds
 * up in the sheet from click to click, so those cases start from fresh sheets. Refreshes that
 * cannot run are expected to return nothing and to leave the earlier state alone. The last tests
 * call the value and totals functions directly, without a sheet.
 */
#include "../common/page_items.h"

#include "worksheet/worksheet.h"
#include "worksheet/worksheetvalues.h"

#include <gtest/gtest.h>

using namespace numerelle;
using namespace numerelle::report;
using namespace numerelle::report::fixture;

namespace {

class WorksheetRefresh : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { EnsureGuiApplication(); }

    // These helpers look the objects up in the sheet's live template at each call, so they show
    // the state after the latest refresh. They dereference the result unchecked and need a
    // template that has all three objects.
    TemplateBand &band() { return *sheet.report().questionBand(); }
    TemplateMemo &memo() { return *sheet.report().questionCell(); }
    TemplateLine &line() { return *sheet.report().answerLine(); }

    Worksheet sheet;
    WorksheetSettings settings;
};

TEST_F(WorksheetRefresh, AppliesTheSettingsAndPrepares)
{
    const QuestionList list = ListOf(NumberedQuestions(100));
    settings.fontFamily = QStringLiteral("宋体");
    settings.fontSize = 12;
    const auto result = sheet.refresh(list, settings);
    ASSERT_TRUE(result);

    EXPECT_EQ(band().columns, 6);
    // The band's width shared out over the columns: 718.1107 / 6.
    EXPECT_NEAR(band().columnWidth, 119.68511666666667, 1e-12);
    EXPECT_DOUBLE_EQ(line().width, band().columnWidth);
    EXPECT_EQ(memo().font.family, QStringLiteral("宋体"));
    // 12 points are 16 pixels at 96 dots per inch.
    EXPECT_EQ(memo().font.height, 16);
    EXPECT_NEAR(memo().top, 5.55908441, 1e-9);
    EXPECT_NEAR(line().top, 33.01577, 1e-9);

    EXPECT_EQ(result->totalsText, QStringLiteral("总题量: 100 题,总页数: 1 页"));
    EXPECT_EQ(result->totalPages, 1);
    // The result and the sheet hand out the same prepared pages, compared here by pointer.
    ASSERT_EQ(result->pages, sheet.preparedPages());
    const auto cells = TextsOf(result->pages->pages.at(0), QStringLiteral("questionCell"));
    ASSERT_EQ(cells.size(), 100u);
    EXPECT_EQ(cells[42]->text, list.get(42));
    EXPECT_EQ(cells[42]->font.family, QStringLiteral("宋体"));
    EXPECT_EQ(cells[42]->font.pixelSize, 16);
}

TEST_F(WorksheetRefresh, TotalsFollowTheRefresh)
{
    const QuestionList list = ListOf(NumberedQuestions(169));
    const auto result = sheet.refresh(list, settings);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->totalsText, QStringLiteral("总题量: 169 题,总页数: 2 页"));
    // One question is left for the second page, so the first holds 168: 28 rows of 6 columns.
    EXPECT_EQ(result->pages->pages.at(1).cellCount, 1);
}

TEST_F(WorksheetRefresh, ColumnCounts)
{
    const QuestionList list = ListOf(NumberedQuestions(10));
    settings.fontSize = 1; // so that the questions fit even 100 columns
    // Pairs of the columns asked for and the columns applied; zero and negative counts become 1.
    const std::pair<int, int> cases[] = {{1, 1}, {0, 1}, {-3, 1}, {6, 6}, {100, 100}};
    for (auto [asked, applied] : cases) {
        SCOPED_TRACE(asked);
        settings.columns = asked;
        const auto result = sheet.refresh(list, settings);
        ASSERT_TRUE(result);
        EXPECT_EQ(band().columns, applied);
        EXPECT_DOUBLE_EQ(band().columnWidth, 718.1107 / applied);
        EXPECT_DOUBLE_EQ(line().width, 718.1107 / applied);
        // The band's width is the template's at every refresh.
        EXPECT_DOUBLE_EQ(band().width, 718.1107);
        const auto cells = TextsOf(result->pages->pages.at(0), QStringLiteral("questionCell"));
        // The last of ten questions has index 9, so it lands in row 9 with 1 column, row 1 with 6
        // and row 0 with 100.
        EXPECT_EQ(cells.back()->row, (10 - 1) / applied);
    }
}

TEST_F(WorksheetRefresh, RowSpacingMovesQuestionAndLineToTheRowsBottom)
{
    const QuestionList list = ListOf(NumberedQuestions(30));
    struct Case
    {
        RowSpacing change;
        int clicks;
        double rowHeight, memoTop, lineTop;
    };
    // A click changes the row height by 5 from the template's 34.01577: one wider gives 39.01577,
    // three narrower give 19.01577. The line stays 1 above the row's bottom and the question keeps
    // its distance from it, so its top can turn negative.
    const Case cases[] = {
        {RowSpacing::Wider, 1, 39.01577, 10.55908441, 38.01577},
        {RowSpacing::Narrower, 3, 19.01577, -9.44091559, 18.01577},
    };
    settings.fontSize = 8; // rows of its text still clear of each other three clicks down
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.change == RowSpacing::Wider ? "wider" : "narrower") << " x" << c.clicks);
        Worksheet fresh;
        std::optional<RefreshResult> result;
        // Each click refreshes the sheet as well; only the last result is compared.
        for (int i = 0; i < c.clicks; ++i)
            result = fresh.changeRowSpacing(list, c.change, settings);
        ASSERT_TRUE(result);
        const ReportTemplate &report = fresh.report();
        EXPECT_NEAR(report.questionBand()->height, c.rowHeight, 1e-9);
        EXPECT_NEAR(report.questionCell()->top, c.memoTop, 1e-9);
        EXPECT_NEAR(report.answerLine()->top, c.lineTop, 1e-9);
        EXPECT_DOUBLE_EQ(result->pages->pages.at(0).rowHeight, report.questionBand()->height);
    }
}

TEST_F(WorksheetRefresh, AnEmptyListChangesNothing)
{
    const QuestionList empty;
    settings.columns = 3;
    EXPECT_FALSE(sheet.refresh(empty, settings));
    EXPECT_FALSE(sheet.changeRowSpacing(empty, RowSpacing::Wider, settings));
    // Two columns is the template's own count. The 3 in the settings must not reach the band when
    // there is nothing to prepare.
    EXPECT_EQ(band().columns, 2);
    EXPECT_DOUBLE_EQ(band().height, 34.01577);
    EXPECT_DOUBLE_EQ(memo().top, 0);
    EXPECT_EQ(sheet.preparedPages(), nullptr);

    // Pages already shown stay when the list becomes empty.
    ASSERT_TRUE(sheet.refresh(ListOf({QStringLiteral("1+1=")}), settings));
    const auto shown = sheet.preparedPages();
    EXPECT_FALSE(sheet.refresh(empty, settings));
    EXPECT_EQ(sheet.preparedPages(), shown);
}

TEST_F(WorksheetRefresh, WithoutAQuestionBandNothingHappens)
{
    ReportTemplate report = ReportTemplate::loadWorksheet();
    // The band is found by its name, so renaming it leaves the worksheet without one.
    report.questionBand()->name = QStringLiteral("otherBand");
    Worksheet other(std::move(report));
    EXPECT_FALSE(other.refresh(ListOf({QStringLiteral("1+1=")}), settings));
    EXPECT_EQ(other.preparedPages(), nullptr);
}

TEST(WorksheetValues, DagaInAnyAsciiCaseIsTheRecordsLine)
{
    const QuestionList list = ListOf({QStringLiteral("1+2="), QStringLiteral("3+4=")});
    // Record 1 is the second question, as records count from 0.
    for (const char *name : {"daga", "DAGA", "Daga", "dAgA"}) {
        QVariant value;
        ReportVariableValue(list, QString::fromLatin1(name), 1, value);
        EXPECT_EQ(value.toString(), QStringLiteral("3+4=")) << name;
    }
    for (QString name : {QStringLiteral("dag"), QStringLiteral("dagaa"), QStringLiteral(""),
                         QStringLiteral("ＤＡＧＡ"), QStringLiteral(" daga")}) {
        // Starting from 42 shows that an unknown name leaves the caller's value untouched.
        // Full-width letters and a leading space count as unknown too.
        QVariant value(42);
        ReportVariableValue(list, name, 1, value);
        EXPECT_EQ(value, QVariant(42)) << name.toStdString();
    }
}

TEST(WorksheetValues, TotalsText)
{
    EXPECT_EQ(TotalsText(100, 1), QStringLiteral("总题量: 100 题,总页数: 1 页"));
    // Large numbers are written without digit grouping.
    EXPECT_EQ(TotalsText(12345, 74), QStringLiteral("总题量: 12345 题,总页数: 74 页"));
}

} // namespace
