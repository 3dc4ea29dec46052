/*
 * Writes worksheets to PDF and reads the files back, through pdfinfo, pdffonts and PdfPageTexts,
 * so the checks rest on the finished file and not on the report in memory. The export tests run
 * the same body on hand-built pages and on prepared ones. The printing tests first export a
 * five-page report as the preview, then print it with different dialog choices and compare the
 * page texts with the preview's, so a choice can be stated as a list of page numbers. Both suites
 * create the GUI application before the first report is made, since fonts need it.
 */
#include "../export/export_support.h"
#include "../common/page_items.h"

#include "export/exportfile.h"
#include "../common/export_formats.h"
#include "export/pdfexport.h"
#include "render/printing.h"

#include <QBuffer>
#include <QPageRanges>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace numerelle::report;
using numerelle::testcommon::Format;
using namespace numerelle::report::exportfixture;
using numerelle::testcommon::PdfPageTexts;

namespace {

// Looks at the captured output alone, so a run that prints nothing shows up as the caller's
// patterns failing to match.
QString Info(const QString &pdf)
{
    return QString::fromUtf8(RunProgram(QStringLiteral("pdfinfo"), {pdf}).out);
}

// The parameter picks the source of the pages: true takes PreparedWorksheet, false
// HandBuiltWorksheet. Both must pass the same checks.
class PdfExport : public ::testing::TestWithParam<bool>
{
protected:
    static void SetUpTestSuite() { fixture::EnsureGuiApplication(); }
    static PreparedReport pages(int questions)
    {
        return GetParam() ? PreparedWorksheet(questions) : HandBuiltWorksheet(questions);
    }
};

TEST_P(PdfExport, OneA4PagePerPageWithEmbeddedFontsAndTheTextOnIt)
{
    QTemporaryDir dir;
    // QuestionsForPages turns the wanted page count into a number of questions, so a wrong page
    // break shows as a wrong count in the file.
    for (int pageCount : {1, 2, 5}) {
        SCOPED_TRACE(pageCount);
        const int questions = QuestionsForPages(pageCount);
        const PreparedReport report = pages(questions);
        const QString path = dir.filePath(QStringLiteral("p%1.pdf").arg(pageCount));
        exportReport(report, path, Format(".pdf"));

        const QString info = Info(path);
        // pdfinfo pads its values with blanks, hence the " +". The newline at the end keeps a
        // wanted 1 from matching a count such as 12.
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages: +%1\n").arg(pageCount)))) << info.toStdString();
        // A4 is 210 x 297 mm, about 595.28 x 841.89 points, so both 841 and 842 are taken, with or
        // without decimals.
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size: +595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)"))))
            << info.toStdString();
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Creator: +Numerelle\n")))) << info.toStdString();

        // The first two lines of pdffonts are its heading and a rule of dashes; mid(2) leaves one
        // line per font.
        const QStringList fonts =
            QString::fromUtf8(RunProgram(QStringLiteral("pdffonts"), {path}).out).split(u'\n', Qt::SkipEmptyParts).mid(2);
        // Needed because the loop below would pass without a single check on an empty list.
        EXPECT_FALSE(fonts.isEmpty());
        // The pattern is tied to the end of the line because the type column can hold blanks, as
        // in "CID TrueType". Whole and subset fonts both pass.
        for (const QString &font : fonts) // name type encoding emb sub uni object ID: embedded, with a Unicode map
            EXPECT_TRUE(font.contains(QRegularExpression(QStringLiteral(" yes +(yes|no) +yes +\\d+ +\\d+$"))))
                << font.toStdString();

        const QStringList texts = PdfPageTexts(path);
        // Must be fatal: the loop indexes texts by page number.
        ASSERT_EQ(texts.size(), pageCount);
        for (int p = 0; p < pageCount; ++p) {
            for (const char16_t *header : {u"数学口算练习", u"姓名:", u"日期:", u"完成记时:"})
                EXPECT_TRUE(texts[p].contains(QString::fromUtf16(header))) << p;
            // The number printed is the count of this page's cells, not the total of the report.
            EXPECT_TRUE(texts[p].contains(QStringLiteral("本页题量:%1").arg(report.pages[p].cellCount))) << p;
            for (const QString &question : QuestionsOn(report.pages[p]))
                EXPECT_TRUE(texts[p].contains(question.trimmed())) << p << " " << question.toStdString();
        }
    }
}

// Names the two instances in the test output by their source instead of by a bare index.
INSTANTIATE_TEST_SUITE_P(HandBuiltAndPrepared, PdfExport, ::testing::Bool(),
                         [](const auto &instance) { return instance.param ? "Prepared" : "HandBuilt"; });

// Builds a fresh report and its exported preview for each test; the preview's page texts are the
// expected result of the print jobs.
class Printing : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { fixture::EnsureGuiApplication(); }

    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the tests can index the
        // five preview pages without checking again.
        ASSERT_TRUE(m_dir.isValid());
        m_report = PreparedWorksheet(QuestionsForPages(5));
        ASSERT_EQ(m_report.pageCount(), 5);
        const QString path = m_dir.filePath(QStringLiteral("preview.pdf"));
        exportReport(m_report, path, Format(".pdf"));
        m_previewPages = PdfPageTexts(path);
        ASSERT_EQ(m_previewPages.size(), 5);
    }

    // Prints to a PDF file through QPrinter; returns the printed pages' texts.
    QStringList print(const std::function<void(QPrinter &)> &choose, int currentPage = 1, int *sent = nullptr)
    {
        QPrinter printer(QPrinter::HighResolution);
        // The counter gives each job its own file, so a job that prints nothing cannot pass on the
        // pages of the one before.
        const QString path = m_dir.filePath(QStringLiteral("printed%1.pdf").arg(++m_jobs));
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        // The defaults go in before the choices, as with a real dialog; the other way round they
        // could overwrite what was chosen.
        setUpPrinter(printer, m_report);
        choose(printer); // what the user picks in the print dialog
        const int count = printReport(m_report, printer, currentPage);
        if (sent)
            *sent = count;
        return PdfPageTexts(path);
    }

    // Pages are numbered from 1 and the list from 0, so preview({4, 5}) takes entries 3 and 4. A
    // number may be repeated to stand for copies.
    QStringList preview(std::initializer_list<int> pages) const
    {
        QStringList out;
        for (int p : pages)
            out << m_previewPages[p - 1];
        return out;
    }

    QTemporaryDir m_dir;
    PreparedReport m_report;
    QStringList m_previewPages;
    int m_jobs = 0;
};

// Two-sided printing is asked of printer drivers only; the PDF engine used
// here keeps no duplex setting, so only paper and orientation can be seen.
TEST_F(Printing, AsksForA4Portrait)
{
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    setUpPrinter(printer, m_report);
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A4);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
    // With fullPage the origin is the corner of the paper and not that of the printable area.
    EXPECT_TRUE(printer.fullPage());
}

TEST_F(Printing, PrintsThePreviewsPagesAsTheDialogChoseThem)
{
    int sent = 0;
    const QStringList all = print([](QPrinter &) {}, 1, &sent);
    EXPECT_EQ(all, m_previewPages);
    EXPECT_EQ(sent, 5);

    // setFromTo counts from 1 and includes both ends.
    EXPECT_EQ(print([](QPrinter &p) {
                  p.setPrintRange(QPrinter::PageRange);
                  p.setFromTo(2, 3);
              }),
              preview({2, 3}));
    EXPECT_EQ(print([](QPrinter &p) {
                  p.setPrintRange(QPrinter::PageRange);
                  p.setPageRanges(QPageRanges::fromString(QStringLiteral("1,4-5")));
              }),
              preview({1, 4, 5}));
    // The page comes from the currentPage argument, here 4, as the printer itself does not know
    // which page the preview shows.
    EXPECT_EQ(print([](QPrinter &p) { p.setPrintRange(QPrinter::CurrentPage); }, 4), preview({4}));
    // Collated copies repeat the whole range, 4 5 4 5; the uncollated job after it repeats page by
    // page, 4 4 5 5.
    EXPECT_EQ(print([](QPrinter &p) {
                  p.setPrintRange(QPrinter::PageRange);
                  p.setFromTo(4, 5);
                  p.setCopyCount(2);
                  p.setCollateCopies(true);
              }),
              preview({4, 5, 4, 5}));
    EXPECT_EQ(print([](QPrinter &p) {
                  p.setPrintRange(QPrinter::PageRange);
                  p.setFromTo(4, 5);
                  p.setCopyCount(2);
                  p.setCollateCopies(false);
              }),
              preview({4, 4, 5, 5}));
}

TEST_F(Printing, ARangeBeyondTheLastPagePrintsNothing)
{
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString path = m_dir.filePath(QStringLiteral("none.pdf"));
    printer.setOutputFileName(path);
    printer.setPrintRange(QPrinter::PageRange);
    // The report has five pages, so 7 to 9 has no page in common with it. Not even an empty file
    // may be left behind.
    printer.setFromTo(7, 9);
    EXPECT_EQ(printReport(m_report, printer), 0);
    EXPECT_FALSE(QFileInfo::exists(path));
}

} // namespace
