#pragma once

#include "worksheet/preparedpages.h"

#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <vector>

namespace numerelle::report {

// Font size in half-points, the way desktop fonts round pixel heights:
// 13 px is 10 pt, 21 px is 16 pt.
int fontHalfPoints(const FontSpec &font);

// The QFont that draws a FontSpec: pixel heights, at least 1 pixel.
QFont ToQFont(const FontSpec &fontSpec);

// Whether text may be measured and drawn on several threads at once. Each
// thread loads its fonts anew, and fontconfig does not survive an
// allocation that fails: under a limit on the address space, where that
// happens, no more threads load fonts than the work needs.
bool FontsOnManyThreads();

// Under a limit on the address space, throws std::bad_alloc unless there is
// room left for the font libraries to look up and load a face: fontconfig
// does not survive an allocation that fails, so font work must not start
// short of memory. Without a limit it does nothing.
void EnsureRoomForFonts();

// Widths of one-line texts in report units for one font. Advances are
// cached per character, so measuring many texts costs no allocation once
// their characters have been seen.
class TextWidthCache
{
public:
    explicit TextWidthCache(const FontSpec &fontSpec);
    double width(const QString &text);

private:
    double advance(char16_t unit);

    QFont m_font;
    QFontMetricsF m_metrics;
    std::vector<float> m_advances; // by UTF-16 code unit; negative: not measured yet
};

} // namespace numerelle::report
