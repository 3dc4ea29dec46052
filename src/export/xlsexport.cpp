#include "export/xlsexport.h"

#include "core/error.h"
#include "export/compoundfile.h"
#include "export/exportlayout.h"
#include "render/fontsetup.h"
#include "worksheet/textmeasure.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <memory>

#include <QHash>
#include <climits>
#include <cstring>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace numerelle::report {

namespace {

constexpr int kMaxRecordData = 8224;
constexpr double kTwipsPerUnit = 15;
constexpr double kMmPerInch = 25.4;
// Column widths count in 1/256 of the "0" of the workbook's first font,
// Arial 10 pt. Excel takes that digit as 7 pixels (report units), other
// readers as its true 7.4; counting 7.5 keeps the columns within the page in
// all of them, a little narrower than on the page in Excel.
constexpr double kDigitWidth = 7.5;
constexpr int kFirstCellXf = 16;
constexpr quint16 kAutomaticColor = 0x7FFF;
constexpr int kMaxStringLength = 32767;

// Record ids.
enum : quint16 {
    rBOF = 0x0809, rEOF = 0x000A, rINTERFACEHDR = 0x00E1, rMMS = 0x00C1, rINTERFACEEND = 0x00E2,
    rWRITEACCESS = 0x005C, rCODEPAGE = 0x0042, rDSF = 0x0161, rTABID = 0x013D, rFNGROUPCOUNT = 0x009C,
    rWINDOWPROTECT = 0x0019, rPROTECT = 0x0012, rPASSWORD = 0x0013, rPROT4REV = 0x01AF,
    rPROT4REVPASS = 0x01BC, rWINDOW1 = 0x003D, rBACKUP = 0x0040, rHIDEOBJ = 0x008D, rDATEMODE = 0x0022,
    rPRECISION = 0x000E, rREFRESHALL = 0x01B7, rBOOKBOOL = 0x00DA, rFONT = 0x0031, rXF = 0x00E0,
    rSTYLE = 0x0293, rUSESELFS = 0x0160, rBOUNDSHEET = 0x0085, rSST = 0x00FC, rCONTINUE = 0x003C,
    rEXTSST = 0x00FF, rCALCMODE = 0x000D, rCALCCOUNT = 0x000C, rREFMODE = 0x000F, rITERATION = 0x0011,
    rDELTA = 0x0010, rSAVERECALC = 0x005F, rPRINTHEADERS = 0x002A, rPRINTGRIDLINES = 0x002B,
    rGRIDSET = 0x0082, rGUTS = 0x0080, rDEFAULTROWHEIGHT = 0x0225, rWSBOOL = 0x0081,
    rHPAGEBREAKS = 0x001B, rHEADER = 0x0014, rFOOTER = 0x0015, rHCENTER = 0x0083, rVCENTER = 0x0084,
    rLEFTMARGIN = 0x0026, rRIGHTMARGIN = 0x0027, rTOPMARGIN = 0x0028, rBOTTOMMARGIN = 0x0029,
    rSETUP = 0x00A1, rDEFCOLWIDTH = 0x0055, rCOLINFO = 0x007D, rDIMENSIONS = 0x0200, rROW = 0x0208,
    rLABELSST = 0x00FD, rBLANK = 0x0201, rWINDOW2 = 0x023E,
};

class Bytes
{
public:
    Bytes &u8(quint8 v) { m_data.append(char(v)); return *this; }
    Bytes &u16(quint16 v) { char b[2]; qToLittleEndian(v, b); m_data.append(b, 2); return *this; }
    Bytes &u32(quint32 v) { char b[4]; qToLittleEndian(v, b); m_data.append(b, 4); return *this; }
    Bytes &f64(double v)
    {
        quint64 bits;
        std::memcpy(&bits, &v, 8);
        char b[8];
        qToLittleEndian(bits, b);
        m_data.append(b, 8);
        return *this;
    }
    Bytes &utf16(const QString &s)
    {
        for (QChar ch : s)
            u16(ch.unicode());
        return *this;
    }
    // ShortXLUnicodeString, always as UTF-16; its length is one byte.
    Bytes &shortString(const QString &s)
    {
        if (s.size() > 255)
            throw UserError(QCoreApplication::translate("XlsExport", "名称“%1…”有 %2 个字符，XLS 文件中最多 255 个")
                                .arg(s.left(40)).arg(s.size()));
        return u8(quint8(s.size())).u8(1).utf16(s);
    }
    Bytes &zeros(int n) { m_data.append(n, '\0'); return *this; }
    const QByteArray &data() const { return m_data; }
    qsizetype size() const { return m_data.size(); }

private:
    QByteArray m_data;
};

class Stream
{
public:
    void record(quint16 id, const QByteArray &data = QByteArray())
    {
        // The length field has 16 bits and readers stop at 8224 bytes: a
        // longer record would be a corrupt file, not a big one.
        if (data.size() > kMaxRecordData)
            throw UserError(QCoreApplication::translate("XlsExport", "XLS 记录 0x%1 有 %2 字节，超出了格式的上限 %3 字节")
                                .arg(id, 4, 16, QLatin1Char('0'))
                                .arg(data.size())
                                .arg(kMaxRecordData));
        Bytes head;
        head.u16(id).u16(quint16(data.size()));
        m_data += head.data();
        m_data += data;
    }
    void record(quint16 id, const Bytes &data) { record(id, data.data()); }
    qsizetype size() const { return m_data.size(); }
    QByteArray &data() { return m_data; }

private:
    QByteArray m_data;
};

struct Border
{
    int style = 0;  // 0 none, 1 thin, 2 medium, 5 thick
    int color = 0;  // palette index
    bool operator<(const Border &o) const { return std::tie(style, color) < std::tie(o.style, o.color); }
};

struct CellStyle
{
    int font = 0;
    int hAlign = 1;   // 1 left, 2 centre, 3 right
    int vAlign = 0;   // 0 top, 1 centre, 2 bottom
    Border top, bottom;
    bool operator<(const CellStyle &o) const
    {
        return std::tie(font, hAlign, vAlign, top, bottom) < std::tie(o.font, o.hAlign, o.vAlign, o.top, o.bottom);
    }
};

struct Cell
{
    QString text;
    bool hasText = false;
    CellStyle style;
};

struct SheetRow
{
    int height = 255;  // twips
    std::map<int, Cell> cells;
};

struct FontKey
{
    QString family;
    int height = 200;  // twips
    bool bold = false;
    bool italic = false;
    quint16 color = kAutomaticColor;
    bool operator<(const FontKey &o) const
    {
        return std::tie(family, height, bold, italic, color) < std::tie(o.family, o.height, o.bold, o.italic, o.color);
    }
};

// The first colours of the default palette, which every reader knows.
int paletteIndex(const QColor &color)
{
    static constexpr QRgb palette[] = {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00,
                                       0xFF00FF, 0x00FFFF, 0x800000, 0x008000, 0x000080, 0x808000,
                                       0x800080, 0x008080, 0xC0C0C0, 0x808080};
    int best = 0;
    int bestDistance = INT_MAX;
    for (int i = 0; i < int(std::size(palette)); ++i) {
        const int dr = qRed(palette[i]) - color.red(), dg = qGreen(palette[i]) - color.green(),
                  db = qBlue(palette[i]) - color.blue();
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return 8 + best;
}

Border borderFor(const LineItem &rule)
{
    Border border;
    border.style = rule.width <= 1.5 ? 1 : rule.width <= 2.5 ? 2 : 5;
    border.color = paletteIndex(rule.color);
    return border;
}

int paperCode(double widthMm, double heightMm)
{
    struct Paper { int code; double w, h; };
    static constexpr Paper papers[] = {{9, 210, 297}, {8, 297, 420}, {11, 148, 210}, {1, 215.9, 279.4},
                                       {5, 215.9, 355.6}, {13, 182, 257}};
    const double w = std::min(widthMm, heightMm), h = std::max(widthMm, heightMm);
    for (const Paper &p : papers)
        if (std::abs(p.w - w) < 1 && std::abs(p.h - h) < 1)
            return p.code;
    return 9;
}

bool haveFonts()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
}

// The face a text was drawn with in our PDF, which the readers are to use too.
QString drawnFamily(const QString &family)
{
    const QString name = family.isEmpty() ? QStringLiteral("Arial") : family;
    return haveFonts() ? ResolvedFamily(name) : name;
}

// Widths of texts at the size the sheet writes (whole half points), in the
// face drawn; 0 where no fonts can be measured.
class WrittenWidths
{
public:
    double width(const TextItem &text, const QString &s)
    {
        if (!haveFonts())
            return 0;
        const int pixels = std::max(1, int(std::lround(text.font.pixelSize)));
        auto &cache = m_caches[{text.font.family, pixels}];
        if (!cache) {
            FontSpec font = text.font;
            font.pixelSize = pixels;
            cache = std::make_unique<TextWidthCache>(font);
        }
        return cache->width(s) * std::max<double>(pixels, fontHalfPoints(text.font) / 1.5) / pixels;
    }

private:
    std::map<std::pair<QString, int>, std::unique_ptr<TextWidthCache>> m_caches;
};

class SheetBuilder
{
public:
    void addPage(const PreparedPage &page)
    {
        const ExportPage layout = analyseExportPage(page);
        if (layout.columns > kXlsMaxColumns)
            throw UserError(QCoreApplication::translate("XlsExport", "XLS 工作表最多 %1 列，这份练习有 %2 列")
                                .arg(kXlsMaxColumns)
                                .arg(layout.columns));
        m_columns = std::max(m_columns, layout.columns);
        m_columnWidth = std::max(m_columnWidth, layout.columnWidth);
        m_left = page.printableArea.left();
        m_grid = layout.columnWidth;
        m_gridColumns = layout.columns;
        m_pageTop = page.printableArea.top();
        if (!m_rows.empty())
            m_breaks.push_back(int(m_rows.size()));

        addBand(layout.header);
        m_cellRoom = layout.columnWidth;
        for (const ExportCellRow &row : layout.rows) {
            const int index = addRow(row.top, row.bottom);
            for (int c = 0; c < layout.columns; ++c) {
                for (const TextItem *text : row.cells[size_t(c)])
                    putText(index, c, *text, row.top, row.bottom);
                if (const LineItem *rule = row.rules[size_t(c)])
                    putBorder(index, c, *rule, row.top, row.bottom);
            }
        }
        addBand(layout.footer);
    }

    std::vector<SheetRow> &rows() { return m_rows; }
    const std::vector<int> &breaks() const { return m_breaks; }
    int columns() const { return m_columns; }
    double columnWidth() const { return m_columnWidth; }
    const std::vector<FontKey> &fonts() const { return m_fonts; }
    // The widest text of the master data with its insets, report units.
    double widestCell() const { return m_widestCell; }

private:
    struct Span { double top, bottom; };

    // One sheet row per line of text, each reaching down to the next line.
    void addBand(const ExportSection &band)
    {
        std::vector<Span> spans;
        for (size_t i = 0; i < band.lines.size(); ++i) {
            const double top = i == 0 ? band.top : band.lines[i].top;
            const double bottom = i + 1 < band.lines.size() ? band.lines[i + 1].top : band.bottom;
            spans.push_back({top, std::max(bottom, top)});
        }
        if (spans.empty() && (!band.rules.empty() || band.bottom - band.top >= 1))
            spans.push_back({band.top, band.bottom});
        if (spans.empty())
            return;

        const int first = int(m_rows.size());
        for (const Span &span : spans)
            addRow(span.top, span.bottom);
        for (size_t i = 0; i < band.lines.size(); ++i) {
            if (m_gridColumns == 1) {
                putAlone(first + int(i), band.lines[i], spans[i]);
                continue;
            }
            int lastColumn = -1;
            for (const TextItem *text : band.lines[i].texts) {
                int column = columnFor(*text);
                if (column <= lastColumn)
                    column = lastColumn + 1;
                if (column >= m_gridColumns) {
                    // No column left on this line: the text joins its left neighbour.
                    Cell &cell = m_rows[size_t(first + int(i))].cells[std::max(lastColumn, 0)];
                    cell.text += (cell.text.isEmpty() ? QString() : QStringLiteral("  ")) + text->text;
                    cell.hasText = true;
                    continue;
                }
                putText(first + int(i), column, *text, spans[i].top, spans[i].bottom);
                lastColumn = column;
            }
        }
        for (const LineItem *rule : band.rules) {
            const double y = rule->from.y();
            size_t at = 0;
            for (size_t i = 0; i < spans.size(); ++i)
                if (y >= spans[i].top - 0.01)
                    at = i;
            const double left = std::min(rule->from.x(), rule->to.x()) - m_left;
            const double right = std::max(rule->from.x(), rule->to.x()) - m_left;
            for (int c = 0; c < m_gridColumns; ++c) {
                const double mid = (c + 0.5) * m_grid;
                if (mid >= left && mid <= right)
                    putBorder(first + int(at), c, *rule, spans[at].top, spans[at].bottom);
            }
        }
    }

    // With one column a line is one cell: a lone text off the left edge is
    // centred, as the title is on the page; texts side by side are kept apart
    // by blanks to where they stand on the page.
    void putAlone(int row, const ExportTextLine &line, const Span &span)
    {
        const TextItem &first = *line.texts.front();
        putText(row, 0, first, span.top, span.bottom);
        Cell &cell = m_rows[size_t(row)].cells[0];
        if (line.texts.size() == 1) {
            if (first.hAlign == HAlign::Left && first.rect.left() - m_left > m_grid / 8)
                cell.style.hAlign = 2;
            return;
        }
        QString text = first.text;
        const double space = m_widths.width(first, QStringLiteral(" "));
        double end = first.rect.left() + first.gapX + m_widths.width(first, first.text);
        for (size_t t = 1; t < line.texts.size(); ++t) {
            const TextItem &next = *line.texts[t];
            const double at = next.rect.left() + next.gapX;
            const int blanks = space > 0 ? std::max(2, int(std::floor((at - end) / space))) : 2;
            text += QString(blanks, u' ') + next.text;
            end += blanks * space + m_widths.width(next, next.text);
        }
        cell.text = text.left(kMaxStringLength);
        cell.hasText = true;
    }

    int addRow(double top, double bottom)
    {
        // Heights from positions on the page, so rounding does not add up.
        const int height = int(std::lround((bottom - m_pageTop) * kTwipsPerUnit))
                           - int(std::lround((top - m_pageTop) * kTwipsPerUnit));
        SheetRow row;
        row.height = std::clamp(height, 1, 8190);
        m_rows.push_back(std::move(row));
        return int(m_rows.size()) - 1;
    }

    int columnFor(const TextItem &text) const
    {
        double x = text.rect.left();
        if (text.hAlign == HAlign::Center)
            x = text.rect.center().x();
        else if (text.hAlign == HAlign::Right)
            x = text.rect.right() - 0.01;
        return std::clamp(int(std::floor((x - m_left) / m_grid)), 0, m_gridColumns - 1);
    }

    void putText(int row, int column, const TextItem &text, double top, double bottom)
    {
        Cell &cell = m_rows[size_t(row)].cells[column];
        if (text.text.isEmpty())
            return;
        if (cell.hasText) {
            if (cell.text.size() < kMaxStringLength)
                cell.text = (cell.text + QLatin1Char(' ') + text.text).left(kMaxStringLength);
            return;
        }
        cell.text = text.text.left(kMaxStringLength);
        cell.hasText = true;
        CellStyle &style = cell.style;
        style.font = fontFor(text);
        style.hAlign = text.hAlign == HAlign::Left ? 1 : text.hAlign == HAlign::Center ? 2 : 3;
        if (text.band == BandKind::MasterData) {
            // Leading blanks that line a question up would push it past its
            // cell, into the next column or beyond the print range; the cell's
            // own right alignment lines it up instead.
            const double inset = 2 * text.gapX;
            double width = m_widths.width(text, cell.text) + inset;
            qsizetype lead = 0;
            while (lead < cell.text.size() && cell.text.at(lead) == u' ')
                ++lead;
            if (lead > 0 && style.hAlign == 1 && width > m_cellRoom) {
                cell.text = cell.text.mid(lead);
                style.hAlign = 3;
                width = m_widths.width(text, cell.text) + inset;
            }
            m_widestCell = std::max(m_widestCell, width);
        }
        if (text.vAlign == VAlign::Center)
            style.vAlign = 1;
        else if (text.vAlign == VAlign::Bottom)
            style.vAlign = 2;
        else
            // A box that sits nearer the bottom of its row shows its text there,
            // as the questions do above their answer lines.
            style.vAlign = (text.rect.top() - top) > (bottom - text.rect.bottom()) ? 2 : 0;
    }

    void putBorder(int row, int column, const LineItem &rule, double top, double bottom)
    {
        Cell &cell = m_rows[size_t(row)].cells[column];
        const Border border = borderFor(rule);
        if (rule.from.y() < (top + bottom) / 2)
            cell.style.top = border;
        else
            cell.style.bottom = border;
    }

    int fontFor(const TextItem &text)
    {
        FontKey key;
        key.family = drawnFamily(text.font.family).left(31);
        key.height = fontHalfPoints(text.font) * 10;
        key.bold = text.font.bold;
        key.italic = text.font.italic;
        const int color = paletteIndex(text.color);
        key.color = color == 8 ? kAutomaticColor : quint16(color);
        const auto it = m_fontIndex.find(key);
        if (it != m_fontIndex.end())
            return it->second;
        const int index = int(m_fonts.size());
        m_fonts.push_back(key);
        m_fontIndex.emplace(key, index);
        return index;
    }

    WrittenWidths m_widths;
    double m_cellRoom = 1;
    double m_widestCell = 0;
    std::vector<FontKey> m_fonts;  // fonts of the cells, in order of first use
    std::map<FontKey, int> m_fontIndex;
    std::vector<SheetRow> m_rows;
    std::vector<int> m_breaks;
    int m_columns = 1;
    double m_columnWidth = 0;
    double m_left = 0;
    double m_grid = 1;
    int m_gridColumns = 1;
    double m_pageTop = 0;
};

Bytes fontRecord(const FontKey &font)
{
    Bytes b;
    bool latin = true;
    for (QChar ch : font.family)
        latin = latin && ch.unicode() < 0x80;
    if (latin && haveFonts())
        latin = !QFontDatabase::writingSystems(font.family).contains(QFontDatabase::SimplifiedChinese);
    b.u16(quint16(font.height))
        .u16(font.italic ? 0x0002 : 0)
        .u16(font.color)
        .u16(font.bold ? 700 : 400)
        .u16(0)
        .u8(0)
        .u8(0)
        .u8(latin ? 0 : 134) // GB2312 for Chinese face names
        .u8(0)
        .shortString(font.family);
    return b;
}

Bytes xfRecord(int font, quint16 typeAndParent, quint8 alignment, quint8 usedAttributes, const Border &top = {},
               const Border &bottom = {})
{
    Bytes b;
    const quint32 borders = quint32(top.style & 0xF) << 8 | quint32(bottom.style & 0xF) << 12;
    const quint32 colors = quint32(top.style ? top.color & 0x7F : 0) | quint32(bottom.style ? bottom.color & 0x7F : 0) << 7;
    b.u16(quint16(font))
        .u16(0)
        .u16(typeAndParent)
        .u8(alignment)
        .u8(0)
        .u8(0)
        .u8(usedAttributes)
        .u32(borders)
        .u32(colors)
        .u16(0x20C0); // pattern colours: automatic foreground and background
    return b;
}

Bytes bof(quint16 type)
{
    Bytes b;
    b.u16(0x0600).u16(type).u16(0x0DBB).u16(0x07CC).u32(0).u32(6);
    return b;
}

Bytes u16Record(quint16 value)
{
    Bytes b;
    b.u16(value);
    return b;
}

Bytes f64Record(double value)
{
    Bytes b;
    b.f64(value);
    return b;
}

// The shared string table, split into CONTINUE records where it outgrows one
// record; remembers where every string starts for EXTSST.
struct SstRecords
{
    std::vector<QByteArray> records;  // data of SST, then CONTINUE records
    struct Start { size_t record; int offset; };
    std::vector<Start> starts;
};

SstRecords buildSst(const std::vector<QString> &strings, quint32 references)
{
    SstRecords sst;
    Bytes first;
    first.u32(references).u32(quint32(strings.size()));
    QByteArray current = first.data();
    auto flush = [&] {
        sst.records.push_back(current);
        current.clear();
    };
    for (const QString &s : strings) {
        if (s.size() > kMaxStringLength)
            throw UserError(QCoreApplication::translate("XlsExport", "单元格文字有 %1 个字符，XLS 文件中最多 %2 个").arg(s.size()).arg(kMaxStringLength));
        const int headerSize = 3 + (s.isEmpty() ? 0 : 2);
        if (current.size() + headerSize > kMaxRecordData)
            flush();
        sst.starts.push_back({sst.records.size(), int(current.size())});
        Bytes head;
        head.u16(quint16(s.size())).u8(1);
        current += head.data();
        qsizetype done = 0;
        while (done < s.size()) {
            qsizetype room = (kMaxRecordData - current.size()) / 2;
            if (room == 0) {
                flush();
                current.append(char(1)); // the rest of the string continues in UTF-16
                room = (kMaxRecordData - 1) / 2;
            }
            const qsizetype n = std::min(room, s.size() - done);
            Bytes chars;
            chars.utf16(s.mid(done, n));
            current += chars.data();
            done += n;
        }
    }
    flush();
    return sst;
}

QByteArray workbookStream(SheetBuilder &sheet, const PreparedPage *firstPage)
{
    // Strings of the cells, unique, in order of first use.
    QHash<QString, int> stringIndex;
    std::vector<QString> strings;
    quint32 references = 0;
    for (SheetRow &row : sheet.rows())
        for (auto &[column, cell] : row.cells)
            if (cell.hasText) {
                ++references;
                if (!stringIndex.contains(cell.text)) {
                    stringIndex.insert(cell.text, int(strings.size()));
                    strings.push_back(cell.text);
                }
            }

    // Cell formats, from XF 16 on.
    std::map<CellStyle, int> xfIndex;
    std::vector<CellStyle> xfs;
    auto xfFor = [&](const CellStyle &style) {
        const auto it = xfIndex.find(style);
        if (it != xfIndex.end())
            return it->second;
        const int index = kFirstCellXf + int(xfs.size());
        xfIndex.emplace(style, index);
        xfs.push_back(style);
        return index;
    };
    for (SheetRow &row : sheet.rows())
        for (auto &[column, cell] : row.cells)
            xfFor(cell.style);
    if (kFirstCellXf + xfs.size() > 4050)
        throw UserError(QCoreApplication::translate("XlsExport", "这份练习用到的单元格格式太多，XLS 文件容纳不下"));

    Stream s;
    s.record(rBOF, bof(0x0005));
    s.record(rINTERFACEHDR, u16Record(1200));
    s.record(rMMS, u16Record(0));
    s.record(rINTERFACEEND);
    {
        Bytes b;
        const QByteArray user = "Numerelle";
        b.u16(quint16(user.size())).u8(0);
        QByteArray data = b.data() + user;
        data.append(112 - data.size(), ' ');
        s.record(rWRITEACCESS, data);
    }
    s.record(rCODEPAGE, u16Record(1200));
    s.record(rDSF, u16Record(0));
    s.record(rTABID, u16Record(1));
    s.record(rFNGROUPCOUNT, u16Record(14));
    s.record(rWINDOWPROTECT, u16Record(0));
    s.record(rPROTECT, u16Record(0));
    s.record(rPASSWORD, u16Record(0));
    s.record(rPROT4REV, u16Record(0));
    s.record(rPROT4REVPASS, u16Record(0));
    {
        Bytes b;
        b.u16(0).u16(0).u16(0x4000).u16(0x2000).u16(0x0038).u16(0).u16(0).u16(1).u16(600);
        s.record(rWINDOW1, b);
    }
    s.record(rBACKUP, u16Record(0));
    s.record(rHIDEOBJ, u16Record(0));
    s.record(rDATEMODE, u16Record(0));
    s.record(rPRECISION, u16Record(1));
    s.record(rREFRESHALL, u16Record(0));
    s.record(rBOOKBOOL, u16Record(0));

    // Fonts 0-3 are the default; index 4 does not exist, so the cells' fonts
    // start at 5.
    const FontKey defaultFont{QStringLiteral("Arial"), 200, false, false, kAutomaticColor};
    for (int i = 0; i < 4; ++i)
        s.record(rFONT, fontRecord(defaultFont));
    for (const FontKey &font : sheet.fonts())
        s.record(rFONT, fontRecord(font));
    if (sheet.fonts().empty())
        s.record(rFONT, fontRecord(defaultFont));

    s.record(rXF, xfRecord(0, 0xFFF5, 0x20, 0x00));
    for (int i = 1; i < 15; ++i)
        s.record(rXF, xfRecord(0, 0xFFF5, 0x20, 0xF4));
    s.record(rXF, xfRecord(0, 0x0001, 0x20, 0x00));
    for (const CellStyle &style : xfs) {
        const int font = style.font + 5;
        s.record(rXF, xfRecord(font, 0x0001, quint8(style.hAlign | style.vAlign << 4), 0xF8, style.top, style.bottom));
    }
    {
        Bytes b;
        b.u16(0x8000).u8(0).u8(0xFF);
        s.record(rSTYLE, b);
    }
    s.record(rUSESELFS, u16Record(1));

    const qsizetype boundSheetAt = s.size() + 4;
    {
        Bytes b;
        b.u32(0).u8(0).u8(0).shortString(QStringLiteral("Sheet1"));
        s.record(rBOUNDSHEET, b);
    }

    const SstRecords sst = buildSst(strings, references);
    std::vector<qsizetype> recordStarts;
    for (size_t i = 0; i < sst.records.size(); ++i) {
        recordStarts.push_back(s.size());
        s.record(i == 0 ? rSST : rCONTINUE, sst.records[i]);
    }
    {
        const int bucket = std::max(8, int((strings.size() + 127) / 128));
        Bytes b;
        b.u16(quint16(bucket));
        for (size_t k = 0; k < strings.size(); k += size_t(bucket)) {
            const SstRecords::Start &start = sst.starts[k];
            const qsizetype record = recordStarts[start.record];
            b.u32(quint32(record + 4 + start.offset)).u16(quint16(4 + start.offset)).u16(0);
        }
        s.record(rEXTSST, b);
    }
    s.record(rEOF);

    // The worksheet.
    qToLittleEndian(quint32(s.size()), s.data().data() + boundSheetAt);
    s.record(rBOF, bof(0x0010));
    s.record(rCALCMODE, u16Record(1));
    s.record(rCALCCOUNT, u16Record(100));
    s.record(rREFMODE, u16Record(1));
    s.record(rITERATION, u16Record(0));
    s.record(rDELTA, f64Record(0.001));
    s.record(rSAVERECALC, u16Record(1));
    s.record(rPRINTHEADERS, u16Record(0));
    s.record(rPRINTGRIDLINES, u16Record(0));
    s.record(rGRIDSET, u16Record(1));
    {
        Bytes b;
        b.zeros(8);
        s.record(rGUTS, b);
    }
    {
        Bytes b;
        b.u16(0).u16(255);
        s.record(rDEFAULTROWHEIGHT, b);
    }
    // Fit to page, with the SETUP's one page wide: the readers' fonts never
    // make a sheet wider than its paper, whose pages the breaks give.
    s.record(rWSBOOL, u16Record(0x05C1));
    if (!sheet.breaks().empty()) {
        Bytes b;
        b.u16(quint16(sheet.breaks().size()));
        for (int row : sheet.breaks())
            b.u16(quint16(row)).u16(0).u16(255);
        s.record(rHPAGEBREAKS, b);
    }
    // Empty strings, not absent records: readers put their own sheet name
    // and page number where there is no header or footer.
    {
        Bytes b;
        b.u16(0).u8(0);
        s.record(rHEADER, b);
        s.record(rFOOTER, b);
    }
    s.record(rHCENTER, u16Record(1));
    s.record(rVCENTER, u16Record(0));
    PreparedPage defaults;
    const PreparedPage &paper = firstPage ? *firstPage : defaults;
    s.record(rLEFTMARGIN, f64Record(paper.leftMarginMm / kMmPerInch));
    s.record(rRIGHTMARGIN, f64Record(paper.rightMarginMm / kMmPerInch));
    s.record(rTOPMARGIN, f64Record(paper.topMarginMm / kMmPerInch));
    s.record(rBOTTOMMARGIN, f64Record(paper.bottomMarginMm / kMmPerInch));
    {
        const bool portrait = paper.paperHeightMm >= paper.paperWidthMm;
        Bytes b;
        b.u16(quint16(paperCode(paper.paperWidthMm, paper.paperHeightMm)))
            .u16(100)
            .u16(1)
            .u16(1)  // fit 1 page wide
            .u16(0)  // and as many tall as the breaks make
            .u16(portrait ? 0x0002 : 0x0000)
            .u16(600)
            .u16(600)
            .f64(paper.topMarginMm / 2 / kMmPerInch)
            .f64(paper.bottomMarginMm / 2 / kMmPerInch)
            .u16(1);
        s.record(rSETUP, b);
    }
    s.record(rDEFCOLWIDTH, u16Record(8));
    {
        // Wide enough for the widest text, with slack for a reader's rounding;
        // fitting to the page takes back what that adds to the paper's width.
        double units = sheet.columnWidth() > 0 ? sheet.columnWidth() : 64;
        units = std::max(units, sheet.widestCell() * 1.1);
        const int width = std::clamp(int(std::floor(units / kDigitWidth * 256)), 1, 0xFFFF);
        Bytes b;
        b.u16(0).u16(quint16(sheet.columns() - 1)).u16(quint16(width)).u16(15).u16(0).u16(0);
        s.record(rCOLINFO, b);
    }
    const int rowCount = int(sheet.rows().size());
    {
        Bytes b;
        b.u32(0).u32(quint32(rowCount)).u16(0).u16(quint16(rowCount ? sheet.columns() : 0)).u16(0);
        s.record(rDIMENSIONS, b);
    }
    for (int blockStart = 0; blockStart < rowCount; blockStart += 32) {
        const int blockEnd = std::min(rowCount, blockStart + 32);
        for (int r = blockStart; r < blockEnd; ++r) {
            const SheetRow &row = sheet.rows()[size_t(r)];
            const int firstColumn = row.cells.empty() ? 0 : row.cells.begin()->first;
            const int lastColumn = row.cells.empty() ? 0 : row.cells.rbegin()->first + 1;
            Bytes b;
            b.u16(quint16(r)).u16(quint16(firstColumn)).u16(quint16(lastColumn)).u16(quint16(row.height));
            b.u16(0).u16(0).u16(0x0140).u16(0x000F);
            s.record(rROW, b);
        }
        for (int r = blockStart; r < blockEnd; ++r) {
            for (const auto &[column, cell] : sheet.rows()[size_t(r)].cells) {
                const int xf = xfFor(cell.style);
                Bytes b;
                b.u16(quint16(r)).u16(quint16(column)).u16(quint16(xf));
                if (cell.hasText) {
                    b.u32(quint32(stringIndex.value(cell.text)));
                    s.record(rLABELSST, b);
                } else {
                    s.record(rBLANK, b);
                }
            }
        }
    }
    {
        Bytes b;
        b.u16(0x06B6).u16(0).u16(0).u16(0x40).u16(0).u16(0).u16(0).u32(0);
        s.record(rWINDOW2, b);
    }
    s.record(rEOF);

    // Readers refuse a workbook stream below 4096 bytes in ordinary sectors;
    // zeros after the last EOF are ignored.
    QByteArray &data = s.data();
    if (data.size() < 4096)
        data.append(4096 - data.size(), '\0');
    return data;
}

} // namespace

QByteArray renderXls(const PreparedReport &report)
{
    SheetBuilder sheet;
    for (const PreparedPage &page : report.pages) {
        sheet.addPage(page);
        if (int(sheet.rows().size()) > kXlsMaxRows)
            throw UserError(QCoreApplication::translate("XlsExport", "XLS 工作表最多 %1 行，这份练习需要的行数更多，请改用其他格式或减少题量")
                                .arg(kXlsMaxRows));
    }
    if (int(sheet.breaks().size()) > kXlsMaxPageBreaks)
        throw UserError(QCoreApplication::translate("XlsExport", "XLS 工作表最多 %1 页，这份练习有 %2 页，请改用其他格式或减少题量")
                            .arg(kXlsMaxPageBreaks + 1)
                            .arg(report.pageCount()));
    return buildCompoundFile(QStringLiteral("Workbook"),
                             workbookStream(sheet, report.pages.empty() ? nullptr : &report.pages.front()));
}

} // namespace numerelle::report
