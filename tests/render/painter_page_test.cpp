/*
 * Paints prepared pages into images and checks the pixels against the positions in the page's own
 * display list. The parameterised tests repeat this at three scales, turning each item's rectangle
 * into pixels and counting the ink inside it. A separate test checks how the paper is fitted into
 * a target of another shape. Images start out gray, so white pixels prove that the painter filled
 * in the paper.
 */
#include "../common/page_items.h"

#include "worksheet/layoutengine.h"
#include "render/pagepainter.h"
#include "worksheet/reporttemplate.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace numerelle::report;
using namespace numerelle::report::fixture;

namespace {

// Counts every pixel that is not pure white, including the pale edges of smoothed glyphs. The area
// is widened to whole pixels and cut to the image, so pixel() is not asked for a point outside; an
// area entirely outside gives 0.
int InkIn(const QImage &image, const QRectF &area)
{
    const QRect r = area.toAlignedRect().intersected(image.rect());
    int ink = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                ++ink;
    return ink;
}

QRectF Scaled(const QRectF &rect, double scale)
{
    return QRectF(rect.topLeft() * scale, rect.size() * scale);
}

// The parameter is the number of image pixels for one layout unit.
class PagePainter : public ::testing::TestWithParam<double>
{
protected:
    static void SetUpTestSuite() { EnsureGuiApplication(); }

    static PreparedReport sevenQuestions()
    {
        // Seven questions on a six-column sheet fill the first row and put one in the second,
        // which the check for blank paper relies on.
        const QStringList lines{QStringLiteral(" 7+8="), QStringLiteral("12-5="), QStringLiteral(" 6×7="),
                                QStringLiteral("81÷9="), QStringLiteral(" 3+4="), QStringLiteral("15-8="),
                                QStringLiteral(" 9×9=")};
        return PrepareReport(numerelle::testcommon::SixColumnWorksheet(), int(lines.size()), AnswerFrom(lines));
    }
};

TEST_P(PagePainter, DrawsWhereTheDisplayListPutsItems)
{
    const double scale = GetParam();
    const PreparedReport prepared = sevenQuestions();
    const PreparedPage &page = prepared.pages.at(0);
    QImage image((page.paperSize * scale).toSize(), QImage::Format_RGB32);
    image.fill(Qt::gray);
    {
        QPainter painter(&image);
        PaintPreparedPage(painter, page, QRectF(QPointF(0, 0), page.paperSize * scale));
    }
    // The paper is white where nothing is drawn, even at its corners.
    EXPECT_EQ(image.pixel(1, 1), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(image.width() - 2, image.height() - 2), qRgb(255, 255, 255));

    for (const char *name : {"title", "nameBlank", "dateBlank", "timeBlank", "footerCount"}) {
        const TextItem &item = *TextsOf(page, QString::fromLatin1(name)).at(0);
        // The top 3 units are left out of the area. The threshold grows with the scale: 5, 10 or
        // 20 pixels at 0.5, 1 and 2.
        EXPECT_GT(InkIn(image, Scaled(item.rect.adjusted(0, 3, 0, 0), scale)), 10 * scale) << name;
    }
    const auto cells = TextsOf(page, QStringLiteral("questionCell"));
    ASSERT_EQ(cells.size(), 7u);
    for (const TextItem *cell : cells) {
        // The question itself, above its answer line.
        const QRectF text(cell->rect.left(), cell->rect.top(), cell->rect.width(), 22);
        // Ink covers an area, so this threshold grows with the square of the scale: 7.5, 30 or 120
        // pixels.
        EXPECT_GT(InkIn(image, Scaled(text, scale)), 30 * scale * scale) << cell->text.toStdString();
    }
    // The second row has one question; the rest of the row is blank paper.
    const double columnWidth = page.columnWidth;
    // cells[6] is alone in the second row. The area starts one column and 4 units to its right and
    // is four columns wide, so it ends within the sixth column.
    const QRectF restOfRow(cells[6]->rect.left() + columnWidth + 4, cells[6]->rect.top() + 1,
                           4 * columnWidth, 22);
    EXPECT_EQ(InkIn(image, Scaled(restOfRow, scale)), 0);

    // The answer line is silver, the footer's rule black.
    const LineItem &answer = *LinesOf(page, QStringLiteral("answerLine")).at(0);
    const QPointF mid = (answer.from + answer.to) / 2 * scale;
    // Asks only for something darker than white, since a thin pale line may be blended with the
    // paper at small scales.
    EXPECT_EQ(QColor(image.pixel(mid.toPoint())).lightness() < 255, true);
    const LineItem &rule = *LinesOf(page, QStringLiteral("footerCount")).at(0);
    const QPointF ruleMid = (rule.from + rule.to) / 2 * scale;
    EXPECT_LT(QColor(image.pixel(ruleMid.toPoint())).lightness(), 100);
}

INSTANTIATE_TEST_SUITE_P(Scales, PagePainter, ::testing::Values(1.0, 2.0, 0.5));

TEST(PagePainterTarget, FitsThePaperIntoTheTargetRectangle)
{
    EnsureGuiApplication();
    const PreparedReport prepared =
        PrepareReport(ReportTemplate::loadWorksheet(), 1, AnswerFrom({QStringLiteral("1+1=")}));
    const PreparedPage &page = prepared.pages.at(0);
    QImage image(600, 600, QImage::Format_RGB32);
    image.fill(Qt::gray);
    {
        QPainter painter(&image);
        // The target is 300 by 500, taller than A4 in proportion, so the width decides the size.
        PaintPreparedPage(painter, page, QRectF(100, 50, 300, 500));
    }
    // The paper keeps its shape: 300 wide, 300 x 297 / 210 tall, from (100, 50).
    const int paperBottom = 50 + int(300 * 297.0 / 210);
    EXPECT_EQ(image.pixel(101, 51), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(398, paperBottom - 2), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(99, 51), QColor(Qt::gray).rgb());
    // At y = 477 this is inside the target but below the paper, so it must still be gray: the
    // painter leaves the unused part of the target alone.
    EXPECT_EQ(image.pixel(398, paperBottom + 3), QColor(Qt::gray).rgb());
    EXPECT_EQ(image.pixel(401, 51), QColor(Qt::gray).rgb());
}

} // namespace
