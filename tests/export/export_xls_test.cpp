/*
 * Checks the XLS export by reading its output back with independent programs: olefile and xlrd
 * through a Python script, Apache POI through a small Java program, and LibreOffice through a
 * conversion to PDF. A report goes through renderXls into a file in a temporary directory, the
 * reader turns that file into JSON, text lines or PDF pages, and the test compares them with row
 * positions that ExpectedBlocks works out from the question count alone. The XlsExport tests run
 * once on hand-built reports and once on prepared ones. The remaining tests push single limits:
 * long strings, too many rows or page breaks, texts merged into one cell, and the container built
 * directly by buildCompoundFile.
 */
#include "export_support.h"
#include "../common/page_items.h"

#include "core/error.h"
#include "export/compoundfile.h"
#include "export/xlsexport.h"
#include "fonts/fontsetup.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace numerelle;
using namespace numerelle::report;
using namespace numerelle::report::exportfixture;

namespace {

// Reads a workbook as Debian's readers do: the container with olefile in its
// strict mode, the records of the Workbook stream one by one (page set-up,
// margins, page breaks), the cells with xlrd and its log.
const char *kReadWorkbook = R"py(
import io, json, struct, sys
import olefile, xlrd

path = sys.argv[1]
ole = olefile.OleFileIO(path, raise_defects=olefile.DEFECT_INCORRECT)
stream = ole.openstream('Workbook').read()
out = {'entries': ole.listdir(), 'streamSize': ole.get_size('Workbook')}
ole.close()

pos, records, sheet = 0, [], False
while pos + 4 <= len(stream):
    rid, size = struct.unpack_from('<HH', stream, pos)
    data = stream[pos + 4:pos + 4 + size]
    pos += 4 + size
    if rid == 0x0809:
        sheet = struct.unpack_from('<H', data, 2)[0] == 0x10
    if sheet and rid == 0x00A1:
        paper, scale, _, _, _, flags = struct.unpack_from('<6H', data)
        out['setup'] = {'paper': paper, 'scale': scale, 'flags': flags}
    if sheet and 0x26 <= rid <= 0x29:
        out.setdefault('margins', {})[str(rid)] = struct.unpack('<d', data)[0]
    if rid == 0x000A and sheet:
        break

log = io.StringIO()
book = xlrd.open_workbook(file_contents=stream, formatting_info=True, logfile=log, verbosity=1)
sh = book.sheet_by_index(0)
def style(r, c):
    xf = book.xf_list[sh.cell_xf_index(r, c)]
    b = xf.border
    return {'font': book.font_list[xf.font_index].name, 'fontHeight': book.font_list[xf.font_index].height,
            'bottom': b.bottom_line_style, 'bottomColour': list(book.colour_map.get(b.bottom_colour_index) or []),
            'top': b.top_line_style, 'h': xf.alignment.hor_align, 'v': xf.alignment.vert_align}
out.update({
    'sheets': book.nsheets, 'user': book.user_name, 'log': log.getvalue(),
    'rows': [[sh.cell_value(r, c) for c in range(sh.ncols)] for r in range(sh.nrows)],
    'styles': {'%d,%d' % (r, c): style(r, c) for r in range(sh.nrows) for c in range(sh.ncols)
               if sh.cell_type(r, c) != xlrd.XL_CELL_EMPTY},
    'breaks': [b[0] for b in sh.horizontal_page_breaks],
    'heights': [sh.rowinfo_map[r].height if r in sh.rowinfo_map else None for r in range(sh.nrows)],
    'widths': [sh.colinfo_map[c].width if c in sh.colinfo_map else None for c in range(sh.ncols)],
})
print(json.dumps(out, ensure_ascii=False))
)py";

// Where one report page lands in the worksheet. Pages are stacked on a single sheet, so a page's
// title row also marks where the page break before it belongs.
struct PageRows
{
    int first = 0;   // sheet row of the title
    int cells = 0;   // questions on the page
};

// Sheet rows of each page: title, fields, the question rows, the footer.
std::vector<PageRows> ExpectedBlocks(int questionCount)
{
    // Seven questions in six columns take (7 + 5) / 6 = 2 rows, so that block is 2 + 2 + 1 = 5
    // rows high and the next page starts 5 rows further down. A count of zero gives no blocks at
    // all, and the callers that use blocks.back() must not pass it.
    std::vector<PageRows> blocks;
    int row = 0;
    for (int first = 0; first < questionCount; first += kQuestionsPerPage) {
        // The last page takes what is left over, which may be fewer questions than a full page and
        // may leave its last row partly filled.
        const int cells = std::min(kQuestionsPerPage, questionCount - first);
        blocks.push_back({row, cells});
        row += 2 + (cells + kColumns - 1) / kColumns + 1;
    }
    return blocks;
}

// The parameter picks the source of the report: true for one that PreparedWorksheet lays out,
// false for one that HandBuiltWorksheet puts together. The same expectations apply to both.
class XlsExport : public ::testing::TestWithParam<bool>
{
protected:
    static PreparedReport pages(int questions)
    {
        // GetParam is a static member of the gtest base class, so this static helper can call it,
        // but only while a parameterised test is running.
        return GetParam() ? PreparedWorksheet(questions) : HandBuiltWorksheet(questions);
    }
};

TEST_P(XlsExport, ReadersFindEveryPageAsABlockOfRows)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // One page has no break, two pages have one, and five have several, so the break list is
    // checked empty, single and longer.
    for (int pageCount : {1, 2, 5}) {
        SCOPED_TRACE(pageCount);
        const int questions = QuestionsForPages(pageCount);
        const PreparedReport report = pages(questions);
        ASSERT_EQ(report.pageCount(), pageCount);
        const QString path = dir.filePath(QStringLiteral("sheet%1.xls").arg(pageCount));
        WriteAll(path, renderXls(report));

        const QJsonObject book = PythonJson(kReadWorkbook, {path}).object();
        // olefile lists each entry as a path, hence the array within an array: one stream named
        // Workbook directly under the root, and nothing else.
        EXPECT_EQ(book[QStringLiteral("entries")], QJsonArray({QJsonArray({QStringLiteral("Workbook")})}));
        // Compound files keep streams shorter than 4096 bytes in a separate mini stream. A stream
        // of at least this size lies in ordinary sectors, which is the one form buildCompoundFile
        // accepts.
        EXPECT_GE(book[QStringLiteral("streamSize")].toInt(), 4096);
        const QString log = book[QStringLiteral("log")].toString();
        // xlrd opens many damaged workbooks and merely mentions the damage in its log, so a
        // successful read is not enough and the log is searched as well.
        EXPECT_FALSE(log.contains(QStringLiteral("NOTE")) || log.contains(QStringLiteral("WARNING"))) << log.toStdString();
        EXPECT_EQ(book[QStringLiteral("sheets")].toInt(), 1);
        EXPECT_EQ(book[QStringLiteral("user")].toString(), QStringLiteral("Numerelle"));

        const QJsonObject setup = book[QStringLiteral("setup")].toObject();
        EXPECT_EQ(setup[QStringLiteral("paper")].toInt(), 9); // A4
        EXPECT_EQ(setup[QStringLiteral("scale")].toInt(), 100);
        EXPECT_EQ(setup[QStringLiteral("flags")].toInt() & 0x0006, 0x0002); // portrait, settings in force
        const QJsonObject margins = book[QStringLiteral("margins")].toObject();
        // The script gathers the four margin records 0x26 to 0x29, one for each side. The count
        // catches a record left out, which the loop over the values alone would miss.
        EXPECT_EQ(margins.size(), 4);
        for (const QJsonValue &inches : margins)
            EXPECT_NEAR(inches.toDouble(), 10 / 25.4, 1e-9);

        const std::vector<PageRows> blocks = ExpectedBlocks(questions);
        const QJsonArray rows = book[QStringLiteral("rows")].toArray();
        const QJsonObject styles = book[QStringLiteral("styles")].toObject();
        const QJsonArray heights = book[QStringLiteral("heights")].toArray();
        QJsonArray breaks;
        // Starts at 1 because no break comes before the first page. xlrd gives the row below a
        // break, which is the title row of the next page, so no shift is needed here.
        for (size_t p = 1; p < blocks.size(); ++p)
            breaks.append(blocks[p].first);
        EXPECT_EQ(book[QStringLiteral("breaks")].toArray(), breaks);
        // The footer of the last page is the last row of the sheet. With 7 questions in 6 columns
        // it lies 2 + 2 = 4 rows below that page's title. The exact row count also shows that no
        // stray rows follow it.
        const int lastRow = blocks.back().first + 2 + (blocks.back().cells + kColumns - 1) / kColumns;
        ASSERT_EQ(rows.size(), lastRow + 1);

        auto cell = [&](int r, int c) { return rows[r].toArray()[c].toString(); };
        // The script keys styles as "row,column" and leaves out cells that xlrd reports as empty.
        // A missing key gives an empty object whose numbers read as 0, so a cell without its
        // record fails the border checks instead of passing unnoticed.
        auto styleOf = [&](int r, int c) { return styles[QStringLiteral("%1,%2").arg(r).arg(c)].toObject(); };
        // Runs on across the pages, unlike index below, which starts again at 0 on each page.
        // Comparing it with the question count at the end shows that no question was lost between
        // pages.
        int record = 0;
        for (size_t p = 0; p < blocks.size(); ++p) {
            const int top = blocks[p].first;
            QStringList titleRow, fieldsRow;
            for (int c = 0; c < kColumns; ++c) {
                titleRow << cell(top, c);
                fieldsRow << cell(top + 1, c);
            }
            // Each header text in the column where it begins on the page.
            EXPECT_EQ(titleRow.join(u'|'), QStringLiteral("||数学口算练习|||"));
            EXPECT_EQ(fieldsRow.join(u'|'), QStringLiteral("姓名:|日期:|||完成记时:|"));
            // The header's rule under the fields, in every column.
            for (int c = 0; c < kColumns; ++c)
                EXPECT_EQ(styleOf(top + 1, c)[QStringLiteral("bottom")].toInt(), 1) << "column " << c;

            const int questionRows = (blocks[p].cells + kColumns - 1) / kColumns;
            for (int r = 0; r < questionRows; ++r) {
                // Heights are in twips, twentieths of a point: 510 is 25.5 pt, or 34 pixels at 96
                // per inch. One twip of rounding is allowed.
                EXPECT_NEAR(heights[top + 2 + r].toInt(), 510, 1);
                for (int c = 0; c < kColumns; ++c) {
                    const int index = r * kColumns + c;
                    // Places past the last question of a partly filled row must hold no text. With
                    // 7 questions in 6 columns the second row has one question, and indexes 7 to
                    // 11 are checked as empty.
                    if (index >= blocks[p].cells) {
                        EXPECT_EQ(cell(top + 2 + r, c), QString());
                        continue;
                    }
                    EXPECT_EQ(cell(top + 2 + r, c), QuestionText(record++));
                    const QJsonObject s = styleOf(top + 2 + r, c);
                    // Border style 1 is a thin line, here the grey answer line under the question.
                    EXPECT_EQ(s[QStringLiteral("bottom")].toInt(), 1);
                    EXPECT_EQ(s[QStringLiteral("bottomColour")].toArray(), QJsonArray({192, 192, 192}));
                    // The face our PDF drew, where there are fonts to ask.
                    EXPECT_EQ(s[QStringLiteral("font")].toString(),
                              QCoreApplication::instance() ? ResolvedFamily(QStringLiteral("黑体"))
                                                           : QStringLiteral("黑体"));
                    // Font heights are in twips too, so 320 stands for 16 pt.
                    EXPECT_EQ(s[QStringLiteral("fontHeight")].toInt(), 320);
                    EXPECT_EQ(s[QStringLiteral("v")].toInt(), 2); // bottom, on the answer line
                }
            }
            const int footer = top + 2 + questionRows;
            // The four trailing spaces belong to the cell's text, so the export must not trim it.
            EXPECT_EQ(cell(footer, kColumns - 1), QStringLiteral("本页题量:%1    ").arg(blocks[p].cells));
            const QJsonObject footerStyle = styleOf(footer, kColumns - 1);
            EXPECT_EQ(footerStyle[QStringLiteral("h")].toInt(), 3); // right
            EXPECT_EQ(footerStyle[QStringLiteral("top")].toInt(), 2); // the 2-unit rule above it
        }
        EXPECT_EQ(record, questions);

        // Equal columns that stay within the printable width whether a reader
        // takes the digit of Arial 10 pt as 7 pixels (Excel) or 7.4 (others).
        const QJsonArray widths = book[QStringLiteral("widths")].toArray();
        ASSERT_EQ(widths.size(), kColumns);
        for (const QJsonValue &width : widths) {
            EXPECT_EQ(width.toInt(), widths[0].toInt());
            // Widths are in 1/256 of a digit. A4 less two 10 mm margins is 190 mm, about 718.11
            // pixels at 96 per inch. For six columns the two bounds together allow widths from
            // 3940 to 4129: wider would overflow the page with a 7.42-pixel digit, narrower would
            // leave over a tenth of it unused with a 7-pixel one.
            EXPECT_LE(width.toInt() / 256.0 * 7.42 * kColumns, 718.1107);
            EXPECT_GE(width.toInt() / 256.0 * 7 * kColumns, 0.9 * 718.1107);
        }
    }
}

// However many columns the worksheet has, they share the printable width.
TEST_P(XlsExport, ColumnsShareThePrintableWidth)
{
    QTemporaryDir dir;
    for (int columns : {1, 6, 100}) {
        SCOPED_TRACE(columns);
        // 400 questions are asked for whatever the column count, so the layouts range from a
        // single column to as many as fit side by side.
        const PreparedReport report = GetParam() ? PreparedWorksheet(400, columns) : HandBuiltWorksheet(400, columns);
        const QString path = dir.filePath(QStringLiteral("c%1.xls").arg(columns));
        WriteAll(path, renderXls(report));
        const QJsonArray widths = PythonJson(kReadWorkbook, {path}).object()[QStringLiteral("widths")].toArray();
        // Questions too long for 100 columns make the worksheet take fewer.
        const int laidOut = report.pages.at(0).columns;
        ASSERT_EQ(widths.size(), laidOut);
        const double total = widths[0].toInt() / 256.0 * laidOut;
        EXPECT_LE(total * 7.42, 718.1107);
        // Allows one 7-pixel digit more slack than the test above, which puts the lower bound at
        // about 639 pixels for the whole row of columns.
        EXPECT_GE(total * 7, 0.9 * 718.1107 - 7);
    }
}

// Apache POI refuses workbooks that lack what Excel needs (enough XFs,
// WINDOW2, valid indexes); it reports the row above each page break.
TEST_P(XlsExport, ApachePoiOpensTheWorkbook)
{
    const QString jars = QStringLiteral("/usr/share/java/");
    // A jar that is absent reads as empty here, so the test is skipped without either Java or the
    // library.
    if (!HaveProgram(QStringLiteral("java")) || ReadAll(jars + QStringLiteral("poi.jar")).isEmpty())
        GTEST_SKIP() << "Apache POI (libapache-poi-java) is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Prints one line for each workbook: sheet count, paper size, landscape flag, left margin in
    // inches, row breaks and the number of non-empty texts. The expected strings below must keep
    // exactly this order and spacing.
    WriteAll(dir.filePath(QStringLiteral("Check.java")), R"java(
import org.apache.poi.hssf.usermodel.*;
import org.apache.poi.ss.usermodel.*;
import java.io.*;
public class Check {
    public static void main(String[] args) throws Exception {
        for (String path : args) {
            try (InputStream in = new FileInputStream(path); HSSFWorkbook book = new HSSFWorkbook(in)) {
                HSSFSheet sheet = book.getSheetAt(0);
                int texts = 0;
                for (Row row : sheet)
                    for (Cell cell : row)
                        if (cell.getCellType() == CellType.STRING && !cell.getStringCellValue().isEmpty())
                            texts++;
                System.out.println(book.getNumberOfSheets() + " " + sheet.getPrintSetup().getPaperSize() + " "
                    + sheet.getPrintSetup().getLandscape() + " " + sheet.getMargin(Sheet.LeftMargin) + " "
                    + java.util.Arrays.toString(sheet.getRowBreaks()) + " " + texts);
            }
        }
    }
}
)java");
    QStringList files;
    QStringList expected;
    for (int pageCount : {1, 2, 5}) {
        const int questions = QuestionsForPages(pageCount);
        const QString path = dir.filePath(QStringLiteral("p%1.xls").arg(pageCount));
        WriteAll(path, renderXls(pages(questions)));
        files << path;
        QStringList breaks;
        const std::vector<PageRows> blocks = ExpectedBlocks(questions);
        // POI names the row above a break, one less than the title row that xlrd gives for the
        // same break. A single page leaves the list empty and the text becomes "[]", just as
        // Arrays.toString prints it.
        for (size_t p = 1; p < blocks.size(); ++p)
            breaks << QString::number(blocks[p].first - 1);
        // Texts: the title, three fields and the footer on every page, and the questions.
        expected << QStringLiteral("1 9 false 0.3937007874015748 [%1] %2")
                        .arg(breaks.join(QStringLiteral(", ")))
                        .arg(5 * pageCount + questions);
    }
    // POI loads classes from these other libraries at run time, so they have to be on the class
    // path with it. The colon is the separator on Unix systems.
    const QString classPath = QStringList({jars + "poi.jar", jars + "commons-collections4.jar",
                                           jars + "commons-math3.jar", jars + "commons-codec.jar",
                                           jars + "commons-logging.jar"})
                                  .join(u':');
    // Java compiles and runs a single source file given by name, so no separate javac step is
    // needed. All workbooks go through one run, and the output lines follow the order of files,
    // which matches the order of expected.
    const ProcessResult poi = RunProgram(QStringLiteral("java"), QStringList{QStringLiteral("-cp"), classPath,
                                                                      dir.filePath(QStringLiteral("Check.java"))}
                                                              + files);
    ASSERT_EQ(poi.exitCode, 0) << poi.err.toStdString();
    EXPECT_EQ(QString::fromUtf8(poi.out).trimmed().split(u'\n'), expected);
}

// LibreOffice prints every page of the worksheet on one sheet of paper.
TEST_P(XlsExport, LibreOfficePrintsOnePageForEveryPage)
{
    if (!HaveProgram(QStringLiteral("soffice")))
        GTEST_SKIP() << "LibreOffice is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QStringList files;
    for (int pageCount : {1, 2, 5}) {
        files << dir.filePath(QStringLiteral("p%1.xls").arg(pageCount));
        WriteAll(files.back(), renderXls(pages(QuestionsForPages(pageCount))));
    }
    // One conversion handles all three workbooks. The loop below finds the results in the pdf
    // subdirectory under the names of their workbooks.
    const ProcessResult office = OfficeToPdf(dir.path(), files);
    ASSERT_EQ(office.exitCode, 0) << office.err.toStdString();
    for (int pageCount : {1, 2, 5}) {
        const QString pdf = dir.filePath(QStringLiteral("pdf/p%1.pdf").arg(pageCount));
        const ProcessResult info = RunProgram(QStringLiteral("pdfinfo"), {pdf});
        // pdfinfo pads its labels with a varying number of spaces, hence " +". The line end in the
        // pattern keeps a count of 1 from matching 10 or more.
        EXPECT_TRUE(QString::fromUtf8(info.out).contains(QRegularExpression(QStringLiteral("Pages: +%1\n").arg(pageCount))))
            << info.out.toStdString();
        EXPECT_TRUE(info.out.contains("(A4)")) << info.out.toStdString();
        const QString text = QString::fromUtf8(RunProgram(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).out);
        // pdftotext ends each page with a form feed, so the part after the last one is empty and
        // is skipped. A page printed without text would be skipped as well and make the count fall
        // short.
        const QStringList sheets = text.split(u'\f', Qt::SkipEmptyParts);
        ASSERT_EQ(sheets.size(), pageCount);
        EXPECT_TRUE(sheets.back().contains(QStringLiteral("本页题量:7")));
        EXPECT_TRUE(sheets.front().contains(QStringLiteral("数学口算练习")));
    }
}

// Bool() gives false and true, so each XlsExport test runs twice. The names become part of the
// test names and may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(HandBuiltAndPrepared, XlsExport, ::testing::Bool(),
                         [](const auto &instance) { return instance.param ? "Prepared" : "HandBuilt"; });

} // namespace

namespace {

// Texts long enough to be split across CONTINUE records, in both byte
// widths of the split, come back whole.
TEST(XlsStrings, LongTextsSurviveContinueRecords)
{
    PreparedReport report = HandBuiltWorksheet(3);
    QStringList texts;
    for (int i = 0; i < 3; ++i) {
        QString text;
        // Mixes characters that fit in one byte, such as those of "7×8=", with Chinese ones that
        // need two. The texts come out 6000, 6998 and 7996 characters long; at two bytes each even
        // the shortest takes 12000 bytes, more than the 8224 a single record can hold. The
        // differing lengths move the places where the splits fall.
        for (int k = 0; text.size() < 6000 + 997 * i; ++k)
            text += k % 3 ? QStringLiteral("数学") : QStringLiteral("7×8=");
        texts << text;
    }
    int next = 0;
    for (TextItem &item : report.pages[0].texts)
        if (item.objectName == QLatin1String("questionCell"))
            item.text = texts[next++];
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.xls"));
    WriteAll(path, renderXls(report));
    const QJsonObject book = PythonJson(kReadWorkbook, {path}).object();
    const QJsonArray rows = book[QStringLiteral("rows")].toArray();
    ASSERT_GE(rows.size(), 3);
    // Row 2 is the first question row, after the title and the fields, and the three questions
    // fill its first three columns.
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(rows[2].toArray()[c].toString(), texts[c]) << "column " << c;
    const QString log = book[QStringLiteral("log")].toString();
    EXPECT_FALSE(log.contains(QStringLiteral("NOTE")) || log.contains(QStringLiteral("WARNING"))) << log.toStdString();
}

TEST(XlsLimits, RefusesWhatOneWorksheetCannotHold)
{
    // Rows: one page whose master data fills a worksheet, then one row more.
    PreparedReport tall;
    tall.pages.emplace_back();
    // The reference stays valid because tall.pages does not grow again; only the texts inside the
    // page do.
    PreparedPage &page = tall.pages.back();
    page.printableArea = QRectF(0, 0, 718, 1046);
    page.rowHeight = 1;
    for (int r = 0; r < kXlsMaxRows; ++r) {
        TextItem cell;
        cell.row = r;
        cell.column = 0;
        cell.text = QStringLiteral("1+1=");
        cell.rect = QRectF(0, r, 10, 1);
        page.texts.push_back(cell);
    }
    EXPECT_NO_THROW(renderXls(tall));
    // A copy, because push_back may move the texts to new storage. Rows count from 0, so row
    // kXlsMaxRows is the first one past the end of a full worksheet.
    TextItem extra = page.texts.back();
    extra.row = kXlsMaxRows;
    extra.rect.translate(0, 1);
    page.texts.push_back(extra);
    EXPECT_THROW(renderXls(tall), UserError);

    // Pages: more page breaks than Excel keeps.
    PreparedReport many = HandBuiltWorksheet(1);
    // N pages need N - 1 breaks, so this many pages is one break over the limit. Removing one page
    // below brings the report exactly to the limit, which must still be accepted.
    many.pages.resize(kXlsMaxPageBreaks + 2, many.pages.front());
    // Caught by hand instead of with EXPECT_THROW because the message matters too: it has to tell
    // the user how many pages the report has.
    try {
        renderXls(many);
        ADD_FAILURE() << "no error for " << many.pageCount() << " pages";
    } catch (const UserError &e) {
        EXPECT_TRUE(e.message().contains(QString::number(many.pageCount()))) << e.what();
    }
    many.pages.pop_back();
    EXPECT_NO_THROW(renderXls(many));
}

// A cell's string has a 16-bit length: texts that meet in one cell are cut at
// the longest string a cell holds instead of wrapping the length round.
TEST(XlsLimits, TextsMeetingInOneCellAreCutAtTheLongestCellString)
{
    PreparedReport report = HandBuiltWorksheet(3);
    auto first = std::find_if(report.pages[0].texts.begin(), report.pages[0].texts.end(),
                              [](const TextItem &item) { return item.objectName == QLatin1String("questionCell"); });
    ASSERT_NE(first, report.pages[0].texts.end());
    // Three texts of one cell, together well over 65535 characters.
    first->text = QString(30000, u'7');
    // Both copies are made before anything is appended, since push_back may move the texts and
    // leave the iterator dangling. They keep the row and column of the first text and so land in
    // its cell.
    TextItem second = *first;
    second.text = QString(30000, u'8');
    TextItem third = *first;
    third.text = QString(30000, u'9');
    report.pages[0].texts.push_back(second);
    report.pages[0].texts.push_back(third);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("merged.xls"));
    WriteAll(path, renderXls(report));
    const QJsonObject book = PythonJson(kReadWorkbook, {path}).object();
    const QJsonArray rows = book[QStringLiteral("rows")].toArray();
    ASSERT_GE(rows.size(), 3);
    const QString cell = rows[2].toArray()[0].toString();
    EXPECT_EQ(cell.size(), 32767);
    // Texts sharing a cell are joined by a space: 30000 + 1 + 2766 = 32767, so the second text is
    // cut and the third drops out entirely. Uncut, the 90002 characters would wrap a 16-bit length
    // round to 24466. EXPECT_TRUE keeps a failure from printing the whole string; only its size
    // and both ends are shown.
    EXPECT_TRUE(cell == (QString(30000, u'7') + u' ' + QString(2766, u'8'))) << cell.size() << " characters: "
                                                                                << cell.left(20).toStdString() << "…"
                                                                                << cell.right(20).toStdString();
    const QString log = book[QStringLiteral("log")].toString();
    EXPECT_FALSE(log.contains(QStringLiteral("NOTE")) || log.contains(QStringLiteral("WARNING"))) << log.toStdString();
}

// The container on its own, around the sizes where the FAT outgrows the
// header's 109 slots and DIFAT sectors take over.
TEST(CompoundFile, OlefileReadsEveryStreamSizeStrictly)
{
    const char *script = R"py(
import sys, olefile, hashlib
ole = olefile.OleFileIO(sys.argv[1], raise_defects=olefile.DEFECT_INCORRECT)
data = ole.openstream('Workbook').read()
print('{"entries": %d, "size": %d, "md5": "%s"}' % (len(ole.listdir()), len(data), hashlib.md5(data).hexdigest()))
)py";
    QTemporaryDir dir;
    // A 512-byte FAT sector holds 128 entries, so the 109 that the header can list cover 109 * 128
    // = 13952 sectors. Taking off those 109 FAT sectors and one for the directory leaves 13842 for
    // the stream. A single byte more needs another sector, and with it a 110th FAT sector.
    const qsizetype largestWithoutDifat = 13842 * 512;
    // 4097 bytes leave the last sector nearly empty. 16 MiB is 32768 sectors and needs at least
    // 256 FAT sectors, more than the 109 + 127 that the header and one DIFAT sector can list, so
    // the DIFAT sectors have to be chained.
    for (qsizetype size : {qsizetype(4096), qsizetype(4097), largestWithoutDifat, largestWithoutDifat + 1,
                           qsizetype(16 * 1024 * 1024)}) {
        SCOPED_TRACE(size);
        QByteArray stream(size, Qt::Uninitialized);
        // Seeded with the size, so a failing run can be repeated with the same bytes. Random
        // content makes a swapped or missing sector show up in the MD5 sum, which uniform filler
        // would hide.
        QRandomGenerator generator{quint32(size)};
        for (char &b : stream)
            b = char(generator.bounded(256));
        const QString path = dir.filePath(QStringLiteral("c.xls"));
        const QByteArray file = buildCompoundFile(QStringLiteral("Workbook"), stream);
        // A compound file consists of whole sectors, so the end of the stream has to be padded.
        EXPECT_EQ(file.size() % 512, 0);
        WriteAll(path, file);
        const QJsonObject read = PythonJson(script, {path}).object();
        EXPECT_EQ(read[QStringLiteral("entries")].toInt(), 1);
        EXPECT_EQ(read[QStringLiteral("size")].toInteger(), size);
        EXPECT_EQ(read[QStringLiteral("md5")].toString(),
                  QString::fromLatin1(QCryptographicHash::hash(stream, QCryptographicHash::Md5).toHex()));
    }
    // One byte below the mini stream limit: such a stream is refused, not stored in a form that
    // readers would look for elsewhere.
    EXPECT_THROW(buildCompoundFile(QStringLiteral("Workbook"), QByteArray(4095, 'x')), std::invalid_argument);
}

} // namespace
