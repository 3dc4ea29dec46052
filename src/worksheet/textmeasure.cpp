/*
 * Converts font specs to Qt fonts, guards font work under a limited address space, and measures
 * one-line texts. TextWidthCache fills its table as characters first turn up.
 */
#include "worksheet/textmeasure.h"

#include "core/addressspace.h"

#include <cmath>

namespace numerelle::report {

int fontHalfPoints(const FontSpec &font)
{
    // 13 px gives 19.5, rounded to 20 half-points, or 10 pt.
    return std::max(1, qRound(font.pixelSize * 1.5));
}

bool FontsOnManyThreads()
{
    return !AddressSpaceIsLimited();
}

void EnsureRoomForFonts()
{
    // Enough for fontconfig's matching and a large CJK face mapped anew.
    EnsureAddressSpaceFor(size_t(32) << 20);
}

QFont ToQFont(const FontSpec &fontSpec)
{
    QFont font(fontSpec.family);
    font.setPixelSize(std::max(1, int(std::lround(fontSpec.pixelSize))));
    font.setBold(fontSpec.bold);
    font.setItalic(fontSpec.italic);
    return font;
}

// One slot for each of the 65536 possible code units, so any unit is a valid index without a
// check.
TextWidthCache::TextWidthCache(const FontSpec &fontSpec)
    : m_font(ToQFont(fontSpec)), m_metrics(m_font), m_advances(0x10000, -1.0f)
{
}

double TextWidthCache::advance(char16_t unit)
{
    float &cached = m_advances[unit];
    if (cached < 0)
        cached = float(m_metrics.horizontalAdvance(QChar(unit)));
    return cached;
}

double TextWidthCache::width(const QString &text)
{
    double total = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        // A surrogate pair is one character, so it is measured whole and bypasses the table, which
        // is keyed by single units.
        if (c.isHighSurrogate() && i + 1 < size && text.at(i + 1).isLowSurrogate()) {
            total += m_metrics.horizontalAdvance(text.mid(i, 2));
            ++i;
        } else {
            const float cached = m_advances[c.unicode()];
            total += cached >= 0 ? cached : advance(c.unicode());
        }
    }
    return total;
}

} // namespace numerelle::report
