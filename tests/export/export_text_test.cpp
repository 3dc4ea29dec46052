/*
 * Tests how the plain-text export turns positioned page items into lines of characters. Whole
 * worksheets are rendered first and taken apart again by form feed and CR LF, with each header,
 * footer and question looked up at the display cell its position implies. A table of character
 * widths and a set of tiny pages then pin down the single rules, such as pushing neighbours apart
 * or grouping items into lines. Positions are counted in display cells and not in string indexes,
 * because Chinese characters take two cells.
 */
#include "export_support.h"
#include "../common/page_items.h"

#include "export/textexport.h"

#include <QStringDecoder>
#include <gtest/gtest.h>

using namespace numerelle::report;
using namespace numerelle::report::exportfixture;

namespace {

// Display cells of `text` up to `position` (UTF-16 index).
int CellsBefore(const QString &text, qsizetype position)
{
    // Goes by code point, so a surrogate pair is measured once as a whole; "ab数" counts 4.
    int cells = 0;
    for (char32_t cp : text.left(position).toUcs4())
        cells += textCellWidth(cp);
    return cells;
}

// The text that starts at display cell `cell` of `line`, or a note why none does.
QString TextAtCell(const QString &line, int cell)
{
    // Steps by UTF-16 unit, which suits the worksheet texts, whose characters are single units.
    qsizetype i = 0;
    int at = 0;
    while (i < line.size() && at < cell) {
        at += textCellWidth(line.at(i).unicode());
        ++i;
    }
    // Differs when the cell falls inside a wide character or the line is too short. In "数x" cell 1
    // is the middle of 数, so the walk ends at 2 and the note is returned.
    if (at != cell)
        return QStringLiteral("<no character starts at cell %1>").arg(cell);
    return line.mid(i);
}

// True takes the pages from the worksheet, false from the hand-built fixture.
class TextExport : public ::testing::TestWithParam<bool>
{
};

TEST_P(TextExport, BytesKeepTheLayoutOfEveryPage)
{
    for (int pageCount : {1, 2, 5}) {
        SCOPED_TRACE(pageCount);
        const int questions = QuestionsForPages(pageCount);
        const PreparedReport report = GetParam() ? PreparedWorksheet(questions) : HandBuiltWorksheet(questions);
        ASSERT_EQ(report.pageCount(), pageCount);
        const QByteArray bytes = renderText(report);

        // UTF-8 without a byte-order mark, CR LF only, a form feed after every page.
        EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
        QStringDecoder decoder(QStringDecoder::Utf8);
        const QString text = decoder.decode(bytes);
        EXPECT_FALSE(decoder.hasError());
        // CR and LF are checked in both directions, so neither can occur without the other.
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == '\n') {
                ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "bare LF at " << i;
            }
            if (bytes[i] == '\r') {
                ASSERT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "bare CR at " << i;
            }
        }
        EXPECT_EQ(bytes.count('\f'), pageCount);
        EXPECT_TRUE(bytes.endsWith("\r\n\f"));

        // The form feed ends a page, so the split gives one more piece than there are pages, and
        // that piece is empty.
        const QStringList pages = text.split(u'\f');
        ASSERT_EQ(pages.size(), pageCount + 1);
        EXPECT_EQ(pages.back(), QString());
        // Runs on across pages, so that the final comparison shows no question was left out.
        int record = 0;
        for (int p = 0; p < pageCount; ++p) {
            SCOPED_TRACE(p);
            QStringList lines = pages[p].split(QStringLiteral("\r\n"));
            ASSERT_EQ(lines.takeLast(), QString()); // the page ends with CR LF
            for (const QString &line : lines) {
                EXPECT_FALSE(line.trimmed().isEmpty()) << "blank line";
                EXPECT_FALSE(line.endsWith(u' '));
            }
            const int cells = report.pages[p].cellCount;
            const int rows = (cells + kColumns - 1) / kColumns;
            // Two header lines, the question rows and one footer line: 31 lines for a full page, 5
            // for the last one with its 7 questions.
            ASSERT_EQ(lines.size(), 2 + rows + 1);

            // Header and footer at the cells of their positions (8 units a cell).
            EXPECT_EQ(lines[0], QString(41, u' ') + QStringLiteral("数学口算练习"));
            // In the hand-built header the blanks begin 7.56, 136.06 and 582.05 units in; divided
            // by 8 and rounded this gives cells 1, 17 and 73. The title's 325.04 gives 41 in the
            // same way.
            EXPECT_EQ(TextAtCell(lines[1], 1).left(3), QStringLiteral("姓名:"));
            EXPECT_EQ(TextAtCell(lines[1], 17).left(3), QStringLiteral("日期:"));
            EXPECT_EQ(TextAtCell(lines[1], 73), QStringLiteral("完成记时:"));
            const QString footer = QStringLiteral("本页题量:%1").arg(cells);
            EXPECT_TRUE(lines.back().endsWith(footer)) << lines.back().toStdString();
            // The label takes 8 cells and the colon 1. The blanks are missing from the line but
            // still count: with 7 questions the footer starts at cell 75, and 75 + 8 + 1 + 1 + 4 =
            // 89, the rounded value of 714.33 / 8.
            EXPECT_EQ(CellsBefore(lines.back(), lines.back().size() - footer.size()) + 8 + 1
                          + QString::number(cells).size() + 4,
                      89); // right-aligned to the footer's right edge, its four trailing blanks included

            // Each question where its column begins; × and ÷ are one cell wide.
            for (int r = 0; r < rows; ++r) {
                const QString &line = lines[2 + r];
                for (int c = 0; c < kColumns && r * kColumns + c < cells; ++c) {
                    // A column is 119.69 units or 14.96 cells wide. Rounding each start separately
                    // gives 0, 15, 30, 45, 60 and 75, without errors adding up along the row.
                    const int start = int(std::lround(c * 718.1107 / kColumns / 8));
                    // Compares the padded question, so its leading blanks have to survive as well.
                    EXPECT_EQ(TextAtCell(line, start).left(7), QuestionText(record)) << line.toStdString();
                    ++record;
                }
            }
        }
        EXPECT_EQ(record, questions);
    }
}

INSTANTIATE_TEST_SUITE_P(HandBuiltAndPrepared, TextExport, ::testing::Bool(),
                         [](const auto &instance) { return instance.param ? "Prepared" : "HandBuilt"; });

TEST(TextCells, EastAsianWideCharactersTakeTwoCells)
{
    // The last row holds the edge cases: U+303F and U+FF61 are narrow although 。 and ： are wide,
    // and U+20000 does not fit in one UTF-16 unit.
    const std::pair<char32_t, int> cases[] = {
        {U'1', 1},     {U'=', 1},      {U' ', 1},      {U'×', 1},      {U'÷', 1},      {U'é', 1},
        {U'数', 2},    {U'：', 2},     {U'，', 2},     {U'。', 2},     {U'あ', 2},     {U'한', 2},
        {U'\u4E00', 2}, {U'\u9FFF', 2}, {U'\uA000', 2}, {U'\u303F', 1}, {U'\uFF61', 1}, {U'\U00020000', 2},
    };
    for (const auto &[cp, cells] : cases)
        EXPECT_EQ(textCellWidth(cp), cells) << "U+" << std::hex << quint32(cp);
}

// Makes an item 15 units high. Row numbers are not set here, so cases with master data assign them
// afterwards.
TextItem At(const QString &text, double left, double top, double width, HAlign align = HAlign::Left,
            BandKind band = BandKind::PageHeader)
{
    TextItem item;
    item.band = band;
    item.text = text;
    item.rect = QRectF(left, top, width, 15);
    item.hAlign = align;
    return item;
}

// Small pages that show one rule each.
TEST(TextPlacement, NeighboursNeverOverwriteEachOther)
{
    struct Case
    {
        const char *what;
        std::vector<TextItem> texts;
        QString expected;
    };
    // At 8 units a cell, "xy" at 24 wants cell 3, but "abcdef" ends at 6, so it moves to 7. Right
    // alignment in 40 units puts "ab" at 5 - 2 = 3, and centring in 48 units at (6 - 2) / 2 = 2.
    // Items at heights 0 and 4 overlap and therefore share a line.
    const std::vector<Case> cases = {
        {"cells from the left edge of the printable area", {At("ab", 16, 0, 40)}, "  ab"},
        {"a text that would overlap moves one blank past its neighbour",
         {At("abcdef", 0, 0, 60), At("xy", 24, 0, 40)}, "abcdef xy"},
        {"touching counts as overlapping", {At("abc", 0, 0, 60), At("xy", 24, 0, 40)}, "abc xy"},
        {"trailing blanks do not push", {At("ab    ", 0, 0, 60), At("xy", 32, 0, 40)}, "ab  xy"},
        {"wide characters take two cells", {At("数学", 0, 0, 40), At("x", 48, 0, 10)}, "数学  x"},
        {"right alignment ends at the right edge", {At("ab", 0, 0, 40, HAlign::Right)}, "   ab"},
        {"centred text", {At("ab", 0, 0, 48, HAlign::Center)}, "  ab"},
        {"controls inside a text become blanks", {At("a\tb\nc", 0, 0, 60)}, "a b c"},
        {"lines of one band are grouped by overlap",
         {At("top", 0, 0, 40), At("low", 80, 4, 40)}, "top       low"},
        {"separate lines, blank ones dropped",
         {At("one", 0, 0, 40), At("   ", 0, 40, 40), At("two", 0, 80, 40)}, "one\r\ntwo"},
        {"master-data rows stay apart however close",
         [] {
             std::vector<TextItem> t{At("r0", 0, 10, 20, HAlign::Left, BandKind::MasterData),
                                     At("r1", 0, 11, 20, HAlign::Left, BandKind::MasterData)};
             // The two boxes overlap almost fully, so it is the differing row numbers that keep
             // them on separate lines.
             t[0].row = 0;
             t[1].row = 1;
             return t;
         }(),
         "r0\r\nr1"},
        {"header first, then rows, then footer, whatever their positions",
         [] {
             std::vector<TextItem> t{At("foot", 0, 0, 40, HAlign::Left, BandKind::PageFooter),
                                     At("cell", 0, 50, 40, HAlign::Left, BandKind::MasterData),
                                     At("head", 0, 100, 40)};
             t[1].row = 0;
             return t;
         }(),
         "head\r\ncell\r\nfoot"},
    };
    for (const Case &c : cases) {
        PreparedReport report;
        report.pages.emplace_back();
        report.pages.back().printableArea = QRectF(0, 0, 718, 1046);
        report.pages.back().texts = c.texts;
        // The line end and form feed that close a page are added here, so the table lists just the
        // visible lines.
        EXPECT_EQ(renderTextPages(report), c.expected + QStringLiteral("\r\n\f")) << c.what;
    }
}

// Covers a page without items and a page whose one text is blank. Neither produces a line, so not
// even a CR LF comes before the form feed.
TEST(TextPlacement, AnEmptyPageIsJustItsFormFeed)
{
    PreparedReport report;
    report.pages.resize(2);
    report.pages[1].texts.push_back(At(QStringLiteral("   "), 0, 0, 40));
    EXPECT_EQ(renderText(report), QByteArray("\f\f"));
}

} // namespace
