#pragma once

#include <QByteArray>
#include <QRawFont>
#include <QRectF>

#include <cstdint>
#include <vector>

namespace numerelle::report {

// The glyphs a document uses from one face, renumbered in the order of first
// use, and written as a TrueType font program for embedding (a PDF's FontFile2
// of a CIDFontType2 font whose CIDs are these new ids, CIDToGIDMap /Identity).
class FontSubset
{
public:
    // The face at any pixel size.
    explicit FontSubset(const QRawFont &face);

    // False if the face gives neither tables nor outlines.
    bool isValid() const { return m_valid; }

    // The subset's id for a glyph index of the face, given on first use: 1,
    // 2, ...; 0 is .notdef (and glyph index 0 maps to 0). An index the face
    // does not have gets an empty glyph of no advance, as Qt draws it.
    // Throws std::length_error past 65,535 glyphs (a TrueType font's limit)
    // and std::out_of_range for an index above 65,535.
    quint16 add(quint32 glyphIndex)
    {
        // Called for every glyph drawn: one load for a glyph seen before.
        if (glyphIndex < m_ids.size()) {
            const quint16 id = m_ids[glyphIndex];
            if (id != 0 || glyphIndex == 0)
                return id;
        }
        return addNew(glyphIndex);
    }

    // Ids handed out, .notdef included.
    int glyphCount() const { return int(m_glyphs.size()); }

    // Design values for the PDF font descriptor, in 1/1000 em. The box has y
    // upwards: left() and top() are the lower left corner, right() and
    // bottom() the upper right one.
    QRectF boundingBox() const;
    double ascent() const;
    double descent() const; // below the baseline: negative
    double capHeight() const;
    double italicAngle() const;
    bool fixedPitch() const;
    bool serif() const;

    // Name id 6 if present, else the family with blanks removed; only the
    // characters A-Z a-z 0-9 - _ . and never empty.
    QByteArray postScriptName() const;

    // The TrueType font file of the glyphs handed out so far; empty for a face
    // that is not valid. Composite glyphs bring their components, which get
    // ids after the handed-out ones (this font's own, not seen by add()).
    // Throws std::length_error when those take the font past 65,535 glyphs.
    QByteArray program() const;

private:
    quint16 addNew(quint32 glyphIndex);
    double toThousandths(double fontUnits) const { return fontUnits * 1000.0 / m_unitsPerEm; }
    QByteArray truetypeProgram(const QByteArray &glyf) const;
    QByteArray outlineProgram() const;

    QRawFont m_face;
    QByteArray m_head;
    QByteArray m_hhea;
    QByteArray m_maxp;
    QByteArray m_hmtx;
    QByteArray m_loca;
    QByteArray m_os2;
    QByteArray m_post;
    QByteArray m_name;
    int m_unitsPerEm = 1000;
    quint32 m_faceGlyphs = 0; // 0 when the face does not say
    bool m_valid = false;

    std::vector<quint16> m_ids;    // by glyph index of the face; 0: none yet
    std::vector<quint32> m_glyphs; // by id: glyph index of the face
};

} // namespace numerelle::report
