/*
 * Writes a prepared report to a device as a PDF, one PDF page per prepared page, each drawn over
 * its whole paper. Every page's layout is set before that page starts, because a started page
 * keeps its size. Failing to begin or to end raises a runtime error.
 */
#include "render/pdfexport.h"

#include "render/pagepainter.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <stdexcept>

namespace numerelle::report {

namespace {

QPageLayout layoutOf(const PreparedPage &page)
{
    const QSizeF mm(page.paperWidthMm, page.paperHeightMm);
    // The size is given in portrait and the orientation turns it: 297 x 210 mm becomes 210 x 297
    // with Landscape.
    const bool landscape = mm.width() > mm.height();
    const QPageSize size(landscape ? mm.transposed() : mm, QPageSize::Millimeter, QString(),
                         QPageSize::FuzzyMatch);
    // The painter draws the whole paper, margins included.
    return QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

} // namespace

void writePdf(const PreparedReport &report, QIODevice &device)
{
    QPdfWriter writer(&device);
    writer.setCreator(QStringLiteral("Numerelle"));
    writer.setTitle(QStringLiteral("数学口算练习"));
    writer.setResolution(1200);
    if (!report.pages.empty())
        writer.setPageLayout(layoutOf(report.pages.front()));

    QPainter painter;
    if (!painter.begin(&writer))
        throw std::runtime_error("the PDF could not be started");
    for (size_t i = 0; i < report.pages.size(); ++i) {
        const PreparedPage &page = report.pages[i];
        // Beginning the painter already opened the first page.
        if (i > 0) {
            writer.setPageLayout(layoutOf(page));
            writer.newPage();
        }
        PaintPreparedPage(painter, page, QRectF(QPointF(0, 0), QSizeF(writer.width(), writer.height())));
    }
    if (!painter.end())
        throw std::runtime_error("the PDF could not be finished");
}

} // namespace numerelle::report
