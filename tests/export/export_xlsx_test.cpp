/*
 * Compares the XLSX export with the XLS export of the same report, and checks that a failed export
 * leaves the target file alone. One Python script reads both workbooks, the XLS through xlrd and
 * the XLSX straight from its zipped XML, and brings them to the same units and the same row
 * numbering so that most values can be compared directly. Page set-up, margins, default font and
 * header are checked on the XLSX side against the report or fixed values. Both tests go through
 * exportReport, which picks the writer by the format it is given.
 */
#include "export_support.h"
#include "../common/export_formats.h"
#include "../common/page_items.h"

#include "core/error.h"
#include "export/exportfile.h"
#include "export/xlsexport.h"
#include "export/xlsxexport.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace numerelle;
using namespace numerelle::report;
using namespace numerelle::report::exportfixture;
using numerelle::testcommon::Format;

namespace {

// Both workbooks as their readers see them: the XLS through xlrd, the XLSX
// through its XML; cells as text, row heights in twips, column widths in
// 1/256 digits, page breaks as the first row of each new page, page set-up.
const char *kReadBoth = R"py(
import json, sys, zipfile
import xml.etree.ElementTree as ET
import xlrd

book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
s = book.sheet_by_index(0)
xls = {
    'cells': [[r, c, s.cell_value(r, c)] for r in range(s.nrows) for c in range(s.ncols)
              if s.cell_type(r, c) == xlrd.XL_CELL_TEXT],
    'heights': [s.rowinfo_map[r].height for r in range(s.nrows)],
    'widths': sorted({s.colinfo_map[c].width for c in s.colinfo_map}),
    'breaks': [b[0] for b in s.horizontal_page_breaks],
}

ns = {'m': 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'}
z = zipfile.ZipFile(sys.argv[2])
strings = [''.join(t.text or '' for t in si.iter('{%s}t' % ns['m']))
           for si in ET.fromstring(z.read('xl/sharedStrings.xml')).findall('m:si', ns)]
root = ET.fromstring(z.read('xl/worksheets/sheet1.xml'))
def col(ref):
    n = 0
    for ch in ref.rstrip('0123456789'):
        n = n * 26 + ord(ch) - 64
    return n - 1
cells, heights = [], []
for row in root.find('m:sheetData', ns):
    r = int(row.get('r')) - 1
    while len(heights) < r:
        heights.append(None)
    heights.append(round(float(row.get('ht')) * 20))
    for c in row.findall('m:c', ns):
        if c.get('t') == 's':
            cells.append([r, col(c.get('r')), strings[int(c.find('m:v', ns).text)]])
setup = root.find('m:pageSetup', ns)
margins = root.find('m:pageMargins', ns)
hf = root.find('m:headerFooter', ns)
normal = ET.fromstring(z.read('xl/styles.xml')).find('m:fonts/m:font', ns)
xlsx = {
    'cells': sorted(cells),
    'heights': heights,
    'widths': sorted({round(float(c.get('width')) * 256) for c in root.find('m:cols', ns)}),
    'breaks': [int(b.get('id')) for b in root.find('m:rowBreaks', ns) or []],
    'fitToPage': root.find('m:sheetPr/m:pageSetUpPr', ns).get('fitToPage'),
    'setup': {k: setup.get(k) for k in ('paperSize', 'orientation', 'fitToWidth', 'fitToHeight')},
    'margins': {k: round(float(v) * 25.4, 3) for k, v in margins.attrib.items()},
    'headerFooter': [(e.tag.split('}')[1], e.text) for e in hf] if hf is not None else None,
    'normalFont': [normal.find('m:name', ns).get('val'), normal.find('m:sz', ns).get('val')],
}
print(json.dumps({'xls': xls, 'xlsx': xlsx}))
)py";

TEST(XlsxExport, HoldsTheCellsHeightsWidthsAndBreaksOfTheXlsWithItsPageSetUp)
{
    fixture::EnsureGuiApplication();
    QTemporaryDir dir;
    // Three pages with a partly filled last row, and one column of large
    // type, where the header lines stand alone.
    for (const auto &[questions, columns] : {std::pair{QuestionsForPages(3), kColumns}, std::pair{12, 1}}) {
        SCOPED_TRACE(columns);
        const PreparedReport report = PreparedWorksheet(questions, columns);
        const QString xls = dir.filePath(QStringLiteral("sheet.xls"));
        const QString xlsx = dir.filePath(QStringLiteral("sheet.xlsx"));
        // Both files come from the same report object, so a difference between them comes from the
        // writers and not from the layout.
        exportReport(report, xls, Format(".xls"));
        exportReport(report, xlsx, Format(".xlsx"));
        const QJsonObject both = PythonJson(kReadBoth, {xls, xlsx}).object();
        const QJsonObject a = both.value(QStringLiteral("xls")).toObject();
        const QJsonObject b = both.value(QStringLiteral("xlsx")).toObject();
        // Cells are in row and column order on both sides and heights are in twips. Breaks agree
        // without a shift: xlrd gives the zero-based row below the break, and the XLSX id is the
        // one-based row above it, which is the same number. A break with id 12 follows the twelfth
        // row, and the new page starts at zero-based row 12.
        for (const char *key : {"cells", "heights", "breaks"})
            EXPECT_EQ(a.value(QLatin1String(key)), b.value(QLatin1String(key))) << key;
        // The library keeps widths in whole pixels of a 7-pixel digit, as
        // Excel does: the same width to the nearest pixel.
        const QJsonArray widthsA = a.value(QStringLiteral("widths")).toArray();
        const QJsonArray widthsB = b.value(QStringLiteral("widths")).toArray();
        // The script reduces the widths to distinct values, so a single entry means that all
        // columns are equally wide.
        ASSERT_EQ(widthsA.size(), 1);
        ASSERT_EQ(widthsB.size(), 1);
        // A pixel of a 7-pixel digit is 256 / 7, about 36.6 units. Half of that is 18.3, and one
        // unit more for rounding gives a tolerance of about 19.3.
        EXPECT_NEAR(widthsA.at(0).toDouble(), widthsB.at(0).toDouble(), 256.0 / 7 / 2 + 1);
        EXPECT_EQ(b.value(QStringLiteral("breaks")).toArray().size(), report.pageCount() - 1);
        int questionCells = 0;
        for (const QJsonValue &cell : b.value(QStringLiteral("cells")).toArray())
            questionCells += cell.toArray().at(2).toString().trimmed().endsWith(u'=');
        EXPECT_EQ(questionCells, questions);

        EXPECT_EQ(b.value(QStringLiteral("fitToPage")).toString(), QStringLiteral("1"));
        // The null for fitToWidth means that the attribute is absent, and its default is 1, so the
        // sheet is scaled to one page in width. A fitToHeight of 0 leaves the number of pages
        // downwards open, so the row breaks decide it.
        EXPECT_EQ(b.value(QStringLiteral("setup")).toObject(),
                  QJsonObject({{"paperSize", "9"}, {"orientation", "portrait"}, {"fitToWidth", QJsonValue()},
                               {"fitToHeight", "0"}}));
        const PreparedPage &page = report.pages.front();
        // The file stores margins in inches; the script turns them back into millimetres rounded
        // to three decimals, so they can be compared with the report's values exactly. Header and
        // footer are expected halfway into the top and bottom margins.
        EXPECT_EQ(b.value(QStringLiteral("margins")).toObject(),
                  QJsonObject({{"left", page.leftMarginMm}, {"right", page.rightMarginMm},
                               {"top", page.topMarginMm}, {"bottom", page.bottomMarginMm},
                               {"header", page.topMarginMm / 2}, {"footer", page.bottomMarginMm / 2}}));
        // The widths count in this font's digits, as the XLS's do.
        EXPECT_EQ(b.value(QStringLiteral("normalFont")), QJsonArray({"Arial", "10"}));
        // Present and empty, so that no reader adds a sheet name or page number.
        EXPECT_EQ(b.value(QStringLiteral("headerFooter")),
                  QJsonArray({QJsonArray({"oddHeader", QJsonValue()}), QJsonArray({"oddFooter", QJsonValue()})}));
    }
}

TEST(XlsxExport, AReportBeyondItsPagesKeepsTheOldFileAndLeavesNothingBehind)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.xlsx"));
    WriteAll(path, "old workbook");
    PreparedReport tooMany = HandBuiltWorksheet(1);
    // One page more than the limit allows, as N pages need N - 1 breaks.
    tooMany.pages.resize(size_t(kXlsxMaxPageBreaks) + 2, tooMany.pages.front());
    try {
        exportReport(tooMany, path, Format(".xlsx"));
        ADD_FAILURE() << "no error";
    } catch (const UserError &e) {
        // The message has to name the file in the form the user knows from the platform, as well
        // as the limit that was exceeded.
        EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(path))) << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("XLSX 工作表最多 1024 页"))) << e.what();
    }
    EXPECT_EQ(ReadAll(path), QByteArray("old workbook"));
    // Hidden files are listed too, so that a temporary file left by the failed export would show
    // up whatever its name.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({QStringLiteral("sheet.xlsx")}));
}

} // namespace
