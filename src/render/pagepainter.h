#pragma once

#include "worksheet/preparedpages.h"

#include <QRectF>

class QPainter;

namespace numerelle::report {

// Draws a prepared page so that its paper fills `target` (device
// coordinates of the painter): a preview at its zoom, a printer page at its
// resolution, a PDF page. The paper itself is filled white; the painter's
// state is restored afterwards.
void PaintPreparedPage(QPainter &painter, const PreparedPage &page, const QRectF &target);

// Draws at `scale` device pixels per report unit with the paper's top-left
// corner at `topLeft`.
void PaintPreparedPage(QPainter &painter, const PreparedPage &page, const QPointF &topLeft,
                       double scale);

} // namespace numerelle::report
