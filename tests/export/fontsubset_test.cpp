/*
 * Checks the fonts that FontSubset builds from a face: the ids it hands out, the font file it
 * writes and the values it reports. The main test adds the glyphs of a sample text, takes the
 * program apart with CheckedTables, then loads the same bytes as a QRawFont and compares outlines
 * and advances with the original face. TrueType outlines must match element by element, others by
 * bounding box, drawn difference and direction of turn. Other tests cover the limit on ids, an
 * invalid face and the descriptor values. A face that is not installed skips its test.
 */
#include "../common/worksheet_fixture.h"

#include "export/fontsubset.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

using namespace numerelle::report;

namespace {

// Big-endian, as font files are. The casts keep bytes from 0x80 up from being sign-extended where
// char is signed: 0x12 0xF0 must give 0x12F0.
quint32 Read16(const QByteArray &data, qsizetype at)
{
    return (quint32(uchar(data.at(at))) << 8) | uchar(data.at(at + 1));
}

quint32 Read32(const QByteArray &data, qsizetype at)
{
    return (Read16(data, at) << 16) | Read16(data, at + 2);
}

// Font checksum: the big-endian longs added modulo 2^32, the wrap being part of the definition. A
// length that is no multiple of 4 counts as if zeros followed, so 5 bytes make two longs. The
// padding goes to a copy.
quint32 SumOfLongs(const QByteArray &data)
{
    QByteArray padded = data;
    while (padded.size() % 4)
        padded.append('\0');
    quint32 sum = 0;
    for (qsizetype at = 0; at < padded.size(); at += 4)
        sum += Read32(padded, at);
    return sum;
}

// The tables of a font file by tag, after checking the directory the way a
// strict reader does: sorted, aligned, inside the file, sums right.
std::map<QByteArray, QByteArray> CheckedTables(const QByteArray &file)
{
    std::map<QByteArray, QByteArray> tables;
    EXPECT_GE(file.size(), 12);
    // The expectation above does not end the function, so this return keeps the reads below inside
    // a truncated file.
    if (file.size() < 12)
        return tables;
    EXPECT_EQ(Read32(file, 0), 0x00010000u);
    const quint32 count = Read16(file, 4);
    QByteArray previous;
    for (quint32 i = 0; i < count; ++i) {
        // The 12-byte header is followed by entries of 16 bytes: tag, checksum, offset and length,
        // 4 bytes each. Entry 2 starts at 44.
        const qsizetype entry = 12 + 16 * qsizetype(i);
        const QByteArray tag = file.mid(entry, 4);
        const quint32 sum = Read32(file, entry + 4), offset = Read32(file, entry + 8), length = Read32(file, entry + 12);
        // The strict comparison also catches a tag that occurs twice. The empty start value sorts
        // before the first tag.
        EXPECT_LT(previous, tag) << "directory not sorted at " << tag.constData();
        EXPECT_EQ(offset % 4, 0u) << tag.constData();
        // Widened before adding, so that a huge offset and length cannot wrap around in 32 bits
        // and seem to fit.
        EXPECT_LE(qsizetype(offset) + length, file.size()) << tag.constData();
        QByteArray data = file.mid(offset, length);
        if (tag == "head") {
            // The adjustment stored in head is this constant minus the sum of the file with the
            // field at zero. Summing the finished file, field included, therefore gives the
            // constant.
            EXPECT_EQ(SumOfLongs(file), 0xB1B0AFBAu) << "head's checksum adjustment";
            // The directory's checksum of head is taken with the adjustment at zero, so the field
            // is blanked in this copy. The map gets the table as it stands in the file.
            data.replace(8, 4, QByteArray(4, '\0'));
        }
        EXPECT_EQ(SumOfLongs(data), sum) << "checksum of " << tag.constData();
        tables[tag] = file.mid(offset, length);
        previous = tag;
    }
    return tables;
}

// Differences of two outlines drawn at half a pixel per unit: the area that
// only one of them covers, and the length of the first one's edge, in units.
struct Mismatch
{
    double area = 0;
    double edge = 0;
};

Mismatch CompareOutlines(const QPainterPath &expected, const QPainterPath &actual)
{
    constexpr double kScale = 0.5;
    // Both outlines share this box, so equal points fall on equal pixels. The margin of 4 units is
    // 2 pixels and keeps antialiased edges from being cut off.
    const QRectF box = expected.boundingRect().united(actual.boundingRect()).adjusted(-4, -4, 4, 4);
    const QSize size((box.size() * kScale).toSize() + QSize(1, 1));
    const auto draw = [&](const QPainterPath &path) {
        QImage image(size, QImage::Format_Grayscale8);
        image.fill(0);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // Painter transformations apply to a point in reverse order: it is first moved by the
        // box's corner in units, then scaled. The other way round the shift would be taken in
        // pixels.
        painter.scale(kScale, kScale);
        painter.translate(-box.topLeft());
        painter.fillPath(path, Qt::white);
        return image;
    };
    const QImage a = draw(expected), b = draw(actual);
    Mismatch mismatch;
    for (int y = 0; y < size.height(); ++y) {
        const uchar *lineA = a.constScanLine(y), *lineB = b.constScanLine(y);
        for (int x = 0; x < size.width(); ++x) {
            mismatch.area += std::abs(lineA[x] - lineB[x]) / 255.0;
            // Partly covered pixels of the expected drawing mark its edge, so their number stands
            // in for the edge's length.
            mismatch.edge += lineA[x] > 0 && lineA[x] < 255;
        }
    }
    // A pixel is 2 by 2 units here: 10 differing pixels make an area of 40 square units, 10 edge
    // pixels a length of 20 units.
    mismatch.area /= kScale * kScale;
    mismatch.edge /= kScale;
    return mismatch;
}

// Twice the area inside the contours, by the turns of its edges (y downwards).
double SignedArea(const QPainterPath &path)
{
    // Shoelace formula. The square (0,0), (1,0), (1,1), (0,1), clockwise on screen, gives 0 + 1 +
    // 1 + 0 = 2, the reverse order -2. Holes turn the other way and so subtract, and the modulo
    // closes each contour.
    double area = 0;
    for (const QPolygonF &contour : path.toSubpathPolygons()) {
        for (qsizetype i = 0; i < contour.size(); ++i) {
            const QPointF a = contour[i], b = contour[(i + 1) % contour.size()];
            area += a.x() * b.y() - b.x() * a.y();
        }
    }
    return area;
}

QRawFont InstalledFace(const QString &family, bool italic = false, QFont::Weight weight = QFont::Normal)
{
    numerelle::testcommon::EnsureGuiApplication();
    QFont font(family);
    font.setPixelSize(40);
    font.setItalic(italic);
    font.setWeight(weight);
    const QRawFont face = QRawFont::fromFont(font);
    return face.isValid() && face.familyName() == family && face.weight() == weight ? face : QRawFont();
}

struct FaceCase
{
    const char *name;
    const char *family;
    const char *file; // read from this file instead of chosen by family
    QFont::Weight weight;
    const char *text;
    // Must agree with the presence of a glyf table in the face. It also selects the exact or the
    // approximate comparison of outlines.
    bool truetypeOutlines;
    bool composites; // of the glyphs drawn
};

QRawFont FaceOf(const FaceCase &c)
{
    if (!c.file)
        return InstalledFace(QString::fromLatin1(c.family), false, c.weight);
    numerelle::testcommon::EnsureGuiApplication();
    QRawFont face(QString::fromLatin1(c.file), 40);
    return face.isValid() && face.familyName() == QLatin1String(c.family) ? face : QRawFont();
}

// Found by GoogleTest through the argument's namespace. Without it a failing case would be shown
// as the raw bytes of the struct.
void PrintTo(const FaceCase &face, std::ostream *os)
{
    *os << face.name;
}

class FontSubsetOfFace : public ::testing::TestWithParam<FaceCase>
{
};

TEST_P(FontSubsetOfFace, ProgramDrawsEachIdAsTheFaceDrawsItsGlyph)
{
    const FaceCase &c = GetParam();
    QRawFont face = FaceOf(c);
    if (!face.isValid())
        GTEST_SKIP() << c.name << " is not installed";
    ASSERT_EQ(!face.fontTable("glyf").isEmpty(), c.truetypeOutlines);

    const QList<quint32> glyphs = face.glyphIndexesForString(QString::fromUtf8(c.text));
    FontSubset subset(face);
    ASSERT_TRUE(subset.isValid());
    // Glyph 0, the one for missing characters, has id 0, so the glyphs of the text are numbered
    // from 1.
    EXPECT_EQ(subset.add(0), 0);
    std::map<quint32, quint16> firstUse;
    for (quint32 glyph : glyphs) {
        ASSERT_NE(glyph, 0u) << "the face lacks a character of the text";
        // The size is read before the insertion, and emplace leaves a known glyph alone. The text
        // Å0é1Å thus expects the ids 1, 2, 3, 4, 1.
        firstUse.emplace(glyph, quint16(firstUse.size() + 1));
        EXPECT_EQ(subset.add(glyph), firstUse.at(glyph)) << "glyph " << glyph;
    }
    EXPECT_EQ(subset.glyphCount(), int(firstUse.size()) + 1);

    const QByteArray program = subset.program();
    std::map<QByteArray, QByteArray> tables = CheckedTables(program);
    for (const char *tag : {"head", "hhea", "maxp", "loca", "glyf", "hmtx", "post"})
        EXPECT_EQ(tables.count(tag), 1u) << tag;
    const quint32 programGlyphs = Read16(tables["maxp"], 4);
    // As many advances as glyphs: no glyph of the program relies on sharing the last one.
    EXPECT_EQ(Read16(tables["hhea"], 34), programGlyphs);
    EXPECT_EQ(Read16(tables["head"], 50), 1u) << "long offsets";
    // One offset more than there are glyphs, 4 bytes each, since a glyph's data ends where the
    // next one's begins.
    EXPECT_EQ(tables["loca"].size(), 4 * qsizetype(programGlyphs + 1));
    // Version 3 of the post table carries no glyph names.
    EXPECT_EQ(Read32(tables["post"], 0), 0x00030000u);
    if (c.composites) {
        // A composite glyph refers to its parts by glyph number, so the parts must be in the
        // program too, even when the text never uses them. Placed last, they leave the ids already
        // handed out unchanged.
        EXPECT_GT(programGlyphs, quint32(subset.glyphCount())) << "components come after the handed-out ids";
    } else {
        EXPECT_EQ(programGlyphs, quint32(subset.glyphCount()));
    }

    const int unitsPerEm = int(face.unitsPerEm());
    // At as many pixels as the em has units, one pixel is one font unit. The tolerances below are
    // therefore in font units for both faces.
    face.setPixelSize(unitsPerEm);
    const QRawFont embedded = QRawFont(program, unitsPerEm);
    ASSERT_TRUE(embedded.isValid());
    // Added only now because the sizes above count the text's glyphs alone. Glyph 0 is compared
    // like the others.
    firstUse.emplace(0, 0);
    for (const auto &[glyph, id] : firstUse) {
        SCOPED_TRACE(testing::Message() << "glyph " << glyph << ", id " << id);
        const QPainterPath expected = face.pathForGlyph(glyph), actual = embedded.pathForGlyph(id);
        if (c.truetypeOutlines) {
            // Must stop the test on a mismatch, because the loop indexes both paths by the
            // expected count.
            ASSERT_EQ(actual.elementCount(), expected.elementCount());
            for (int i = 0; i < expected.elementCount(); ++i) {
                EXPECT_EQ(actual.elementAt(i).type, expected.elementAt(i).type);
                EXPECT_NEAR(actual.elementAt(i).x, expected.elementAt(i).x, 1e-3);
                EXPECT_NEAR(actual.elementAt(i).y, expected.elementAt(i).y, 1e-3);
            }
        } else {
            const QRectF a = expected.boundingRect(), b = actual.boundingRect();
            // CFF and Type 1 outlines are cubic and TrueType ones quadratic, so the elements
            // differ in number and only the shapes can be compared.
            EXPECT_NEAR(b.left(), a.left(), 1.0);
            EXPECT_NEAR(b.top(), a.top(), 1.0);
            EXPECT_NEAR(b.right(), a.right(), 1.0);
            EXPECT_NEAR(b.bottom(), a.bottom(), 1.0);
            // Half a unit off along the whole edge at most.
            const Mismatch mismatch = CompareOutlines(expected, actual);
            // An edge of 400 units allows a difference of 201 square units. The 1 leaves some
            // slack for glyphs with hardly any edge.
            EXPECT_LE(mismatch.area, 0.5 * mismatch.edge + 1) << "edge " << mismatch.edge;
        }
        // TrueType fills to the right of a contour (PostScript to the left): readers
        // that go by the turn see the inside where it is. Copied glyphs keep theirs.
        if (!c.truetypeOutlines && !expected.isEmpty()) {
            EXPECT_GT(SignedArea(actual), 0);
        }
        // Design metrics leave out hinting, which could round the advances.
        const QList<QPointF> advance = face.advancesForGlyphIndexes({glyph}, QRawFont::UseDesignMetrics);
        const QList<QPointF> embeddedAdvance = embedded.advancesForGlyphIndexes({id}, QRawFont::UseDesignMetrics);
        ASSERT_EQ(embeddedAdvance.size(), 1);
        EXPECT_NEAR(embeddedAdvance.front().x(), advance.front().x(), 1e-3);
    }
}

// The first text and the Chinese ones repeat characters (Å and é, 数 and 学), so that glyphs added
// again must return their earlier ids. The blanks bring in glyphs with an advance but no outline.
// The case name becomes part of the test name and may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Faces, FontSubsetOfFace,
    ::testing::Values(
        FaceCase{"LiberationSans", "Liberation Sans", nullptr, QFont::Normal, "Å0é1Å23+=é456789-×÷ ab", true, true},
        // Offsets in the short form.
        FaceCase{"DejaVuSansExtraLight", "DejaVu Sans", nullptr, QFont::ExtraLight, "0123456789+-=é", true, true},
        // Four advances for all glyphs: the rest share the last one.
        FaceCase{"DejaVuSansMono", "DejaVu Sans Mono", nullptr, QFont::Normal, "0123456789+-=×÷", true, false},
        FaceCase{"WenQuanYiZenHei", "WenQuanYi Zen Hei", nullptr, QFont::Normal, "数学口算练习0123数456789姓名日期+=学",
                 true, false},
        FaceCase{"NotoSansCJKSC", "Noto Sans CJK SC", nullptr, QFont::Normal, "数学口算练习0123数456789姓名日期+=学 é",
                 false, false},
        // No tables at all: a Type 1 font.
        FaceCase{"NimbusSansType1", "Nimbus Sans", "/usr/share/fonts/type1/urw-base35/NimbusSans-Regular.t1",
                 QFont::Normal, "0123456789+-=×÷ é&@", false, false}),
    [](const ::testing::TestParamInfo<FaceCase> &instance) { return std::string(instance.param.name); });

TEST(FontSubset, HandsOutAtMostATrueTypeFontsGlyphs)
{
    const QRawFont face = InstalledFace(QStringLiteral("Liberation Sans"));
    if (!face.isValid())
        GTEST_SKIP() << "Liberation Sans is not installed";
    FontSubset subset(face);
    // Added in ascending order from 1, each glyph gets an id equal to itself. With glyph 0 this
    // makes 65535 glyphs, the ids 0 to 65534.
    for (quint32 glyph = 1; glyph < 65535; ++glyph)
        ASSERT_EQ(subset.add(glyph), glyph);
    EXPECT_EQ(subset.glyphCount(), 65535);
    // 65535 would still fit 16 bits as a glyph number, but no id is left for it. 70000 does not
    // fit at all, and that error is reported even though the subset is full too.
    EXPECT_THROW(subset.add(65535), std::length_error);
    EXPECT_THROW(subset.add(70000), std::out_of_range);
    // A full subset still answers for glyphs it knows, and the two refused calls have not changed
    // the count.
    EXPECT_EQ(subset.add(7), 7);
    EXPECT_EQ(subset.glyphCount(), 65535);

    // The ids past the face's own glyphs draw nothing, as the face does not.
    const QRawFont embedded = QRawFont(subset.program(), 20);
    ASSERT_TRUE(embedded.isValid());
    EXPECT_TRUE(embedded.pathForGlyph(65534).isEmpty());
    EXPECT_EQ(embedded.advancesForGlyphIndexes({65534}).front().x(), 0);
    EXPECT_FALSE(embedded.pathForGlyph(7).isEmpty());
}

TEST(FontSubset, FaceWithoutGlyphsGivesNoProgram)
{
    // Ids are handed out even without a usable face, so callers can go on numbering. An empty
    // program tells them that there is nothing to embed.
    FontSubset subset{QRawFont()};
    EXPECT_FALSE(subset.isValid());
    EXPECT_EQ(subset.add(3), 1);
    EXPECT_TRUE(subset.program().isEmpty());
    EXPECT_FALSE(subset.postScriptName().isEmpty());
}

struct DescriptorCase
{
    const char *name;
    const char *family;
    bool italic;
    // Null where the exact name is left open. The test then checks only that it is not empty and
    // which characters it holds.
    const char *postScriptName;
    bool serif;
    bool fixedPitch;
};

class FontSubsetDescriptor : public ::testing::TestWithParam<DescriptorCase>
{
};

TEST_P(FontSubsetDescriptor, ValuesAreTheFacesInThousandthsOfAnEm)
{
    const DescriptorCase &c = GetParam();
    QRawFont face = InstalledFace(QString::fromLatin1(c.family), c.italic);
    if (!face.isValid())
        GTEST_SKIP() << c.family << " is not installed";
    const FontSubset subset(face);
    const QByteArray name = subset.postScriptName();
    if (c.postScriptName) {
        EXPECT_EQ(name, c.postScriptName);
    }
    EXPECT_FALSE(name.isEmpty());
    for (char ch : name)
        EXPECT_TRUE(QByteArrayView("-_.").contains(ch) || (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z')
                    || (ch >= 'a' && ch <= 'z'))
            << name.constData();
    EXPECT_EQ(subset.serif(), c.serif);
    EXPECT_EQ(subset.fixedPitch(), c.fixedPitch);
    // Follows the PostScript convention, in which a slant to the right is a negative angle.
    if (c.italic)
        EXPECT_LT(subset.italicAngle(), -5);
    else
        EXPECT_EQ(subset.italicAngle(), 0);

    // At 1000 pixels per em a pixel is a thousandth of an em, hence the factor 1. The subset was
    // made from the face at 40 pixels, so its values must not depend on the pixel size.
    face.setPixelSize(1000);
    const double toThousandths = 1;
    EXPECT_NEAR(subset.ascent(), face.ascent() * toThousandths, 1);
    // QRawFont counts the descent as a positive distance below the baseline, the subset as a
    // negative height: 212 here is -212 there.
    EXPECT_NEAR(subset.descent(), -face.descent() * toThousandths, 1);
    const QPainterPath capital = face.pathForGlyph(face.glyphIndexesForString(QStringLiteral("H")).front());
    // Fonts may declare a rounded value.
    EXPECT_NEAR(subset.capHeight(), -capital.boundingRect().top() * toThousandths, 20);
    // The box has y going up while glyph paths have it going down, so its top() holds the lowest
    // edge. Ink from -700 to 200 needs a top() of at most -199.5 and a bottom() of at least 699.5.
    const QRectF box = subset.boundingBox();
    // A character the face lacks comes back as glyph 0, whose ink has to lie inside the box as
    // well.
    for (quint32 glyph : face.glyphIndexesForString(QStringLiteral("AgjWÅ数0|"))) {
        const QRectF ink = face.pathForGlyph(glyph).boundingRect();
        EXPECT_LE(box.left(), ink.left() * toThousandths + 0.5) << glyph;
        EXPECT_LE(box.top(), -ink.bottom() * toThousandths + 0.5) << glyph;
        EXPECT_GE(box.right(), ink.right() * toThousandths - 0.5) << glyph;
        EXPECT_GE(box.bottom(), -ink.top() * toThousandths - 0.5) << glyph;
    }
}

INSTANTIATE_TEST_SUITE_P(Faces, FontSubsetDescriptor,
                         ::testing::Values(
                             DescriptorCase{"LiberationSans", "Liberation Sans", false, "LiberationSans", false, false},
                             DescriptorCase{"LiberationSansItalic", "Liberation Sans", true, "LiberationSans-Italic",
                                            false, false},
                             DescriptorCase{"LiberationSerif", "Liberation Serif", false, "LiberationSerif", true, false},
                             DescriptorCase{"LiberationMono", "Liberation Mono", false, "LiberationMono", false, true},
                             DescriptorCase{"WenQuanYiZenHei", "WenQuanYi Zen Hei", false, nullptr, false, false},
                             DescriptorCase{"NotoSansCJKSC", "Noto Sans CJK SC", false, nullptr, false, false}),
                         [](const ::testing::TestParamInfo<DescriptorCase> &instance) {
                             return std::string(instance.param.name);
                         });

} // namespace
