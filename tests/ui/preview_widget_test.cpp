/*
 * Tests the worksheet preview alone, without the main window. Pages() prepares a worksheet with as
 * many numbered cells as asked, and each test gives it to a shown preview and checks the page
 * rectangles, the zoom, the pages in view or the pixels painted. The fixture fixes the size of the
 * view, on which the scroll positions and pixel checks depend.
 */
#include "worksheet/layoutengine.h"
#include "worksheet/reporttemplate.h"
#include "ui/preview/worksheetpreview.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace numerelle;
using namespace numerelle::report;
using numerelle::ui::WorksheetPreview;

namespace {

// Each cell shows its record number. Six columns of 28 rows hold 168 questions a page, so 400
// questions give 3 pages and 1000 give 6.
std::shared_ptr<const PreparedReport> Pages(int questions)
{
    ReportTemplate report = ReportTemplate::loadWorksheet();
    auto *band = report.questionBand();
    band->columns = 6;
    band->columnWidth = band->width / 6;
    return std::make_shared<PreparedReport>(PrepareReport(
        report, questions, [](const QString &, int recNo, QVariant &value) { value = QString::number(recNo); }));
}

class Preview : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (!QCoreApplication::instance()) {
            // QApplication keeps referring to argc and argv for as long as it lives, hence the
            // statics. It is made only if the test program has none yet, since there can be just
            // one.
            static int argc = 1;
            static char name[] = "preview_test";
            static char *argv[] = {name, nullptr};
            new QApplication(argc, argv);
        }
    }

    void SetUp() override
    {
        preview.resize(500, 400);
        preview.show();
    }

    WorksheetPreview preview;
};

TEST_F(Preview, PagesStandOneBelowTheOtherAtTheZoom)
{
    preview.setPages(Pages(400));
    ASSERT_EQ(preview.pageCount(), 3);
    const QRectF first = preview.pageRect(0);
    EXPECT_NEAR(first.width(), 210 * kUnitsPerMm, 1e-9);   // 100 %: one unit per pixel
    EXPECT_NEAR(first.height(), 297 * kUnitsPerMm, 1e-9);
    for (int i = 1; i < 3; ++i) {
        EXPECT_GT(preview.pageRect(i).top(), preview.pageRect(i - 1).bottom());
        EXPECT_DOUBLE_EQ(preview.pageRect(i).left(), first.left());
    }
    preview.setZoom(0.5);
    EXPECT_NEAR(preview.pageRect(0).height(), 297 * kUnitsPerMm / 2, 1e-9);
    // Index 3 is one past the last of three pages and gives an empty rectangle.
    EXPECT_EQ(preview.pageRect(3), QRectF());
}

TEST_F(Preview, ZoomHasAFloorAndSurvivesNewPages)
{
    EXPECT_DOUBLE_EQ(preview.zoom(), 1.0);
    preview.setZoom(0.1);
    // 0.1 is raised to the floor of 0.25, while 7.5 below is kept as it is.
    EXPECT_DOUBLE_EQ(preview.zoom(), 0.25);
    preview.setZoom(7.5);
    EXPECT_DOUBLE_EQ(preview.zoom(), 7.5);

    preview.setPages(Pages(10));
    EXPECT_DOUBLE_EQ(preview.zoom(), 7.5);
    preview.setPages(Pages(500));
    EXPECT_DOUBLE_EQ(preview.zoom(), 7.5);
    EXPECT_EQ(preview.pageCount(), 3);
    preview.clear();
    EXPECT_EQ(preview.pageCount(), 0);
    EXPECT_DOUBLE_EQ(preview.zoom(), 7.5);
}

TEST_F(Preview, OnlyPagesInViewArePainted)
{
    preview.setPages(Pages(1000));
    ASSERT_EQ(preview.pageCount(), 6);
    EXPECT_EQ(preview.pagesInView(), QVector<int>{0});

    QScrollBar *bar = preview.verticalScrollBar();
    bar->setValue(int(preview.pageRect(3).top()) + 100);
    EXPECT_EQ(preview.pagesInView(), QVector<int>{3});
    // Straddling the gap between two pages.
    bar->setValue(int(preview.pageRect(4).top()) - 200);
    EXPECT_EQ(preview.pagesInView(), (QVector<int>{3, 4}));
    bar->setValue(bar->maximum());
    EXPECT_EQ(preview.pagesInView(), QVector<int>{5});

    preview.setZoom(0.25);
    bar->setValue(0);
    EXPECT_EQ(preview.pagesInView().size(), 2);
}

TEST_F(Preview, PaintsWhitePagesOnGrey)
{
    preview.setPages(Pages(5));
    const QImage image = preview.viewport()->grab().toImage();
    const QRectF page = preview.pageRect(0);
    const QColor outside = image.pixelColor(2, 2);
    EXPECT_EQ(outside.red(), outside.blue());
    EXPECT_LT(outside.lightness(), 200);
    EXPECT_EQ(image.pixelColor(int(page.left()) + 5, int(page.top()) + 5), QColor(Qt::white));
    // Some ink of the header title falls inside the view.
    int ink = 0;
    // Scans a small window within the first page and counts the pixels that are not white; more
    // than 20 are taken as text.
    for (int y = int(page.top()) + 38; y < int(page.top()) + 60; ++y)
        for (int x = int(page.left()) + 362; x < std::min(image.width(), int(page.left()) + 500); ++x)
            ink += image.pixelColor(x, y) != QColor(Qt::white);
    EXPECT_GT(ink, 20);

    preview.clear();
    const QImage empty = preview.viewport()->grab().toImage();
    // The middle of the view, now without a page, has the same grey as the corner had before.
    EXPECT_EQ(empty.pixelColor(250, 200), outside);
}

} // namespace
