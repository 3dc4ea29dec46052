#include "render/glyphtable.h"

#include "worksheet/textmeasure.h"

#include <QTextLayout>

namespace numerelle::report {

bool sameFont(const FontSpec &a, const FontSpec &b)
{
    return a.family == b.family && a.pixelSize == b.pixelSize && a.bold == b.bold && a.italic == b.italic;
}

namespace {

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

GlyphTable::GlyphTable(const FontSpec &fontSpec, const QFont &font, const QPaintDevice *device)
    : m_fontSpec(fontSpec), m_font(font), m_device(device)
{
    m_latinPairs.fill(-1);
}

bool GlyphTable::append(const QString &text, double x, double top, QList<quint32> &indexes, QList<QPointF> &positions)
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

// The one line that the layout makes of `text`, or no runs when it needs
// more than one font.
QList<QGlyphRun> GlyphTable::layOut(const QString &text, double *width) const
{
    EnsureRoomForFonts();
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

void GlyphTable::measure(char16_t unit, Glyph &glyph)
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

// True when the layout sets `second` after `first` at the first's advance,
// with the glyphs of each alone.
bool GlyphTable::measurePair(char16_t first, char16_t second)
{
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
    return usable;
}

} // namespace numerelle::report
