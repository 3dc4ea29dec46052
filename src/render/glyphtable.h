#pragma once

#include "worksheet/preparedpages.h"

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QString>

#include <array>
#include <unordered_map>

class QPaintDevice;

namespace numerelle::report {

bool sameFont(const FontSpec &a, const FontSpec &b);

// The glyphs of one font as the text layout places them on one line, kept
// per character: a text made only of characters found here, with no pair of
// them that the font kerns or joins, is drawn exactly where the layout
// would draw it. `font` is the font as resolved for `device`, the one the
// painter's own text drawing lays out with.
class GlyphTable
{
public:
    GlyphTable(const FontSpec &fontSpec, const QFont &font, const QPaintDevice *device);

    bool matches(const FontSpec &fontSpec, const QPaintDevice *device) const
    {
        return m_device == device && sameFont(m_fontSpec, fontSpec);
    }

    const QFont &font() const { return m_font; }
    const QRawFont &rawFont() const { return m_raw; }

    // One character's glyph, set alone on a line of the table's font; false
    // for a character the layout must place.
    struct Placed
    {
        quint32 index = 0;
        double advance = 0;
        double offset = 0; // of the glyph's origin from the character's
    };
    bool placed(char16_t unit, Placed &out)
    {
        const Glyph &glyph = glyphOf(unit);
        if (!glyph.usable)
            return false;
        out = {glyph.index, glyph.advance, glyph.offset};
        return true;
    }
    // True when `second` follows `first` at the first's advance.
    bool pairFits(char16_t first, char16_t second) { return pairUsable(first, second); }
    // The baseline below the top of a line.
    double ascent() const { return m_ascent; }

    // Appends the glyphs of `text` with its first character's origin at
    // (x, top), the top of its line; false, appending nothing, for a text
    // the layout must place itself.
    bool append(const QString &text, double x, double top, QList<quint32> &indexes, QList<QPointF> &positions);

private:
    struct Glyph
    {
        bool measured = false;
        bool usable = false;
        quint32 index = 0;
        double advance = 0;
        double offset = 0;
    };

    QList<QGlyphRun> layOut(const QString &text, double *width = nullptr) const;
    const Glyph &glyphOf(char16_t unit)
    {
        Glyph &glyph = unit < m_latin.size() ? m_latin[unit] : m_other[unit];
        if (!glyph.measured) {
            glyph.measured = true;
            measure(unit, glyph);
        }
        return glyph;
    }
    void measure(char16_t unit, Glyph &glyph);
    bool pairUsable(char16_t first, char16_t second)
    {
        if (first < kPairSpan && second < kPairSpan) {
            signed char &known = m_latinPairs[first * kPairSpan + second];
            if (known < 0)
                known = measurePair(first, second);
            return known;
        }
        const quint32 key = (quint32(first) << 16) | second;
        const auto found = m_pairs.find(key);
        if (found != m_pairs.end())
            return found->second;
        return m_pairs.emplace(key, measurePair(first, second)).first->second;
    }
    bool measurePair(char16_t first, char16_t second);

    // Pairs of Latin-1 characters (digits, signs, × and ÷), the bulk of
    // every question, in a flat table.
    static constexpr unsigned kPairSpan = 256;

    FontSpec m_fontSpec;
    QFont m_font;
    const QPaintDevice *m_device;
    QRawFont m_raw;
    double m_ascent = 0;
    std::array<Glyph, 256> m_latin{};
    std::unordered_map<char16_t, Glyph> m_other;
    std::array<signed char, kPairSpan * kPairSpan> m_latinPairs;
    std::unordered_map<quint32, bool> m_pairs;
};

} // namespace numerelle::report
