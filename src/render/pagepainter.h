#pragma once

#include "worksheet/preparedpages.h"

#include <QRectF>
#include <memory>
#include <vector>

class QPainter;

namespace numerelle::report {

class GlyphTable;

// Paints prepared pages. With a glyph table, one painter kept for many
// pages lays out each character of its one-line texts once rather than
// every text anew: a long worksheet's questions are drawn from glyphs and
// advances measured once, at the positions the layout gives them. A
// raster device rounds those positions on its own path, a hair apart from
// the layout's at some scales, so screens and printers keep the layout.
class PagePainter
{
public:
    enum class Texts { LaidOut, FromGlyphTable };
    explicit PagePainter(Texts texts = Texts::LaidOut);
    ~PagePainter();
    PagePainter(const PagePainter &) = delete;
    PagePainter &operator=(const PagePainter &) = delete;

    // Draws `page` so that its paper fills `target` (device coordinates of
    // the painter): a preview at its zoom, a printer page at its resolution,
    // a PDF page. The paper itself is filled white; the painter's state is
    // restored afterwards.
    void paint(QPainter &painter, const PreparedPage &page, const QRectF &target);

    // Draws at `scale` device pixels per report unit with the paper's
    // top-left corner at `topLeft`.
    void paint(QPainter &painter, const PreparedPage &page, const QPointF &topLeft, double scale);

private:
    GlyphTable &tableFor(QPainter &painter, const FontSpec &font);

    Texts m_texts;
    std::vector<std::unique_ptr<GlyphTable>> m_tables;
};

// The QPainter::drawText flags that place `item` in its rectangle.
int TextDrawingFlags(const TextItem &item);

// One page with a painter of its own.
void PaintPreparedPage(QPainter &painter, const PreparedPage &page, const QRectF &target);
void PaintPreparedPage(QPainter &painter, const PreparedPage &page, const QPointF &topLeft,
                       double scale);

} // namespace numerelle::report
