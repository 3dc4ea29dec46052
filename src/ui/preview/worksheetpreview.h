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

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    QSizeF contentSize() const;
    void updateScrollBars();

    std::shared_ptr<const report::PreparedReport> m_pages;
    double m_zoom = 1.0;
};

} // namespace numerelle::ui
