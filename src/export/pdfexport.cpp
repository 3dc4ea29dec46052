#include "export/pdfexport.h"

#include "export/exportfile.h"
#include "render/pagepainter.h"
#include "render/paintersafety.h"

#include <QCoreApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <memory>
#include <stdexcept>

namespace numerelle::report {

namespace {

QPageLayout layoutOf(const PreparedPage &page)
{
    const QSizeF mm(page.paperWidthMm, page.paperHeightMm);
    const bool landscape = mm.width() > mm.height();
    const QPageSize size(landscape ? mm.transposed() : mm, QPageSize::Millimeter, QString(),
                         QPageSize::FuzzyMatch);
    // The painter draws the whole paper, margins included.
    return QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

} // namespace

void writePdf(const PreparedReport &report, QIODevice &device)
{
    // On the heap: after a failure that even ending cannot mend, both are
    // abandoned rather than destroyed (see EndAfterFailure).
    auto writer = std::make_unique<QPdfWriter>(&device);
    writer->setCreator(QStringLiteral("Numerelle"));
    writer->setTitle(QCoreApplication::translate("Worksheet", "数学口算练习"));
    writer->setResolution(1200);
    if (!report.pages.empty())
        writer->setPageLayout(layoutOf(report.pages.front()));

    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(writer.get()))
        throw std::runtime_error("the PDF could not be started");
    try {
        for (size_t i = 0; i < report.pages.size(); ++i) {
            if (exportCancelRequested())
                throw ExportCancelled();
            const PreparedPage &page = report.pages[i];
            if (i > 0) {
                writer->setPageLayout(layoutOf(page));
                writer->newPage();
            }
            PaintPreparedPage(*painter, page, QRectF(QPointF(0, 0), QSizeF(writer->width(), writer->height())));
        }
    } catch (...) {
        if (!EndAfterFailure(*painter)) {
            (void)painter.release();
            (void)writer.release();
        }
        throw;
    }
    // Ending writes the rest of the document and may fail like the pages.
    bool ended = false;
    try {
        ended = painter->end();
    } catch (...) {
        if (painter->isActive()) {
            (void)painter.release();
            (void)writer.release();
        }
        throw;
    }
    if (!ended)
        throw std::runtime_error("the PDF could not be finished");
}

} // namespace numerelle::report
