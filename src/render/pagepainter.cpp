/*
 * Draws a prepared page in the page's own units: the white paper, then the lines, then the texts,
 * each over what came before. A text goes out as glyphs when a table from tableFor() can place it,
 * and through QPainter::drawText() otherwise. The tables stay with the PagePainter, so a character
 * measured for one page is not measured again for the next. PaintPreparedPage() makes a
 * PagePainter for a single call, which uses no tables.
 */
#include "render/pagepainter.h"

#include "render/glyphtable.h"

#include "worksheet/textmeasure.h"

#include <QGlyphRun>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QVarLengthArray>

namespace numerelle::report {

int TextDrawingFlags(const TextItem &item)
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

PagePainter::PagePainter(Texts texts) : m_texts(texts) {}
// Defined here because the header only declares GlyphTable, and deleting the tables needs its full
// type.
PagePainter::~PagePainter() = default;

GlyphTable &PagePainter::tableFor(QPainter &painter, const FontSpec &font)
{
    for (const auto &table : m_tables)
        if (table->matches(font, painter.device()))
            return *table;
    // The font as the painter resolves it for its device, the one its own
    // text drawing lays out with.
    const QFont drawing = painter.font();
    painter.setFont(ToQFont(font));
    // Held by pointer, so the reference returned, and glyphFont in paint(), stay valid when the
    // vector grows.
    m_tables.push_back(std::make_unique<GlyphTable>(font, painter.font(), painter.device()));
    // paint() skips setFont() while `current` matches, so the painter must get back the font it
    // had.
    painter.setFont(drawing);
    return *m_tables.back();
}

void PagePainter::paint(QPainter &painter, const PreparedPage &page, const QPointF &topLeft, double scale)
{
    painter.save();
    // Translating first keeps `topLeft` unscaled: with 10 and a scale of 2, x = 5 lands on 20, not
    // on 30.
    painter.translate(topLeft);
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.fillRect(QRectF(QPointF(0, 0), page.paperSize), Qt::white);

    // Runs of lines in one pen are drawn as one, which keeps the pen from
    // being set out again for every line.
    QVarLengthArray<QLineF, 64> run;
    const LineItem *runPen = nullptr;
    const auto drawLines = [&] {
        if (run.isEmpty())
            return;
        QPen pen(runPen->color);
        pen.setWidthF(runPen->width);
        // Ends each line exactly at its points; the default square cap would lengthen it by half
        // the width at both ends.
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.drawLines(run.constData(), int(run.size()));
        run.clear();
    };
    for (const LineItem &line : page.lines) {
        // The pending lines are drawn before runPen moves on, since drawLines() takes the pen from
        // it. Red, red, blue makes two calls.
        if (runPen && (runPen->color != line.color || runPen->width != line.width))
            drawLines();
        runPen = &line;
        run.append(QLineF(line.from, line.to));
    }
    drawLines();

    // One-line texts placed at their top-left go out as one glyph run per
    // font and colour; any other text is laid out on its own, in turn.
    GlyphTable *glyphFont = nullptr;
    QColor glyphColor;
    QVector<quint32> indexes;
    QVector<QPointF> positions;
    const auto drawGlyphs = [&] {
        if (indexes.isEmpty())
            return;
        QGlyphRun glyphs;
        glyphs.setRawFont(glyphFont->rawFont());
        glyphs.setGlyphIndexes(indexes);
        glyphs.setPositions(positions);
        painter.setPen(glyphColor);
        painter.drawGlyphRun(QPointF(0, 0), glyphs);
        indexes.clear();
        positions.clear();
    };
    const FontSpec *current = nullptr;
    for (const TextItem &text : page.texts) {
        if (text.text.isEmpty())
            continue;
        const QRectF &r = text.rect;
        if (m_texts == Texts::FromGlyphTable && !text.clip && text.hAlign == HAlign::Left
            && text.vAlign == VAlign::Top) {
            GlyphTable &table = tableFor(painter, text.font);
            if (&table != glyphFont || text.color != glyphColor) {
                drawGlyphs();
                glyphFont = &table;
                glyphColor = text.color;
            }
            if (table.append(text.text, r.left() + text.gapX, r.top() + text.gapY, indexes, positions)) {
                drawGlyphs();
                continue;
            }
        }
        drawGlyphs();
        if (!current || !sameFont(*current, text.font)) {
            painter.setFont(ToQFont(text.font));
            current = &text.font;
        }
        painter.setPen(text.color);
        // Gaps wider than the rectangle give zero, not a negative size: width 10 with gaps of 6
        // gives 0, not -2.
        const QRectF inner(r.left() + text.gapX, r.top() + text.gapY, std::max(0.0, r.width() - 2 * text.gapX),
                           std::max(0.0, r.height() - 2 * text.gapY));
        if (text.clip) {
            painter.save();
            // Intersecting keeps a clip the caller has set. The inner save() comes after font and
            // pen, so `current` still holds after restore().
            painter.setClipRect(r, Qt::IntersectClip);
            painter.drawText(inner, TextDrawingFlags(text), text.text);
            painter.restore();
        } else {
            painter.drawText(inner, TextDrawingFlags(text), text.text);
        }
    }
    drawGlyphs();
    painter.restore();
}

void PagePainter::paint(QPainter &painter, const PreparedPage &page, const QRectF &target)
{
    // An empty paper would divide by zero below.
    if (page.paperSize.isEmpty())
        return;
    // The smaller ratio keeps the whole paper inside: 200 by 300 in a target of 400 by 450 gives
    // 1.5, so 300 by 450, with the rest left free at the right.
    const double scale = std::min(target.width() / page.paperSize.width(),
                                  target.height() / page.paperSize.height());
    paint(painter, page, target.topLeft(), scale);
}

void PaintPreparedPage(QPainter &painter, const PreparedPage &page, const QRectF &target)
{
    PagePainter().paint(painter, page, target);
}

void PaintPreparedPage(QPainter &painter, const PreparedPage &page, const QPointF &topLeft, double scale)
{
    PagePainter().paint(painter, page, topLeft, scale);
}

} // namespace numerelle::report
