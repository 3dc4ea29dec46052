/*
 * Builds a small TrueType font from the glyphs a document uses and reports the face's metrics in
 * thousandths of an em. The constructor loads the face's tables and decides whether outlines can
 * be had; addNew numbers glyphs in the order of its calls; program() then writes the font. It
 * copies the face's own glyf records where it can, renumbering components, and otherwise converts
 * painter paths to quadratic contours. Both ways keep the ids already handed out and end in
 * assemble, which lays out the directory and sums.
 */
#include "fontsubset.h"

#include <QPainterPath>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace numerelle::report {

namespace {

// TrueType's glyph count is a 16-bit number.
constexpr quint32 kMaxGlyphs = 65535;

// Big-endian read that gives 0 outside the data. Callers lean on this: an empty glyph record reads
// as 0 contours and so is not taken for a composite.
quint16 u16(const QByteArray &data, qsizetype offset)
{
    if (offset < 0 || offset + 2 > data.size())
        return 0;
    const auto *p = reinterpret_cast<const uchar *>(data.constData()) + offset;
    return quint16((p[0] << 8) | p[1]);
}

qint16 s16(const QByteArray &data, qsizetype offset)
{
    return qint16(u16(data, offset));
}

// The halves are checked separately, so a read across the end gives 0 for the half that is
// missing.
quint32 u32(const QByteArray &data, qsizetype offset)
{
    return (quint32(u16(data, offset)) << 16) | u16(data, offset + 2);
}

// Keeps the low 16 bits only; callers pass negative numbers through qint16 and quint16 to get
// their two's complement form.
void put16(QByteArray &out, quint32 value)
{
    out.append(char((value >> 8) & 0xFF));
    out.append(char(value & 0xFF));
}

void put32(QByteArray &out, quint32 value)
{
    put16(out, value >> 16);
    put16(out, value & 0xFFFF);
}

// Overwrites in place and never grows the data: a patch beyond the end of a short table is
// dropped.
void set16(QByteArray &data, qsizetype offset, quint32 value)
{
    if (offset < 0 || offset + 2 > data.size())
        return;
    data[offset] = char((value >> 8) & 0xFF);
    data[offset + 1] = char(value & 0xFF);
}

void set32(QByteArray &data, qsizetype offset, quint32 value)
{
    set16(data, offset, value >> 16);
    set16(data, offset + 2, value & 0xFFFF);
}

void padTo4(QByteArray &data)
{
    while (data.size() % 4 != 0)
        data.append('\0');
}

// Sum of big-endian 32-bit words, wrapping on overflow. A short tail counts as if filled with
// zeros, so bytes 01 02 add 0x01020000 and padding a table does not change its sum.
quint32 checksum(const QByteArray &data)
{
    quint32 sum = 0;
    const auto *p = reinterpret_cast<const uchar *>(data.constData());
    const qsizetype whole = data.size() & ~qsizetype(3);
    for (qsizetype i = 0; i < whole; i += 4)
        sum += (quint32(p[i]) << 24) | (quint32(p[i + 1]) << 16) | (quint32(p[i + 2]) << 8) | p[i + 3];
    quint32 last = 0;
    for (qsizetype i = whole; i < data.size(); ++i)
        last |= quint32(p[i]) << (24 - 8 * (i - whole));
    return sum + last;
}

// The tag is not copied; it must have at least four characters and outlive the table.
struct Table
{
    const char *tag;
    QByteArray data;
};

// The font file: directory sorted by tag, tables 4-byte aligned, the sums
// right (head's adjustment over the whole file).
QByteArray assemble(std::vector<Table> tables)
{
    std::sort(tables.begin(), tables.end(),
              [](const Table &a, const Table &b) { return std::memcmp(a.tag, b.tag, 4) < 0; });
    const quint32 count = quint32(tables.size());
    // The directory's binary search fields come from the largest power of two within the count.
    // For 11 tables that is 8, giving 8 * 16 = 128, log2 = 3 and 176 - 128 = 48.
    quint32 power = 1, log2 = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++log2;
    }
    QByteArray file;
    put32(file, 0x00010000);
    put16(file, count);
    put16(file, power * 16);
    put16(file, log2);
    put16(file, count * 16 - power * 16);
    // Table data starts after the 12-byte header and 16 directory bytes per table: at 188 for 11
    // tables.
    quint32 offset = 12 + 16 * count;
    qsizetype headOffset = -1;
    for (Table &table : tables) {
        // The adjustment field must be zero while the sums are taken, both for this table and for
        // the whole file; its value goes in at the end.
        if (std::memcmp(table.tag, "head", 4) == 0) {
            set32(table.data, 8, 0);
            headOffset = offset;
        }
        file.append(table.tag, 4);
        put32(file, checksum(table.data));
        put32(file, offset);
        put32(file, quint32(table.data.size()));
        // The directory gives the true length, but the next table starts at a multiple of four: 10
        // bytes take up 12.
        offset += quint32((table.data.size() + 3) & ~qsizetype(3));
    }
    file.reserve(offset);
    for (const Table &table : tables) {
        file.append(table.data);
        padTo4(file);
    }
    // With this difference in the zeroed field, the 32-bit sum over the finished file comes to
    // 0xB1B0AFBA, as the format asks.
    if (headOffset >= 0)
        set32(file, headOffset + 8, 0xB1B0AFBA - checksum(file));
    return file;
}

// Post version 3.0: the original's values without glyph names, which
// would not fit the new ids.
QByteArray postTable(const QByteArray &original, const QRawFont &face, int unitsPerEm)
{
    QByteArray post;
    if (original.size() >= 32) {
        post = original.left(32);
    } else {
        const double scale = unitsPerEm / face.pixelSize();
        put32(post, 0);
        put32(post, 0); // italic angle
        put16(post, quint16(qint16(std::lround(-face.underlinePosition() * scale))));
        put16(post, quint16(qint16(std::lround(face.lineThickness() * scale))));
        post.append(16, '\0');
    }
    set32(post, 0, 0x00030000);
    return post;
}

// A cmap of one empty Unicode subtable: the PDF reaches glyphs by id, but
// some readers want the table.
QByteArray emptyCmap()
{
    // Its single segment runs from 0xFFFF to 0xFFFF, the closing one a format 4 subtable must
    // have. The delta of 1 wraps 0xFFFF round to glyph 0.
    QByteArray cmap;
    put16(cmap, 0);
    put16(cmap, 1);
    put16(cmap, 3);
    put16(cmap, 1);
    put32(cmap, 12);
    put16(cmap, 4);      // format
    put16(cmap, 24);     // length
    put16(cmap, 0);      // language
    put16(cmap, 2);      // segCountX2
    put16(cmap, 2);      // searchRange
    put16(cmap, 0);      // entrySelector
    put16(cmap, 0);      // rangeShift
    put16(cmap, 0xFFFF); // endCode
    put16(cmap, 0);      // reservedPad
    put16(cmap, 0xFFFF); // startCode
    put16(cmap, 1);      // idDelta
    put16(cmap, 0);      // idRangeOffset
    return cmap;
}

// In font units; the zeros stand for a glyph the tables do not cover.
struct Metric
{
    quint16 advance = 0;
    qint16 lsb = 0;
};

// A glyph's horizontal metric from hmtx; glyphs past numberOfHMetrics share
// the last advance and have their own bearing.
Metric metricOf(const QByteArray &hhea, const QByteArray &hmtx, quint32 faceGlyphs, quint32 glyph)
{
    // Long records take 4 bytes, bare bearings 2. With 3 long records, glyph 5 reads its advance
    // at 4 * 2 = 8 and its bearing at 12 + 2 * 2 = 16.
    const quint32 longMetrics = u16(hhea, 34);
    if (longMetrics == 0 || glyph >= faceGlyphs)
        return {};
    if (glyph < longMetrics)
        return {u16(hmtx, 4 * qsizetype(glyph)), s16(hmtx, 4 * qsizetype(glyph) + 2)};
    return {u16(hmtx, 4 * qsizetype(longMetrics - 1)),
            s16(hmtx, 4 * qsizetype(longMetrics) + 2 * qsizetype(glyph - longMetrics))};
}

// Composite glyph flags.
constexpr quint16 kArgsAreWords = 0x0001;
// The three scale flags tell how many bytes of transformation follow a component's arguments: 2, 4
// or 8.
constexpr quint16 kHaveScale = 0x0008;
constexpr quint16 kMoreComponents = 0x0020;
constexpr quint16 kHaveXYScale = 0x0040;
constexpr quint16 kHaveTwoByTwo = 0x0080;

// In font units with y upwards; a point off the curve is the control point of a quadratic segment.
struct OutlinePoint
{
    int x;
    int y;
    bool onCurve;
};
using Contour = std::vector<OutlinePoint>;

// Coordinates are stored as signed 16-bit numbers, so values beyond are held at the limit instead
// of wrapping to the other side.
int roundedUnit(double value)
{
    return int(std::clamp(std::lround(value), -32768L, 32767L));
}

// Cubic segments become quadratic ones: each piece takes the quadratic whose
// control point is (3(c1 + c2) - (p0 + p3)) / 4 of its part of the cubic,
// which strays at most sqrt(3)/36 |p3 - 3c2 + 3c1 - p0| (a third power of
// the piece's length), so the piece count follows from the tolerance.
void appendCubic(Contour &contour, QPointF p0, QPointF c1, QPointF c2, QPointF p3)
{
    constexpr double kTolerance = 0.25; // the other half a unit goes to rounding
    // The contour must already end with p0: only control and end points are appended here.
    const QPointF third = p3 - 3 * c2 + 3 * c1 - p0;
    const double error = std::sqrt(3.0) / 36.0 * std::hypot(third.x(), third.y());
    // Cutting into n pieces divides the error by n cubed. An error of 1 unit gives cbrt(1 / 0.25)
    // = 1.59, so two pieces, each off by 1/8. The cap of 64 bounds the points a huge curve can
    // add, at the price of the tolerance.
    const int pieces = error <= kTolerance ? 1 : std::min(64, int(std::ceil(std::cbrt(error / kTolerance))));
    const auto at = [&](double t) {
        const double s = 1 - t;
        return s * s * s * p0 + 3 * s * s * t * c1 + 3 * s * t * t * c2 + t * t * t * p3;
    };
    // The derivative of the cubic, from which each piece's own control points follow without
    // splitting the curve.
    const auto slope = [&](double t) {
        const double s = 1 - t;
        return 3 * s * s * (c1 - p0) + 6 * s * t * (c2 - c1) + 3 * t * t * (p3 - c2);
    };
    const double h = 1.0 / pieces;
    QPointF start = p0;
    for (int i = 0; i < pieces; ++i) {
        const double t0 = i * h, t1 = (i + 1) * h;
        // Taking p3 itself for the last end keeps rounding in t from leaving a gap before the next
        // segment.
        const QPointF end = i + 1 == pieces ? p3 : at(t1);
        // The piece's cubic controls are start + slope(t0) * h / 3 and end - slope(t1) * h / 3;
        // put into the quadratic formula above, they reduce to this.
        const QPointF control = (start + end) / 2 + (slope(t0) - slope(t1)) * h / 4;
        contour.push_back({roundedUnit(control.x()), roundedUnit(control.y()), false});
        contour.push_back({roundedUnit(end.x()), roundedUnit(end.y()), true});
        start = end;
    }
}

// A contour as TrueType wants it: closed implicitly, no repeated on-curve
// points, on-curve points between two off-curve ones left implied where
// they are the midpoint, and clockwise for the filled side (PostScript
// outlines run the other way).
void finishContour(Contour &points, std::vector<Contour> &contours)
{
    // Takes the collected points and leaves `points` empty for the next contour, whether or not
    // one was added.
    Contour kept;
    kept.reserve(points.size());
    for (const OutlinePoint &p : points) {
        if (!kept.empty() && p.onCurve && kept.back().onCurve && kept.back().x == p.x && kept.back().y == p.y)
            continue;
        kept.push_back(p);
    }
    // Paths often return to their first point; the format closes a contour by itself, so the
    // repeat goes.
    if (kept.size() > 1 && kept.back().onCurve && kept.back().x == kept.front().x && kept.back().y == kept.front().y)
        kept.pop_back();
    Contour lean;
    lean.reserve(kept.size());
    for (size_t i = 0; i < kept.size(); ++i) {
        const OutlinePoint &p = kept[i];
        // The first point stays even at a midpoint, so the contour still begins on the curve.
        // Doubling avoids halves: between x = 0 and x = 10 a point at 5 compares 10 with 10 and is
        // left out, while rounding that put it at 6 keeps it.
        if (i > 0 && p.onCurve) {
            const OutlinePoint &before = kept[i - 1];
            const OutlinePoint &after = kept[(i + 1) % kept.size()];
            if (!before.onCurve && !after.onCurve && 2 * p.x == before.x + after.x && 2 * p.y == before.y + after.y)
                continue;
        }
        lean.push_back(p);
    }
    points.clear();
    // Fewer than three points enclose no area. This also covers the empty call before a path's
    // first contour.
    if (lean.size() < 3)
        return;
    // Reversing all but the first point turns the direction round and keeps the same starting
    // point.
    std::reverse(lean.begin() + 1, lean.end());
    contours.push_back(std::move(lean));
}

// Bounds and counts are gathered along with the record because the head, hhea and maxp tables need
// the extremes over all glyphs.
struct SimpleGlyph
{
    QByteArray data; // empty for a glyph without outline
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    int points = 0;
    int contours = 0;
};

// The glyf record of a path in font units (y upwards).
SimpleGlyph glyphFromPath(const QPainterPath &path)
{
    std::vector<Contour> contours;
    Contour current;
    QPointF last;
    // Painter paths have y downwards, fonts upwards.
    const auto unitsOf = [](const QPainterPath::Element &e) { return QPointF(e.x, -e.y); };
    const int count = path.elementCount();
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element &e = path.elementAt(i);
        const QPointF p = unitsOf(e);
        if (e.type == QPainterPath::MoveToElement) {
            // A move ends the contour before it; the last one is finished after the loop.
            finishContour(current, contours);
            current.push_back({roundedUnit(p.x()), roundedUnit(p.y()), true});
        } else if (e.type == QPainterPath::CurveToElement && i + 2 < count) {
            // A curve spans three elements: this one holds the first control point, the next two
            // the second control point and the end. Hence the jump by 2, with the loop's own step
            // making the third.
            const QPointF c2 = unitsOf(path.elementAt(i + 1));
            const QPointF end = unitsOf(path.elementAt(i + 2));
            appendCubic(current, last, p, c2, end);
            i += 2;
            last = end;
            continue;
        } else {
            current.push_back({roundedUnit(p.x()), roundedUnit(p.y()), true});
        }
        last = p;
    }
    finishContour(current, contours);

    SimpleGlyph glyph;
    if (contours.empty())
        return glyph;
    // Starting from the opposite limits lets the first point set all four bounds.
    glyph.xMin = glyph.yMin = 32767;
    glyph.xMax = glyph.yMax = -32768;
    for (const Contour &contour : contours) {
        for (const OutlinePoint &p : contour) {
            glyph.xMin = std::min(glyph.xMin, p.x);
            glyph.yMin = std::min(glyph.yMin, p.y);
            glyph.xMax = std::max(glyph.xMax, p.x);
            glyph.yMax = std::max(glyph.yMax, p.y);
        }
        glyph.points += int(contour.size());
    }
    glyph.contours = int(contours.size());

    QByteArray &out = glyph.data;
    put16(out, quint16(glyph.contours));
    put16(out, quint16(qint16(glyph.xMin)));
    put16(out, quint16(qint16(glyph.yMin)));
    put16(out, quint16(qint16(glyph.xMax)));
    put16(out, quint16(qint16(glyph.yMax)));
    // Contours are stored by the index of their last point, counted through the whole glyph: sizes
    // 4 and 3 give 3 and 6.
    int end = -1;
    for (const Contour &contour : contours) {
        end += int(contour.size());
        put16(out, quint16(end));
    }
    put16(out, 0); // no instructions

    // Flags say per point whether each delta is absent, one byte with its
    // sign in the flag, or two bytes; runs of equal flags are counted.
    std::vector<uchar> flags;
    QByteArray xs, ys;
    flags.reserve(glyph.points);
    // Coordinates are stored as steps from the previous point, starting at the origin and running
    // on across contours.
    int x = 0, y = 0;
    for (const Contour &contour : contours) {
        for (const OutlinePoint &p : contour) {
            uchar flag = p.onCurve ? 0x01 : 0x00;
            const int dx = p.x - x, dy = p.y - y;
            // Bit 0x02 means one byte, and 0x10 then gives a plus sign; without 0x02, 0x10 means
            // no change. So dx = -5 sets 0x02 and stores 5, while dx = 300 sets neither and stores
            // two bytes. For y the bits are 0x04 and 0x20.
            if (dx == 0) {
                flag |= 0x10;
            } else if (dx >= -255 && dx <= 255) {
                flag |= dx > 0 ? 0x12 : 0x02;
                xs.append(char(std::abs(dx)));
            } else {
                put16(xs, quint16(qint16(dx)));
            }
            if (dy == 0) {
                flag |= 0x20;
            } else if (dy >= -255 && dy <= 255) {
                flag |= dy > 0 ? 0x24 : 0x04;
                ys.append(char(std::abs(dy)));
            } else {
                put16(ys, quint16(qint16(dy)));
            }
            flags.push_back(flag);
            x = p.x;
            y = p.y;
        }
    }
    // A run is written as the flag with 0x08 and the number of repeats after the first: four equal
    // flags store a 3. The repeat count is one byte, so a run ends at 256 flags.
    for (size_t i = 0; i < flags.size();) {
        size_t run = 1;
        while (i + run < flags.size() && flags[i + run] == flags[i] && run < 256)
            ++run;
        if (run > 1) {
            out.append(char(flags[i] | 0x08));
            out.append(char(run - 1));
        } else {
            out.append(char(flags[i]));
        }
        i += run;
    }
    // The format wants all flags first, then all x steps, then all y steps, which is why they were
    // gathered apart.
    out.append(xs);
    out.append(ys);
    return glyph;
}

// The characters a PDF name holds unescaped.
QByteArray nameCharacters(const QString &text)
{
    QByteArray name;
    // Other characters are dropped, not escaped, so a name without any Latin letters, digits or
    // these signs comes out empty.
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '-' || u == '_'
            || u == '.')
            name.append(char(u));
    }
    return name;
}

// Name id 6 from the Unicode or Windows records (UTF-16) or the Macintosh
// ones (one byte a character).
QString postScriptNameRecord(const QByteArray &name)
{
    const int records = u16(name, 2);
    const qsizetype strings = u16(name, 4);
    QString macintosh;
    for (int i = 0; i < records; ++i) {
        // After a 6-byte header come 12-byte records: platform at 0, name id at 6, length at 8,
        // and at 10 the offset from the start of the strings.
        const qsizetype record = 6 + 12 * qsizetype(i);
        if (record + 12 > name.size())
            break;
        if (u16(name, record + 6) != 6)
            continue;
        const quint16 platform = u16(name, record);
        const qsizetype length = u16(name, record + 8);
        const qsizetype offset = strings + u16(name, record + 10);
        // A record whose text would run past the table is passed over, and a later one may still
        // serve.
        if (offset + length > name.size())
            continue;
        // The first UTF-16 record ends the search; a Macintosh one is only remembered in case none
        // turns up. The loop bound leaves out an odd last byte.
        if (platform == 0 || platform == 3) {
            QString text;
            for (qsizetype at = offset; at + 1 < offset + length; at += 2)
                text.append(QChar(u16(name, at)));
            return text;
        }
        if (platform == 1 && macintosh.isEmpty())
            macintosh = QString::fromLatin1(name.constData() + offset, length);
    }
    return macintosh;
}

} // namespace

FontSubset::FontSubset(const QRawFont &face)
    : m_face(face)
{
    // Glyph 0, the missing glyph, must be first in the font. That also frees id 0 in m_ids to mean
    // that a glyph has none yet.
    m_glyphs.push_back(0);
    if (!face.isValid())
        return;
    m_head = face.fontTable("head");
    m_hhea = face.fontTable("hhea");
    m_maxp = face.fontTable("maxp");
    m_hmtx = face.fontTable("hmtx");
    m_loca = face.fontTable("loca");
    m_os2 = face.fontTable("OS/2");
    m_post = face.fontTable("post");
    m_name = face.fontTable("name");
    // Offset 18 of head holds the units per em. A value below 16, which the format does not allow,
    // is passed over for the one Qt reports.
    m_unitsPerEm = m_head.size() >= 54 && u16(m_head, 18) >= 16 ? u16(m_head, 18) : int(face.unitsPerEm());
    if (m_unitsPerEm <= 0)
        m_unitsPerEm = 1000;
    // Neither table is of use without the other, so they are kept or dropped together; later code
    // then needs to test just one.
    if (m_hhea.size() < 36 || m_hmtx.isEmpty()) {
        m_hhea.clear();
        m_hmtx.clear();
    }
    if (m_head.size() < 54)
        m_head.clear();
    if (m_maxp.size() >= 6)
        m_faceGlyphs = u16(m_maxp, 4);
    // One slot per glyph of the face, 0 until an id is handed out; addNew enlarges it for glyphs
    // past the stated count.
    m_ids.assign(std::min<quint32>(m_faceGlyphs, kMaxGlyphs + 1), 0);

    // Faces with loca and head count as usable at once. For others a Latin letter, a digit and a
    // Chinese character are tried, and one that has an outline is enough.
    m_valid = !m_loca.isEmpty() && !m_head.isEmpty();
    if (!m_valid) {
        for (quint32 glyph : face.glyphIndexesForString(QStringLiteral("H0\u4E00")))
            m_valid = m_valid || (glyph != 0 && !face.pathForGlyph(glyph).isEmpty());
    }
}

// Gives the glyph the next free id without looking for an earlier one: a second call for the same
// glyph would add it again and replace its id.
quint16 FontSubset::addNew(quint32 glyphIndex)
{
    if (glyphIndex == 0)
        return 0;
    if (glyphIndex > kMaxGlyphs)
        throw std::out_of_range("glyph index beyond a TrueType font's glyphs");
    if (m_glyphs.size() >= kMaxGlyphs)
        throw std::length_error("more glyphs than a TrueType font holds");
    // Doubling keeps repeated growth cheap, but the slot must exist and 65536 slots cover every
    // allowed index. From 100 slots, index 150 leads to 200 and index 500 to 501.
    if (glyphIndex >= m_ids.size())
        m_ids.resize(std::clamp<size_t>(2 * m_ids.size(), glyphIndex + 1, kMaxGlyphs + 1), 0);
    const auto id = quint16(m_glyphs.size());
    m_glyphs.push_back(glyphIndex);
    m_ids[glyphIndex] = id;
    return id;
}

QRectF FontSubset::boundingBox() const
{
    // y runs upwards here, so the rectangle's top() is the lowest edge and its bottom() the
    // highest.
    if (!m_head.isEmpty())
        return QRectF(QPointF(toThousandths(s16(m_head, 36)), toThousandths(s16(m_head, 38))),
                      QPointF(toThousandths(s16(m_head, 40)), toThousandths(s16(m_head, 42))));
    // Without head the box is an estimate from the widest character, the descent and the ascent.
    const double width = m_face.isValid() ? m_face.maxCharWidth() * 1000.0 / m_face.pixelSize() : 0;
    return QRectF(QPointF(0, descent()), QPointF(width, ascent()));
}

double FontSubset::ascent() const
{
    if (!m_hhea.isEmpty())
        return toThousandths(s16(m_hhea, 4));
    // Qt's metrics are in pixels at the face's size; dividing by that size gives ems, times 1000
    // the thousandths.
    return m_face.isValid() ? m_face.ascent() * 1000.0 / m_face.pixelSize() : 0;
}

double FontSubset::descent() const
{
    if (!m_hhea.isEmpty())
        return toThousandths(s16(m_hhea, 6));
    // Negated because Qt gives the descent as a positive distance, while hhea and this method
    // count below the baseline as negative.
    return m_face.isValid() ? -m_face.descent() * 1000.0 / m_face.pixelSize() : 0;
}

double FontSubset::capHeight() const
{
    // The capital height entered OS/2 with version 2 and ends at byte 90; an older or shorter
    // table, or a value of 0, leads on to Qt's figure and then to the ascent.
    if (m_os2.size() >= 90 && u16(m_os2, 0) >= 2 && s16(m_os2, 88) > 0)
        return toThousandths(s16(m_os2, 88));
    if (m_face.isValid() && m_face.capHeight() > 0)
        return m_face.capHeight() * 1000.0 / m_face.pixelSize();
    return ascent();
}

double FontSubset::italicAngle() const
{
    // A signed 16.16 fixed-point number of degrees: 0xFFF40000 gives -12.
    if (m_post.size() >= 8)
        return qint32(u32(m_post, 4)) / 65536.0;
    return 0;
}

bool FontSubset::fixedPitch() const
{
    if (m_post.size() >= 16)
        return u32(m_post, 12) != 0;
    return m_os2.size() >= 42 && uchar(m_os2[35]) == 9; // panose proportion: monospaced
}

bool FontSubset::serif() const
{
    if (m_os2.size() < 42)
        return false;
    // Classes 1 to 5 and 7 are serif designs and 8 is sans serif; any other class leaves the
    // answer to Panose.
    switch (uchar(m_os2[30])) { // the family class
    case 1: case 2: case 3: case 4: case 5: case 7:
        return true;
    case 8:
        return false;
    default:
        break;
    }
    // Panose: Latin text with a serif style from cove to triangle.
    const uchar familyKind = uchar(m_os2[32]), serifStyle = uchar(m_os2[33]);
    return familyKind == 2 && serifStyle >= 2 && serifStyle <= 10;
}

QByteArray FontSubset::postScriptName() const
{
    // The font's own name comes first, then the family name, then a fixed word, so the result is
    // never empty.
    QByteArray name = nameCharacters(postScriptNameRecord(m_name));
    if (name.isEmpty() && m_face.isValid())
        name = nameCharacters(m_face.familyName());
    if (name.isEmpty())
        name = "Font";
    return name;
}

QByteArray FontSubset::program() const
{
    if (!m_valid)
        return {};
    // Copying is preferred, as it keeps the original curves and hinting; outlines are converted
    // only where there is no glyf data to copy.
    if (!m_loca.isEmpty() && !m_head.isEmpty()) {
        const QByteArray glyf = m_face.fontTable("glyf");
        if (!glyf.isEmpty())
            return truetypeProgram(glyf);
    }
    return outlineProgram();
}

QByteArray FontSubset::truetypeProgram(const QByteArray &glyf) const
{
    // Offset 50 of head tells the form of loca: 0 means 16-bit entries that hold half the offset.
    const bool shortOffsets = s16(m_head, 50) == 0;
    // The record of a glyph of the face, or nothing where loca or glyf does not cover it or it is
    // shorter than its 10-byte header. A glyph's end is the next entry: in the short form glyph 5
    // reads bytes 10 to 13, and an entry of 300 means offset 600.
    const auto glyphData = [&](quint32 glyph) -> QByteArray {
        if (glyph >= m_faceGlyphs)
            return {};
        qsizetype start, end;
        if (shortOffsets) {
            if (2 * qsizetype(glyph) + 4 > m_loca.size())
                return {};
            start = 2 * qsizetype(u16(m_loca, 2 * qsizetype(glyph)));
            end = 2 * qsizetype(u16(m_loca, 2 * qsizetype(glyph) + 2));
        } else {
            if (4 * qsizetype(glyph) + 8 > m_loca.size())
                return {};
            start = u32(m_loca, 4 * qsizetype(glyph));
            end = u32(m_loca, 4 * qsizetype(glyph) + 4);
        }
        if (end <= start || end > glyf.size() || end - start < 10)
            return {};
        return glyf.mid(start, end - start);
    };

    // The ids of this font: the handed-out ones, then components as met.
    std::vector<quint32> order = m_glyphs;
    // Work goes on in copies: the method is const, and components must not take ids that addNew
    // may hand out later.
    std::vector<quint16> ids = m_ids;
    const auto componentId = [&](quint32 glyph) -> quint16 {
        // A component the face does not have is pointed at the missing glyph.
        if (glyph == 0 || glyph >= m_faceGlyphs)
            return 0;
        if (glyph >= ids.size())
            ids.resize(glyph + 1, 0);
        if (ids[glyph] == 0) {
            if (order.size() >= kMaxGlyphs)
                throw std::length_error("composite glyphs take the font past a TrueType font's glyphs");
            ids[glyph] = quint16(order.size());
            order.push_back(glyph);
        }
        return ids[glyph];
    };

    QByteArray newGlyf;
    QByteArray loca;
    QByteArray hmtx;
    // The list grows while it is walked: componentId appends new components, which are then
    // written in their turn, including those of nested composites.
    for (size_t i = 0; i < order.size(); ++i) {
        put32(loca, quint32(newGlyf.size()));
        QByteArray data = glyphData(order[i]);
        // A negative contour count marks a composite. Its components follow the 10-byte header,
        // each with flags, a glyph id to be replaced, arguments and perhaps a scale. Flags 0x0021
        // mean word arguments and another component, 4 + 4 = 8 bytes on.
        if (s16(data, 0) < 0) {
            qsizetype at = 10;
            bool whole = false;
            while (at + 4 <= data.size()) {
                const quint16 flags = u16(data, at);
                set16(data, at + 2, componentId(u16(data, at + 2)));
                at += 4 + ((flags & kArgsAreWords) ? 4 : 2);
                if (flags & kHaveScale)
                    at += 2;
                else if (flags & kHaveXYScale)
                    at += 4;
                else if (flags & kHaveTwoByTwo)
                    at += 8;
                if (!(flags & kMoreComponents)) {
                    // Only a last component that ends within the data proves the walk read the
                    // record to its end.
                    whole = at <= data.size();
                    break;
                }
            }
            if (!whole) // a broken composite would point at the wrong glyphs
                data.clear();
        }
        newGlyf.append(data);
        padTo4(newGlyf);
        const Metric metric = metricOf(m_hhea, m_hmtx, m_faceGlyphs, order[i]);
        // Each glyph gets a full record, even where the face shared the last advance, so the count
        // set in hhea below equals the number of glyphs.
        put16(hmtx, metric.advance);
        put16(hmtx, quint16(metric.lsb));
    }
    // One entry beyond the last glyph, which gives that glyph its end.
    put32(loca, quint32(newGlyf.size()));
    const auto glyphs = quint32(order.size());

    QByteArray head = m_head;
    // The loca written above has 32-bit offsets whatever form the face used.
    set16(head, 50, 1);
    QByteArray hhea = m_hhea.isEmpty() ? QByteArray(36, '\0') : m_hhea;
    set16(hhea, 34, glyphs);
    // Only the glyph count changes; the face's other limits still cover glyphs copied from it.
    QByteArray maxp = m_maxp;
    set16(maxp, 4, glyphs);

    std::vector<Table> tables{{"head", head}, {"hhea", hhea}, {"maxp", maxp},      {"loca", loca},
                              {"glyf", newGlyf}, {"hmtx", hmtx}, {"cmap", emptyCmap()},
                              {"post", postTable(m_post, m_face, m_unitsPerEm)}};
    // Instructions in the copied glyphs rely on these tables, so they go along unchanged. The
    // space in "cvt " belongs to the four-character tag.
    for (const char *tag : {"cvt ", "fpgm", "prep"}) {
        QByteArray data = m_face.fontTable(tag);
        if (!data.isEmpty())
            tables.push_back({tag, data});
    }
    if (!m_os2.isEmpty())
        tables.push_back({"OS/2", m_os2});
    if (!m_name.isEmpty())
        tables.push_back({"name", m_name});
    return assemble(std::move(tables));
}

QByteArray FontSubset::outlineProgram() const
{
    QRawFont unitFace = m_face;
    // At a pixel size equal to the units per em one pixel is one font unit, so paths and advances
    // need no scaling.
    unitFace.setPixelSize(m_unitsPerEm);

    QByteArray glyf;
    QByteArray loca;
    QByteArray hmtx;
    int maxPoints = 0, maxContours = 0;
    int xMin = 32767, yMin = 32767, xMax = -32768, yMax = -32768;
    quint16 widest = 0;
    for (quint32 glyph : m_glyphs) {
        put32(loca, quint32(glyf.size()));
        // Glyphs past the face's count get an empty outline; a count of 0 means it is not known,
        // and each is tried.
        const SimpleGlyph outline =
            glyph < m_faceGlyphs || m_faceGlyphs == 0 ? glyphFromPath(unitFace.pathForGlyph(glyph)) : SimpleGlyph{};
        glyf.append(outline.data);
        padTo4(glyf);
        maxPoints = std::max(maxPoints, outline.points);
        maxContours = std::max(maxContours, outline.contours);
        // Glyphs without outline, such as a space, are kept out of the bounds, which their zeros
        // would otherwise stretch to the origin.
        if (!outline.data.isEmpty()) {
            xMin = std::min(xMin, outline.xMin);
            yMin = std::min(yMin, outline.yMin);
            xMax = std::max(xMax, outline.xMax);
            yMax = std::max(yMax, outline.yMax);
        }
        quint16 advance = 0;
        // The face's own advances are used where its tables were kept, and otherwise Qt's unhinted
        // ones, held within the unsigned 16 bits of the field.
        if (!m_hmtx.isEmpty()) {
            advance = metricOf(m_hhea, m_hmtx, m_faceGlyphs, glyph).advance;
        } else if (glyph < m_faceGlyphs || m_faceGlyphs == 0) {
            const QList<QPointF> advances = unitFace.advancesForGlyphIndexes(QList<quint32>{glyph},
                                                                            QRawFont::UseDesignMetrics);
            advance = advances.isEmpty() ? 0 : quint16(std::clamp(std::lround(advances.front().x()), 0L, 65535L));
        }
        widest = std::max(widest, advance);
        put16(hmtx, advance);
        // The left side bearing is the outline's own left edge, in line with the flag for it in a
        // head built below.
        put16(hmtx, quint16(qint16(outline.xMin)));
    }
    put32(loca, quint32(glyf.size()));
    const auto glyphs = quint32(m_glyphs.size());
    // The bounds are still crossed when no glyph had an outline; the font then gets an empty box.
    if (xMin > xMax)
        xMin = yMin = xMax = yMax = 0;

    QByteArray head = m_head;
    // Built in full only for a face without a usable head; one taken from the face keeps its
    // values apart from the two fields set after this block.
    if (head.isEmpty()) {
        put32(head, 0x00010000);
        put32(head, 0x00010000); // font revision
        put32(head, 0);          // checksum adjustment
        put32(head, 0x5F0F3CF5);
        put16(head, 0x0003); // baseline at y = 0, left side bearing at x = 0
        put16(head, quint32(m_unitsPerEm));
        head.append(16, '\0'); // created, modified
        put16(head, quint16(qint16(xMin)));
        put16(head, quint16(qint16(yMin)));
        put16(head, quint16(qint16(xMax)));
        put16(head, quint16(qint16(yMax)));
        put16(head, 0); // style
        put16(head, 8); // smallest readable size
        put16(head, 2); // direction hint
        put16(head, 1);
        put16(head, 0);
    }
    set16(head, 50, 1); // long offsets
    set16(head, 52, 0); // glyf format

    QByteArray hhea = m_hhea;
    if (hhea.isEmpty()) {
        // Turns pixels at the face's size into font units: 1000 units at size 20 make 50 a pixel.
        const double scale = m_unitsPerEm / m_face.pixelSize();
        put32(hhea, 0x00010000);
        put16(hhea, quint16(qint16(std::lround(m_face.ascent() * scale))));
        put16(hhea, quint16(qint16(std::lround(-m_face.descent() * scale))));
        put16(hhea, quint16(qint16(std::lround(m_face.leading() * scale))));
        put16(hhea, widest);
        put16(hhea, quint16(qint16(xMin)));
        put16(hhea, 0);                     // min right side bearing
        put16(hhea, quint16(qint16(xMax))); // x max extent
        put16(hhea, 1);                     // caret upright
        hhea.append(14, '\0');
        // Holds the place of the metric count at offset 34, which is filled in below for a copied
        // table as well.
        put16(hhea, 0);
    }
    set16(hhea, 34, glyphs);

    QByteArray maxp;
    put32(maxp, 0x00010000);
    put16(maxp, glyphs);
    // The largest single glyph sets these limits; composites have none, as each converted glyph is
    // a simple one.
    put16(maxp, quint32(maxPoints));
    put16(maxp, quint32(maxContours));
    put16(maxp, 0); // composite points
    put16(maxp, 0); // composite contours
    put16(maxp, 2); // zones
    maxp.append(18, '\0');

    std::vector<Table> tables{{"head", head}, {"hhea", hhea}, {"maxp", maxp},      {"loca", loca},
                              {"glyf", glyf}, {"hmtx", hmtx}, {"cmap", emptyCmap()},
                              {"post", postTable(m_post, m_face, m_unitsPerEm)}};
    // Copied as they are: neither table refers to glyphs by id in the fields used here.
    if (!m_os2.isEmpty())
        tables.push_back({"OS/2", m_os2});
    if (!m_name.isEmpty())
        tables.push_back({"name", m_name});
    return assemble(std::move(tables));
}

} // namespace numerelle::report
