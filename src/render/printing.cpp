/*
 * Sets a printer up for a report and later sends the pages chosen in it. Printing first turns the
 * printer's range into page indices, then repeats these for the copies, and then paints the
 * resulting list with one painter. A failure or a cancel while painting aborts the job, ends the
 * painter and passes the exception on, so the painter is never left active for its destructor.
 */
#include "render/printing.h"

#include "core/error.h"
#include "render/pagepainter.h"
#include "render/paintersafety.h"

#include <QCoreApplication>
#include <QPageLayout>
#include <QPageRanges>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <memory>
#include <vector>

namespace numerelle::report {

namespace {

QPageSize pageSizeOf(const PreparedPage &page)
{
    // The shorter side is the width, since the orientation is set separately: 297 x 210 mm gives
    // 210 x 297.
    const QSizeF mm(std::min(page.paperWidthMm, page.paperHeightMm),
                    std::max(page.paperWidthMm, page.paperHeightMm));
    return QPageSize(mm, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
}

// Returns indices from 0, while the printer and currentPage count from 1: current page 3 gives
// {2}. A current page outside the report gives an empty list, and printReport() then sends
// nothing.
std::vector<int> selectedPages(const PreparedReport &report, const QPrinter &printer, int currentPage)
{
    std::vector<int> pages;
    const int count = report.pageCount();
    switch (printer.printRange()) {
    case QPrinter::CurrentPage:
        if (currentPage >= 1 && currentPage <= count)
            pages.push_back(currentPage - 1);
        return pages;
    case QPrinter::PageRange: {
        const QPageRanges ranges = printer.pageRanges();
        // Walking the report's own pages drops numbers beyond its end: the range 2-9 in a report
        // of 3 pages gives {1, 2}. With no ranges set, every page is taken.
        for (int p = 1; p <= count; ++p)
            if (ranges.isEmpty() || ranges.contains(p))
                pages.push_back(p - 1);
        return pages;
    }
    case QPrinter::AllPages:
    case QPrinter::Selection:
        break;
    }
    for (int p = 0; p < count; ++p)
        pages.push_back(p);
    return pages;
}

} // namespace

void setUpPrinter(QPrinter &printer, const PreparedReport &report)
{
    // An empty report has no first page, so a default page supplies the paper and duplex settings.
    const PreparedPage defaults;
    const PreparedPage &first = report.pages.empty() ? defaults : report.pages.front();
    printer.setFullPage(true);
    printer.setPageSize(pageSizeOf(first));
    printer.setPageOrientation(first.paperWidthMm > first.paperHeightMm ? QPageLayout::Landscape
                                                                         : QPageLayout::Portrait);
    printer.setDuplex(first.duplexLongEdge ? QPrinter::DuplexLongSide : QPrinter::DuplexNone);
    printer.setDocName(QCoreApplication::translate("Printing", "数学口算练习"));
    printer.setCreator(QStringLiteral("Numerelle"));
    // Zero for both ends means no page range, that is, the whole document.
    printer.setFromTo(0, 0);
}

int printReport(const PreparedReport &report, QPrinter &printer, int currentPage,
                const std::function<bool(int sent, int total)> &keepGoing)
{
    const std::vector<int> pages = selectedPages(report, printer, currentPage);
    if (pages.empty())
        return 0;

    // Drivers that make copies themselves get each page once.
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    // One entry for each page sent. Pages {0, 1} in two copies give 0, 1, 0, 1 collated and 0, 0,
    // 1, 1 otherwise.
    std::vector<int> order;
    if (printer.collateCopies()) {
        for (int c = 0; c < copies; ++c)
            order.insert(order.end(), pages.begin(), pages.end());
    } else {
        for (int page : pages)
            order.insert(order.end(), size_t(copies), page);
    }

    printer.setFullPage(true);
    // On the heap: abandoned, not destroyed, if even ending it fails.
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(&printer))
        throw UserError(QCoreApplication::translate("Printing", "无法打开打印机“%1”。").arg(printer.printerName()));
    try {
        for (size_t i = 0; i < order.size(); ++i) {
            // Asked before the new page is started, with the pages already sent: 0 at first, so a
            // job can still be cancelled before anything is drawn.
            if (keepGoing && !keepGoing(int(i), int(order.size())))
                throw UserError(QCoreApplication::translate("Printing", "打印已取消。"));
            if (i > 0 && !printer.newPage())
                throw UserError(QCoreApplication::translate("Printing", "打印机“%1”没有接受新的一页，打印已中止。").arg(printer.printerName()));
            const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
            const QRectF page = printer.pageRect(QPrinter::DevicePixel);
            // With the full page in use the painter's origin is the paper's corner.
            PaintPreparedPage(*painter, report.pages[size_t(order[i])],
                              QRectF(paper.topLeft() - page.topLeft(), paper.size()));
        }
    } catch (...) {
        // A printer that can cancel the job drops what was drawn.
        printer.abort();
        // Releasing leaks the painter on purpose; the unique_ptr would otherwise destroy it while
        // it may still be active.
        if (!EndAfterFailure(*painter))
            (void)painter.release();
        throw;
    }
    bool ended = false;
    try {
        ended = painter->end();
    } catch (...) {
        // An inactive painter can be destroyed as usual; only one still active would be ended
        // again by its destructor.
        if (painter->isActive())
            (void)painter.release();
        throw;
    }
    if (!ended || printer.printerState() == QPrinter::Error)
        throw UserError(printer.outputFileName().isEmpty()
                            ? QCoreApplication::translate("Printing", "打印机“%1”没有完成这份打印").arg(printer.printerName())
                            : QCoreApplication::translate("Printing", "无法完成打印到文件“%1”").arg(printer.outputFileName()));
    // Copies made here count too: 2 pages in 3 copies return 6, or 2 when the driver makes the
    // copies.
    return int(order.size());
}

} // namespace numerelle::report
