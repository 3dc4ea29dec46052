/*
 * Checks that a batch of variants, refreshed together by RefreshSet, is laid out like separate
 * single sheets apart from the name and code stamped on the pages. A test fills question lists,
 * sets options in the fixture's settings and hands both over with the stamps; the pages are then
 * read back by object name or compared with a lone Worksheet. JoinPages and JoinSetPages turn the
 * pages of the variants into one report, whose order is checked. Settings must be in place before
 * either refresh, since both sides of a comparison read them at the call.
 */
#include "../common/page_items.h"

#include "worksheet/answerpages.h"
#include "worksheet/setlayout.h"
#include "worksheet/textmeasure.h"
#include "worksheet/worksheet.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>

using namespace numerelle;
using namespace numerelle::report;
using namespace numerelle::report::fixture;

namespace {

// Googletest builds a new fixture object for each test, so sheet and settings start at their
// defaults and nothing a test sets reaches the next one.
class ClassSetPages : public ::testing::Test
{
protected:
    // Laying out text needs font metrics, which Qt offers only once a QGuiApplication exists; one
    // for the whole suite is enough.
    static void SetUpTestSuite() { EnsureGuiApplication(); }

    // The pages of `list` refreshed alone, as a single sheet.
    PreparedReport single(const QuestionList &list)
    {
        // A Worksheet of its own keeps the layout free of whatever the shared sheet went through;
        // the pages are copied out because alone ends with the call.
        Worksheet alone;
        return *alone.refresh(list, settings)->pages;
    }

    static QString textOf(const PreparedPage &page, const QString &objectName)
    {
        // An absent or repeated item comes back as, say, "<0 items>", so the comparison fails with
        // a readable count instead of reading front() of an empty list.
        const auto items = TextsOf(page, objectName);
        return items.size() == 1 ? items.front()->text : QStringLiteral("<%1 items>").arg(items.size());
    }

    Worksheet sheet;
    WorksheetSettings settings;
};

void ExpectSamePages(const PreparedReport &actual, const PreparedReport &expected)
{
    // A failed ASSERT leaves only this helper, not the calling test; it is here to keep the page
    // and text indexes below within both reports.
    ASSERT_EQ(actual.pageCount(), expected.pageCount());
    for (int p = 0; p < actual.pageCount(); ++p) {
        const PreparedPage &a = actual.pages[std::size_t(p)];
        const PreparedPage &e = expected.pages[std::size_t(p)];
        ASSERT_EQ(a.texts.size(), e.texts.size()) << "page " << p;
        for (std::size_t i = 0; i < a.texts.size(); ++i) {
            EXPECT_EQ(a.texts[i].text, e.texts[i].text);
            EXPECT_EQ(a.texts[i].rect, e.texts[i].rect);
            EXPECT_EQ(a.texts[i].font.pixelSize, e.texts[i].font.pixelSize);
        }
        // Lines are compared by number alone, not by position.
        EXPECT_EQ(a.lines.size(), e.lines.size());
        EXPECT_EQ(a.cellCount, e.cellCount);
    }
}

TEST_F(ClassSetPages, EachVariantIsLaidOutAsItsSingleSheetAndCarriesItsNameAndCode)
{
    // 169 questions take a second page at six columns; 7 leave a part row.
    const QuestionList lists[] = {ListOf(NumberedQuestions(169)), ListOf(NumberedQuestions(7)),
                                  ListOf(NumberedQuestions(30))};
    settings.answerPages = AnswerPages::AfterQuestions;
    // A variant holds a pointer to its list, so the lists must outlive the refresh.
    const std::vector<SetVariant> variants = {{&lists[0], {QStringLiteral("张三"), QStringLiteral("AAAA22223333")}},
                                              {&lists[1], {QStringLiteral("李四"), QStringLiteral("BBBB22223333")}},
                                              {&lists[2], {QStringLiteral("王五"), QStringLiteral("CCCC22223333")}}};
    const SetRefreshResult set = RefreshSet(sheet, variants, settings);
    ASSERT_EQ(set.variants.size(), 3u);
    EXPECT_EQ(set.questions, 206);
    // The answers double the pages: 169 questions take 2 + 2, since six columns hold 168 a page,
    // and 7 and 30 take 1 + 1.
    EXPECT_EQ(set.totalPages, 4 + 2 + 2);
    EXPECT_EQ(set.totalsText, QStringLiteral("3 份, 总题量: 206 题, 总页数: 8 页"));
    EXPECT_TRUE(set.shortenedNames.isEmpty());

    for (std::size_t k = 0; k < variants.size(); ++k) {
        const PreparedReport alone = single(lists[k]);
        const PreparedReport &pages = set.variants[k];
        ASSERT_EQ(pages.pageCount(), alone.pageCount());
        for (int p = 0; p < pages.pageCount(); ++p) {
            const PreparedPage &page = pages.pages[std::size_t(p)];
            EXPECT_EQ(textOf(page, QStringLiteral("nameBlank")), QStringLiteral("姓名:") + variants[k].stamp.name);
            EXPECT_EQ(textOf(page, QStringLiteral("dateBlank")), QStringLiteral("日期:"));
            EXPECT_EQ(textOf(page, QStringLiteral("sheetCode")), QStringLiteral("卷号:") + variants[k].stamp.code);
            EXPECT_EQ(textOf(page, QStringLiteral("footerCount")),
                      textOf(alone.pages[std::size_t(p)], QStringLiteral("footerCount")));
            // The code stands on the footer's line, on the left.
            const TextItem &code = *TextsOf(page, QStringLiteral("sheetCode")).front();
            const TextItem &count = *TextsOf(page, QStringLiteral("footerCount")).front();
            EXPECT_EQ(code.rect.top(), count.rect.top());
            EXPECT_EQ(code.hAlign, HAlign::Left);
            EXPECT_EQ(count.hAlign, HAlign::Right);
        }
    }

    // Pages 0 to 3 belong to the first variant, 4 and 5 to the second, 6 and 7 to the third; the
    // indexes below sit on either side of a border and at the end.
    const PreparedReport joined = JoinPages(set.variants);
    ASSERT_EQ(joined.pageCount(), 8);
    EXPECT_EQ(textOf(joined.pages[3], QStringLiteral("nameBlank")), QStringLiteral("姓名:张三"));
    EXPECT_EQ(textOf(joined.pages[4], QStringLiteral("nameBlank")), QStringLiteral("姓名:李四"));
    EXPECT_EQ(textOf(joined.pages[7], QStringLiteral("sheetCode")), QStringLiteral("卷号:CCCC22223333"));
}

// "张三 Q" or "张三 A" for every page: whose, and question or answer page.
QStringList PageKinds(const PreparedReport &pages)
{
    QStringList kinds;
    for (const PreparedPage &page : pages.pages) {
        const auto name = TextsOf(page, QStringLiteral("nameBlank"));
        const auto title = TextsOf(page, QStringLiteral("title"));
        // mid(3) drops the three-character label and leaves the name.
        kinds << (name.size() == 1 ? name.front()->text.mid(3) : QStringLiteral("?"))
                + (title.size() == 1 && title.front()->text == AnswerPagesTitle() ? QStringLiteral(" A")
                                                                                   : QStringLiteral(" Q"));
    }
    return kinds;
}

TEST_F(ClassSetPages, TheKeysGoAfterEachVariantOrAllAfterTheLastInTheVariantsOrder)
{
    // Sheets of two pages and of one: the keys split where each sheet's questions end.
    const QuestionList lists[] = {ListOf(NumberedQuestions(169)), ListOf(NumberedQuestions(7))};
    const std::vector<SetVariant> variants = {{&lists[0], {QStringLiteral("张三"), {}}},
                                              {&lists[1], {QStringLiteral("李四"), {}}}};
    settings.answerPages = AnswerPages::AfterQuestions;
    const SetRefreshResult set = RefreshSet(sheet, variants, settings);
    EXPECT_EQ(set.questionPages, (std::vector<int>{2, 1}));
    const PreparedReport each = JoinSetPages(set.variants, set.questionPages, AnswerPlace::AfterEachSheet);
    EXPECT_EQ(PageKinds(each), (QStringList{"张三 Q", "张三 Q", "张三 A", "张三 A", "李四 Q", "李四 A"}));
    const PreparedReport end = JoinSetPages(set.variants, set.questionPages, AnswerPlace::AtEnd);
    EXPECT_EQ(PageKinds(end), (QStringList{"张三 Q", "张三 Q", "李四 Q", "张三 A", "张三 A", "李四 A"}));
    // Names alone would not tell two pages of one variant apart, so the contents are compared too:
    // the pages of the first order must reappear as 0, 1, 4, 2, 3, 5.
    ExpectSamePages(end, PreparedReport{{each.pages[0], each.pages[1], each.pages[4], each.pages[2], each.pages[3],
                                         each.pages[5]}});

    // The key booklet has nothing to move.
    settings.answerPages = AnswerPages::Only;
    const SetRefreshResult keys = RefreshSet(sheet, variants, settings);
    EXPECT_EQ(PageKinds(JoinSetPages(keys.variants, keys.questionPages, AnswerPlace::AtEnd)),
              (QStringList{"张三 A", "张三 A", "李四 A"}));
}

TEST_F(ClassSetPages, AnEmptyStampLeavesTheSingleSheetAsItWas)
{
    const QuestionList list = ListOf(NumberedQuestions(200));
    settings.answerPages = AnswerPages::AfterQuestions;
    // 200 questions spread over two pages, so the comparison also covers a part-filled page and
    // the key.
    const SetRefreshResult set = RefreshSet(sheet, {{&list, {}}}, settings);
    ASSERT_EQ(set.variants.size(), 1u);
    ExpectSamePages(set.variants.front(), single(list));
}

TEST_F(ClassSetPages, ANameTooLongForTheBlankIsShortenedAndReported)
{
    const QuestionList list = ListOf(NumberedQuestions(5));
    const QString longName = QStringLiteral("阿卜杜勒·拉赫曼·穆罕默德·伊本·哈立德·阿勒萨尼");
    const SetRefreshResult set = RefreshSet(sheet, {{&list, {longName, {}}}, {&list, {QStringLiteral("Li"), {}}}},
                                            settings);
    ASSERT_EQ(set.shortenedNames.size(), 1);
    const TextItem &blank = *TextsOf(set.variants[0].pages[0], QStringLiteral("nameBlank")).front();
    ASSERT_TRUE(blank.text.endsWith(QStringLiteral("…"))) << blank.text.toStdString();
    // The text is the label, then as much of the name as fits, then one ellipsis character: mid(3)
    // cuts the label and chopped(1) the ellipsis, and what remains must be a beginning of the full
    // name.
    const QString printed = blank.text.mid(3);
    EXPECT_TRUE(longName.startsWith(printed.chopped(1)));
    // gapX is taken off on both sides, as the text may use only the inside of the blank.
    EXPECT_LE(QFontMetricsF(ToQFont(blank.font)).horizontalAdvance(blank.text), blank.rect.width() - 2 * blank.gapX);
    EXPECT_EQ(set.shortenedNames.front(), longName + QStringLiteral(" → ") + printed);
    EXPECT_EQ(TextsOf(set.variants[1].pages[0], QStringLiteral("nameBlank")).front()->text, QStringLiteral("姓名:Li"));
    // No code asked for, none printed.
    EXPECT_TRUE(TextsOf(set.variants[0].pages[0], QStringLiteral("sheetCode")).empty());
}

TEST_F(ClassSetPages, TheKeyBookletHeadsEachVariantWithItsNameAndCode)
{
    const QuestionList list = ListOf(NumberedQuestions(20));
    settings.answerPages = AnswerPages::Only;
    const SetRefreshResult set =
        RefreshSet(sheet, {{&list, {QStringLiteral("张三"), QStringLiteral("AAAA22223333"), true}}}, settings);
    ASSERT_EQ(set.totalPages, 1);
    const PreparedPage &page = set.variants[0].pages[0];
    EXPECT_EQ(textOf(page, QStringLiteral("title")), QStringLiteral("数学口算练习(答案)"));
    EXPECT_EQ(textOf(page, QStringLiteral("nameBlank")), QStringLiteral("姓名:张三"));
    // The third stamp value, true here, makes dateBlank carry the code; the first test leaves it
    // out and finds the date label there.
    EXPECT_EQ(textOf(page, QStringLiteral("dateBlank")), QStringLiteral("卷号:AAAA22223333"));
    EXPECT_EQ(textOf(page, QStringLiteral("sheetCode")), QStringLiteral("卷号:AAAA22223333"));
}

} // namespace
