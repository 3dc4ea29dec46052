#include "render/pagepainter.h"

#include "worksheet/textmeasure.h"

#include <QGlyphRun>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QRawFont>
#include <QTextLayout>
#include <QVarLengthArray>

#include <array>
#include <unordered_map>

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

bool sameFont(const FontSpec &a, const FontSpec &b)
{
    return a.family == b.family && a.pixelSize == b.pixelSize && a.bold == b.bold && a.italic == b.italic;
}

// Characters that no shaping rule of the scripts drawn here changes:
// digits, signs and punctuation, blanks and Han, left to right. Letters are
// left to the text layout, which may join them into ligatures.
bool plainCharacter(QChar c)
{
    if (c == QLatin1Char(' '))
        return true;
    if (c.isSurrogate() || !c.isPrint() || c.isSpace() || c.isMark())
        return false;
    switch (c.direction()) {
    case QChar::DirL:
    case QChar::DirEN:
    case QChar::DirES:
    case QChar::DirET:
    case QChar::DirCS:
    case QChar::DirON:
        break;
    default:
        return false;
    }
    return c.script() == QChar::Script_Common || c.script() == QChar::Script_Han;
}

} // namespace

// The glyphs of one font as the text layout places them on one line, kept
// per character: a text made only of characters found here, with no pair of
// them that the font kerns or joins, is drawn exactly where the layout
// would draw it.
class GlyphTable
{
public:
    GlyphTable(const FontSpec &spec, const QFont &font, const QPaintDevice *device)
        : m_spec(spec), m_font(font), m_device(device)
    {
    }

    bool matches(const FontSpec &spec, const QPaintDevice *device) const
    {
        return m_device == device && sameFont(m_spec, spec);
    }

    const QFont &font() const { return m_font; }
    const QRawFont &rawFont() const { return m_raw; }

    // Appends the glyphs of `text` with its first character's origin at
    // (x, top), the top of its line; false, appending nothing, for a text
    // the layout must place itself.
    bool append(const QString &text, double x, double top, QVector<quint32> &indexes, QVector<QPointF> &positions)
    {
        const qsizetype size = text.size();
        // The layout may leave trailing blanks out of the line.
        if (size == 0 || text.at(size - 1).isSpace())
            return false;
        const qsizetype mark = indexes.size();
        char16_t previous = 0;
        for (qsizetype i = 0; i < size; ++i) {
            const char16_t unit = text.at(i).unicode();
            const Glyph &glyph = glyphOf(unit);
            if (!glyph.usable || (i > 0 && !pairUsable(previous, unit))) {
                indexes.resize(mark);
                positions.resize(mark);
                return false;
            }
            indexes.append(glyph.index);
            positions.append(QPointF(x + glyph.offset, top + m_ascent));
            x += glyph.advance;
            previous = unit;
        }
        return true;
    }

private:
    struct Glyph
    {
        bool measured = false;
        bool usable = false;
        quint32 index = 0;
        double advance = 0;
        double offset = 0;
    };

    // The one line that the layout makes of `text`, or no runs when it
    // needs more than one font.
    QList<QGlyphRun> layOut(const QString &text, double *width = nullptr) const
    {
        QTextLayout layout(text, m_font);
        // A blank measured alone is trailing, and would count for nothing.
        QTextOption option = layout.textOption();
        option.setFlags(option.flags() | QTextOption::IncludeTrailingSpaces);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        layout.endLayout();
        if (!line.isValid() || layout.lineCount() != 1)
            return {};
        if (width)
            *width = line.naturalTextWidth();
        QList<QGlyphRun> runs = layout.glyphRuns();
        if (runs.size() != 1)
            return {};
        return runs;
    }

    const Glyph &glyphOf(char16_t unit)
    {
        Glyph &glyph = unit < m_latin.size() ? m_latin[unit] : m_other[unit];
        if (!glyph.measured) {
            glyph.measured = true;
            measure(unit, glyph);
        }
        return glyph;
    }

    void measure(char16_t unit, Glyph &glyph)
    {
        if (!plainCharacter(QChar(unit)))
            return;
        double width = 0;
        const QList<QGlyphRun> runs = layOut(QString(QChar(unit)), &width);
        if (runs.isEmpty() || runs.front().glyphIndexes().size() != 1 || runs.front().glyphIndexes().front() == 0)
            return;
        const QGlyphRun &run = runs.front();
        // Every glyph drawn from the table comes from the line's own font.
        if (!m_raw.isValid()) {
            m_raw = run.rawFont();
            m_ascent = run.positions().front().y();
        } else if (!(run.rawFont() == m_raw) || run.positions().front().y() != m_ascent) {
            return;
        }
        glyph.index = run.glyphIndexes().front();
        glyph.offset = run.positions().front().x();
        glyph.advance = width;
        glyph.usable = true;
    }

    // True when the layout sets `second` after `first` at the first's
    // advance, with the glyphs of each alone.
    bool pairUsable(char16_t first, char16_t second)
    {
        const quint32 key = (quint32(first) << 16) | second;
        const auto found = m_pairs.find(key);
        if (found != m_pairs.end())
            return found->second;
        const Glyph &a = glyphOf(first);
        const Glyph &b = glyphOf(second);
        bool usable = false;
        const QList<QGlyphRun> runs = layOut(QString(QChar(first)) + QChar(second));
        if (!runs.isEmpty()) {
            const QGlyphRun &run = runs.front();
            const QList<quint32> indexes = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            usable = indexes.size() == 2 && indexes[0] == a.index && indexes[1] == b.index
                     && run.rawFont() == m_raw && positions[1].x() == positions[0].x() - a.offset + a.advance + b.offset
                     && positions[1].y() == m_ascent;
        }
        m_pairs.emplace(key, usable);
        return usable;
    }

    FontSpec m_spec;
    QFont m_font;
    const QPaintDevice *m_device;
    QRawFont m_raw;
    double m_ascent = 0;
    std::array<Glyph, 256> m_latin{};
    std::unordered_map<char16_t, Glyph> m_other;
    std::unordered_map<quint32, bool> m_pairs;
};

PagePainter::PagePainter(Texts texts) : m_texts(texts) {}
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
    m_tables.push_back(std::make_unique<GlyphTable>(font, painter.font(), painter.device()));
    painter.setFont(drawing);
    return *m_tables.back();
}

void PagePainter::paint(QPainter &painter, const PreparedPage &page, const QPointF &topLeft, double scale)
{
    painter.save();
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
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.drawLines(run.constData(), int(run.size()));
        run.clear();
    };
    for (const LineItem &line : page.lines) {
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
        const QRectF inner(r.left() + text.gapX, r.top() + text.gapY, std::max(0.0, r.width() - 2 * text.gapX),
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
    drawGlyphs();
    painter.restore();
}

void PagePainter::paint(QPainter &painter, const PreparedPage &page, const QRectF &target)
{
    if (page.paperSize.isEmpty())
        return;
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
