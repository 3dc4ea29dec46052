#include "render/pagepainter.h"

#include "worksheet/textmeasure.h"

#include <QPainter>
#include <QPen>

namespace numerelle::report {

namespace {

int alignmentFlags(const TextItem &item)
{
    int flags = 0;
    switch (item.hAlign) {
    case HAlign::Left: flags |= Qt::AlignLeft; break;
    case HAlign::Center: flags |= Qt::AlignHCenter; break;
    case HAlign::Right: flags |= Qt::AlignRight; break;
    }
    switch (item.vAlign) {
    case VAlign::Top: flags |= Qt::AlignTop; break;
    case VAlign::Center: flags |= Qt::AlignVCenter; break;
    case VAlign::Bottom: flags |= Qt::AlignBottom; break;
    }
    // Clipping, where wanted, is at the object's edges, not at its inner margins.
    return flags | Qt::TextDontClip;
}

} // namespace

void PaintPreparedPage(QPainter &painter, const PreparedPage &page, const QPointF &topLeft, double scale)
{
    painter.save();
    painter.translate(topLeft);
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.fillRect(QRectF(QPointF(0, 0), page.paperSize), Qt::white);

    for (const LineItem &line : page.lines) {
        QPen pen(line.color);
        pen.setWidthF(line.width);
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.drawLine(line.from, line.to);
    }

    // Items of one band mostly share a font; switching only on change keeps
    // font resolution out of the per-cell cost.
    const FontSpec *current = nullptr;
    for (const TextItem &text : page.texts) {
        if (text.text.isEmpty())
            continue;
        if (!current || current->family != text.font.family || current->pixelSize != text.font.pixelSize
            || current->bold != text.font.bold || current->italic != text.font.italic) {
            painter.setFont(ToQFont(text.font));
            current = &text.font;
        }
        painter.setPen(text.color);
        const QRectF &r = text.rect;
        const QRectF inner(r.left() + text.gapX, r.top() + text.gapY,
                           std::max(0.0, r.width() - 2 * text.gapX),
                           std::max(0.0, r.height() - 2 * text.gapY));
        if (text.clip) {
            painter.save();
            painter.setClipRect(r, Qt::IntersectClip);
            painter.drawText(inner, alignmentFlags(text), text.text);
            painter.restore();
        } else {
            painter.drawText(inner, alignmentFlags(text), text.text);
        }
    }
    painter.restore();
}

void PaintPreparedPage(QPainter &painter, const PreparedPage &page, const QRectF &target)
{
    if (page.paperSize.isEmpty())
        return;
    const double scale = std::min(target.width() / page.paperSize.width(),
                                  target.height() / page.paperSize.height());
    PaintPreparedPage(painter, page, target.topLeft(), scale);
}

} // namespace numerelle::report
