#pragma once

#include "worksheet/preparedpages.h"

#include <QAbstractScrollArea>
#include <QVector>
#include <memory>

namespace numerelle::ui {

// Shows prepared pages one below the other on a grey background and paints
// only the pages in view. Zoom 1.0 draws one report unit as one pixel (A4
// at 96 dpi); it never goes below 0.25 and is kept when new pages come.
class WorksheetPreview : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit WorksheetPreview(QWidget *parent = nullptr);

    void setPages(std::shared_ptr<const report::PreparedReport> pages);
    void clear();
    std::shared_ptr<const report::PreparedReport> pages() const { return m_pages; }
    int pageCount() const;

    double zoom() const { return m_zoom; }
    void setZoom(double zoom);

    // Where page `index` stands in the scrolled content, in pixels.
    QRectF pageRect(int index) const;
    // The pages that intersect the viewport now.
    QVector<int> pagesInView() const;

    // The zooms at which one whole page, or its width, fills the view (never
    // below the floor), for the page shown at the top of the view.
    double fitPageZoom() const;
    double fitWidthZoom() const;
    // The page whose top is at or above the top of the view.
    int currentPage() const;
    // Scrolls page `index` (clamped to the pages there are) to the top of the view.
    void showPage(int index);

Q_SIGNALS:
    // Ctrl and the wheel: steps > 0 to zoom in, < 0 to zoom out.
    void zoomStepsRequested(int steps);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QSizeF contentSize() const;
    void updateScrollBars();

    std::shared_ptr<const report::PreparedReport> m_pages;
    double m_zoom = 1.0;
    int m_wheelAngle = 0; // of a wheel turned by less than a notch so far
};

} // namespace numerelle::ui
