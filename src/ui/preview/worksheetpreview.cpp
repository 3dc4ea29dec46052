/*
 * Lays prepared pages out in one column, scrolls through them and paints the ones in view. Page
 * positions are not stored: contentSize, pageRect and pagesInView each work them out from paper
 * sizes, the zoom and the fixed gap, and must agree on that layout. Whatever changes pages, zoom
 * or viewport size has to call updateScrollBars, since painting and navigation read the scroll
 * bars' values. The wheel only emits a request for zoom steps; the zoom itself changes through
 * setZoom.
 */
#include "ui/preview/worksheetpreview.h"

#include "render/pagepainter.h"
#include "ui/zoomcommands.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QWheelEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <limits>

namespace numerelle::ui {

namespace {
constexpr double kPageGap = 10;                 // pixels around and between pages
const QColor kBackground(128, 128, 128);
} // namespace

WorksheetPreview::WorksheetPreview(QWidget *parent) : QAbstractScrollArea(parent)
{
    viewport()->setAutoFillBackground(false);
    // Promises Qt that paintEvent covers every pixel it is asked for, which its background fill
    // does; this avoids a separate erase.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
    setFocusPolicy(Qt::StrongFocus); // the page keys
    updateScrollBars();
}

// The scroll position is kept as far as the new range allows, because the scroll bars clamp their
// old value to it.
void WorksheetPreview::setPages(std::shared_ptr<const report::PreparedReport> pages)
{
    m_pages = std::move(pages);
    updateScrollBars();
    viewport()->update();
}

void WorksheetPreview::clear()
{
    setPages(nullptr);
}

int WorksheetPreview::pageCount() const
{
    return m_pages ? m_pages->pageCount() : 0;
}

void WorksheetPreview::setZoom(double zoom)
{
    zoom = report::ClampZoom(zoom);
    // Compared after clamping, so asking for more at a limit does nothing.
    if (zoom == m_zoom)
        return;
    // Keep the point at the top of the view where it was on the pages.
    const QSizeF before = contentSize();
    // The position is held as a share of the whole content. With two pages 200 high, going from
    // zoom 2 to 4 grows the height from 830 to 1630, and a scroll value of 415 becomes 815.
    const double vFraction = before.height() > 0 ? verticalScrollBar()->value() / before.height() : 0;
    const double hFraction = before.width() > 0 ? horizontalScrollBar()->value() / before.width() : 0;
    m_zoom = zoom;
    // The ranges must grow first, or setValue would cut the new position to the old maximum.
    updateScrollBars();
    const QSizeF after = contentSize();
    verticalScrollBar()->setValue(int(std::lround(vFraction * after.height())));
    horizontalScrollBar()->setValue(int(std::lround(hFraction * after.width())));
    viewport()->update();
}

// The gaps do not scale with the zoom. Two pages of 100 by 200 at zoom 2 give a width of 200 + 20
// = 220 and a height of 10 + 410 + 410 = 830.
QSizeF WorksheetPreview::contentSize() const
{
    if (!m_pages || m_pages->isEmpty())
        return QSizeF(0, 0);
    double width = 0;
    double height = kPageGap;
    for (const report::PreparedPage &page : m_pages->pages) {
        width = std::max(width, page.paperSize.width() * m_zoom);
        height += page.paperSize.height() * m_zoom + kPageGap;
    }
    return QSizeF(width + 2 * kPageGap, height);
}

// In content coordinates, before scrolling; an index out of range gives an empty rectangle. Each
// page is centred in the wider of content and viewport: a page 200 wide in a view of 300 starts at
// x = 50.
QRectF WorksheetPreview::pageRect(int index) const
{
    if (!m_pages || index < 0 || index >= m_pages->pageCount())
        return QRectF();
    const QSizeF content = contentSize();
    const double contentWidth = std::max(content.width(), double(viewport()->width()));
    double top = kPageGap;
    for (int i = 0; i < index; ++i)
        top += m_pages->pages[size_t(i)].paperSize.height() * m_zoom + kPageGap;
    const QSizeF size = m_pages->pages[size_t(index)].paperSize * m_zoom;
    return QRectF((contentWidth - size.width()) / 2, top, size.width(), size.height());
}

// Compares vertical extents only and keeps a running top, so it need not call pageRect, which sums
// from the first page each time.
QVector<int> WorksheetPreview::pagesInView() const
{
    QVector<int> visible;
    if (!m_pages)
        return visible;
    const QRectF view(horizontalScrollBar()->value(), verticalScrollBar()->value(),
                      viewport()->width(), viewport()->height());
    double top = kPageGap;
    for (int i = 0; i < m_pages->pageCount(); ++i) {
        const double height = m_pages->pages[size_t(i)].paperSize.height() * m_zoom;
        // Tops only grow, so no later page can be in view.
        if (top > view.bottom())
            break;
        if (top + height >= view.top())
            visible << i;
        top += height + kPageGap;
    }
    return visible;
}

// If the second page starts at 420, showPage scrolls to 410, and the page counts as current from
// 405 on. The slack also absorbs the rounding of scroll values to whole pixels.
int WorksheetPreview::currentPage() const
{
    if (!m_pages || m_pages->isEmpty())
        return 0;
    const double viewTop = verticalScrollBar()->value();
    int current = 0;
    for (int i = 1; i < m_pages->pageCount(); ++i) {
        // Half a gap of slack: a page scrolled to the top counts as the current one.
        if (pageRect(i).top() - kPageGap > viewTop + kPageGap / 2)
            break;
        current = i;
    }
    return current;
}

void WorksheetPreview::showPage(int index)
{
    if (!m_pages || m_pages->isEmpty())
        return;
    // Callers may pass one page too few or too many, as the page keys do at either end.
    index = std::clamp(index, 0, m_pages->pageCount() - 1);
    verticalScrollBar()->setValue(int(std::lround(pageRect(index).top() - kPageGap)));
}

// Without pages it returns the present zoom, so applying the result changes nothing. For paper of
// 100 by 200 in a view of 420 by 420 the smaller of 4 and 2 is taken, then clamped.
double WorksheetPreview::fitPageZoom() const
{
    if (!m_pages || m_pages->isEmpty())
        return m_zoom;
    const QSizeF paper = m_pages->pages[size_t(currentPage())].paperSize;
    const QSize view = viewport()->size();
    return report::ClampZoom(std::min((view.width() - 2 * kPageGap) / paper.width(),
                                      (view.height() - 2 * kPageGap) / paper.height()));
}

double WorksheetPreview::fitWidthZoom() const
{
    if (!m_pages || m_pages->isEmpty())
        return m_zoom;
    const QSizeF paper = m_pages->pages[size_t(currentPage())].paperSize;
    return report::ClampZoom((viewport()->width() - 2 * kPageGap) / paper.width());
}

void WorksheetPreview::wheelEvent(QWheelEvent *event)
{
    if (!event->modifiers().testFlag(Qt::ControlModifier)) {
        // An unfinished notch is dropped when Ctrl is up, so it cannot count towards a later zoom.
        m_wheelAngle = 0;
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    // One step a notch (120 eighths of a degree); fine-grained wheels and
    // touchpads add up to a notch first.
    m_wheelAngle += event->angleDelta().y();
    // Division rounds towards zero and the rest is kept with its sign: three turns of 50 make 150,
    // one step with 30 left over.
    const int steps = m_wheelAngle / 120;
    m_wheelAngle -= steps * 120;
    if (steps != 0)
        Q_EMIT zoomStepsRequested(steps);
    event->accept();
}

void WorksheetPreview::keyPressEvent(QKeyEvent *event)
{
    if (!m_pages || m_pages->isEmpty()) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    const int current = currentPage();
    // Uses the same rounding as showPage, so a page just brought to the top is recognised as being
    // there.
    const bool atPageTop = verticalScrollBar()->value() <= int(std::lround(pageRect(current).top() - kPageGap));
    switch (event->key()) {
    case Qt::Key_PageDown:
        showPage(current + 1);
        break;
    case Qt::Key_PageUp:
        // Back to the top of the page first when it is scrolled part-way.
        showPage(atPageTop ? current - 1 : current);
        break;
    case Qt::Key_Home:
        showPage(0);
        break;
    case Qt::Key_End:
        showPage(m_pages->pageCount() - 1);
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

// Safe to repeat at will; it derives everything from the present pages, zoom and viewport.
void WorksheetPreview::updateScrollBars()
{
    const QSizeF content = contentSize();
    const QSize view = viewport()->size();
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setPageStep(view.height());
    // Scroll bars hold ints: a very long worksheet at a high zoom is cut off
    // at the end of their range rather than wrapped around.
    const auto range = [](double length, int shown) {
        // Rounded up so the last part of a pixel can be reached: content of 830 in a view of 300
        // scrolls to 530, and content that fits gives 0.
        return int(std::clamp(std::ceil(length) - shown, 0.0, double(std::numeric_limits<int>::max())));
    };
    horizontalScrollBar()->setRange(0, range(content.width(), view.width()));
    verticalScrollBar()->setRange(0, range(content.height(), view.height()));
}

void WorksheetPreview::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    painter.fillRect(event->rect(), kBackground);
    const QPointF offset(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    for (int index : pagesInView()) {
        const QRectF rect = pageRect(index).translated(offset);
        // A page in view may still lie outside the part that needs repainting.
        if (!rect.intersects(QRectF(event->rect())))
            continue;
        report::PaintPreparedPage(painter, m_pages->pages[size_t(index)], rect.topLeft(), m_zoom);
    }
}

void WorksheetPreview::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The ranges depend on the viewport's size, not only on the pages.
    updateScrollBars();
}

// Repaints instead of shifting pixels, since paintEvent takes its offset from the scroll bars.
void WorksheetPreview::scrollContentsBy(int, int)
{
    viewport()->update();
}

} // namespace numerelle::ui
