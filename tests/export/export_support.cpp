/*
 * Supplies the export tests with worksheets of predictable content and with helpers that run
 * outside programs on the results. QuestionText turns a record number into a question, and both
 * worksheet builders use it, so a test can work out the text expected at any record. One builder
 * places each item itself and does without the worksheet code, while the other sends the same
 * questions through Worksheet. The program helpers build on RunProgram, and problems found in
 * PythonJson or PreparedWorksheet are recorded as test failures without stopping the caller.
 */
#include "export_support.h"

#include "../common/page_items.h"

#include "core/questionlist.h"
#include "worksheet/worksheet.h"

#include <QDir>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace numerelle::report::exportfixture {

namespace {

constexpr double kMm = kUnitsPerMm;
// Printable area in page units, 10 mm in from the paper's left and top edges; the hand-built items
// are positioned relative to it.
const QRectF kArea(10 * kMm, 10 * kMm, 718.1107, 1046.93);
constexpr double kHeaderHeight = 60.47248;
constexpr double kFooterHeight = 30.23624;
// With the area's height this gives (1046.93 - 60.47 - 30.24) / 34.01577 = 28.1, hence 28 whole
// rows; a change here or in the band heights can shift kRowsPerPage.
constexpr double kRowHeight = 34.01577;
constexpr double kMemoHeight = 26.45668559;

// Fills what the items have in common. Row, column and record are left for the caller, because
// only question cells have them.
TextItem text(const QString &name, BandKind band, const QString &value, const QRectF &rect, const QString &family,
              double pixels, HAlign h = HAlign::Left, VAlign v = VAlign::Top)
{
    TextItem item;
    item.objectName = name;
    item.band = band;
    item.text = value;
    item.rect = rect;
    item.font.family = family;
    item.font.pixelSize = pixels;
    item.hAlign = h;
    item.vAlign = v;
    item.gapX = 2;
    item.gapY = 1;
    return item;
}

// The line is always horizontal: its end differs from its start by the width alone.
LineItem rule(const QString &name, BandKind band, QPointF from, double width, QColor color, double lineWidth)
{
    LineItem line;
    line.objectName = name;
    line.band = band;
    line.from = from;
    line.to = from + QPointF(width, 0);
    line.color = color;
    line.width = lineWidth;
    return line;
}

} // namespace

// The operands run through 1 to 97 and 1 to 89, so a pair first repeats after 97 * 89 = 8633
// records. Record 5 gives 6, minus and 36, padded to "  6-36=". The longest question has six
// characters, so at least one leading blank remains. The record must not be negative, as it
// indexes the operators.
QString QuestionText(int record)
{
    static const QString ops[] = {QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("×"),
                                  QStringLiteral("÷")};
    const int a = record % 97 + 1;
    const int b = record * 7 % 89 + 1;
    const QString question = QString::number(a) + ops[record % 4] + QString::number(b) + QStringLiteral("=");
    return question.rightJustified(7, u' ');
}

// One page gives 7 questions, two give 175 and five give 679. This holds for the default six
// columns, and pages must be at least 1.
int QuestionsForPages(int pages)
{
    return (pages - 1) * kQuestionsPerPage + 7;
}

// Cuts the questions into pages of rowsPerPage * columns and adds header, cells and footer to each
// page in that order. Columns must be positive, since it is used as a divisor.
PreparedReport HandBuiltWorksheet(int questionCount, int columns)
{
    PreparedReport report;
    const double columnWidth = 718.1107 / columns;
    const int rowsPerPage = int((kArea.height() - kHeaderHeight - kFooterHeight) / kRowHeight);
    const int perPage = rowsPerPage * columns;
    const QString song = QStringLiteral("宋体");
    // The second condition makes a worksheet without questions still yield one page, with header,
    // footer and a cell count of 0.
    for (int first = 0; first < questionCount || report.pages.empty(); first += perPage) {
        PreparedPage page;
        page.paperSize = QSizeF(210 * kMm, 297 * kMm);
        page.printableArea = kArea;
        page.columns = columns;
        page.columnWidth = columnWidth;
        page.rowHeight = kRowHeight;
        // With 175 questions the first page takes 168 and the second min(168, 175 - 168) = 7.
        page.cellCount = std::min(perPage, questionCount - first);

        const QPointF h = kArea.topLeft();
        page.texts.push_back(text(QStringLiteral("title"), BandKind::PageHeader, QStringLiteral("数学口算练习"),
                                  QRectF(h + QPointF(325.03958, 0), QSizeF(136.06308, 22.67718)), song, 21,
                                  HAlign::Left, VAlign::Center));
        page.texts.push_back(text(QStringLiteral("nameBlank"), BandKind::PageHeader, QStringLiteral("姓名:"),
                                  QRectF(h + QPointF(7.55906, 30.23624), QSizeF(124.72449, 15.11812)), song, 13));
        page.texts.push_back(text(QStringLiteral("dateBlank"), BandKind::PageHeader, QStringLiteral("日期:"),
                                  QRectF(h + QPointF(136.06308, 30.23624), QSizeF(124.72449, 15.11812)), song, 13));
        page.texts.push_back(text(QStringLiteral("timeBlank"), BandKind::PageHeader, QStringLiteral("完成记时:"),
                                  QRectF(h + QPointF(582.04762, 26.45671), QSizeF(94.48825, 18.89765)), song, 13));
        page.lines.push_back(rule(QStringLiteral("headerRule"), BandKind::PageHeader, h + QPointF(0, 52.91342), 718.1107,
                                  Qt::black, 1));

        for (int i = 0; i < page.cellCount; ++i) {
            // Cells fill row by row, while the record number runs on across pages: i = 6 on the
            // second page is row 1, column 0, record 174.
            const int row = i / columns, column = i % columns, record = first + i;
            const double top = kArea.top() + kHeaderHeight + row * kRowHeight;
            const double left = kArea.left() + column * columnWidth;
            const QString question = QuestionText(record);
            // The box ends exactly on the row's lower edge. Its width follows the text at 10.5
            // units a character, half the font size, so seven characters take 77.5 of the column's
            // 119.7 units.
            TextItem cell = text(QStringLiteral("questionCell"), BandKind::MasterData, question,
                                 QRectF(left, top + kRowHeight - kMemoHeight - 2, 10.5 * question.size() + 4,
                                        kMemoHeight + 2),
                                 QStringLiteral("黑体"), 21);
            cell.row = row;
            cell.column = column;
            cell.record = record;
            cell.clip = false;
            page.texts.push_back(cell);
            // Carries the same row, column and record as the question, which ties the two
            // together. It is as wide as the column but starts 1.77953 units in, so it reaches
            // that far into the next one.
            LineItem answer = rule(QStringLiteral("answerLine"), BandKind::MasterData,
                                   QPointF(left + 1.77953, top + kRowHeight - 1), columnWidth, QColor(192, 192, 192), 1);
            answer.row = row;
            answer.column = column;
            answer.record = record;
            page.lines.push_back(answer);
        }

        const QPointF f(kArea.left(), kArea.bottom() - kFooterHeight);
        // The four trailing blanks belong to the right-aligned text and hold the visible count
        // away from the right edge.
        page.texts.push_back(text(QStringLiteral("footerCount"), BandKind::PageFooter,
                                  QStringLiteral("本页题量:%1    ").arg(page.cellCount),
                                  QRectF(f + QPointF(0, 3.77953), QSizeF(714.33117, 22.67718)),
                                  QStringLiteral("Arial"), 13, HAlign::Right));
        // Shares its name and top edge with the footer text, so a search by name has to look in
        // the right list, lines or texts.
        page.lines.push_back(rule(QStringLiteral("footerCount"), BandKind::PageFooter, f + QPointF(0, 3.77953), 714.33117,
                                  Qt::black, 2));
        report.pages.push_back(std::move(page));
    }
    return report;
}

PreparedReport PreparedWorksheet(int questionCount, int columns)
{
    // Must come before the worksheet is used, which needs the GUI application.
    fixture::EnsureGuiApplication();
    QuestionList list;
    for (int i = 0; i < questionCount; ++i)
        list.append(QuestionText(i));
    Worksheet worksheet;
    WorksheetSettings settings;
    settings.columns = columns;
    const auto result = worksheet.refresh(list, settings);
    // The result is tested before its pages are read. After the recorded failure the caller
    // receives a report without pages and carries on.
    if (!result || !result->pages) {
        ADD_FAILURE() << "the worksheet prepared no pages";
        return {};
    }
    return *result->pages;
}

ProcessResult RunPython(const char *script, const QStringList &arguments)
{
    // With -c the script itself takes the place of sys.argv[0], so the first argument arrives as
    // sys.argv[1].
    return RunProgram(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), QString::fromUtf8(script)} + arguments);
}

QJsonDocument PythonJson(const char *script, const QStringList &arguments)
{
    const ProcessResult result = RunPython(script, arguments);
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(result.out, &error);
    // Good JSON does not excuse a non-zero exit, and either problem fails the test. The document
    // is returned regardless, null if parsing failed, so callers still have to check what they
    // read from it.
    if (result.exitCode != 0 || error.error != QJsonParseError::NoError)
        ADD_FAILURE() << "python exited with " << result.exitCode << ": " << result.err.toStdString()
                      << result.out.left(2000).toStdString();
    return doc;
}

bool HaveProgram(const QString &program)
{
    return !QStandardPaths::findExecutable(program).isEmpty();
}

ProcessResult OfficeToPdf(const QString &dir, const QStringList &files)
{
    const QDir folder(dir);
    // The separate profile keeps the run apart from a LibreOffice the user may have open. The
    // directory has to be absolute because it becomes part of a file URL.
    return RunProgram(QStringLiteral("soffice"),
                      QStringList{QStringLiteral("-env:UserInstallation=file://") + folder.filePath(QStringLiteral("profile")),
                                  QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                                  QStringLiteral("--outdir"), folder.filePath(QStringLiteral("pdf"))}
                          + files);
}

QStringList QuestionsOn(const PreparedPage &page)
{
    // Pointers into page.texts avoid copying the items and stay valid because the page is not
    // changed here.
    std::vector<const TextItem *> cells;
    for (const TextItem &item : page.texts)
        if (item.objectName == QLatin1String("questionCell"))
            cells.push_back(&item);
    // A stable sort keeps cells with equal record numbers in the order the page lists them.
    std::stable_sort(cells.begin(), cells.end(), [](auto *a, auto *b) { return a->record < b->record; });
    QStringList out;
    for (const TextItem *item : cells)
        out << item->text;
    return out;
}

} // namespace numerelle::report::exportfixture
