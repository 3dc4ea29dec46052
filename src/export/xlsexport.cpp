/*
 * Turns the pages of a report into the bytes of an XLS workbook with one worksheet. renderXls()
 * feeds every page to a SheetBuilder, checks the sheet against the format's limits, and wraps the
 * result of workbookStream() in a compound file. workbookStream() goes over the cells first, to
 * number their distinct strings and styles, because the tables of both are written ahead of the
 * cells that point into them. Record bodies are put together in Bytes and appended to a Stream,
 * whose size at any moment is the offset of the next record. Failures leave as UserError, before
 * any result is returned.
 */
#include "export/xlsexport.h"

#include "core/error.h"
#include "export/compoundfile.h"
#include "export/sheetmodel.h"

#include <QCoreApplication>
#include <QHash>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

namespace numerelle::report {

namespace {

// Counts the data of a record without its four-byte head of id and length. buildSst() splits at
// this size; Stream::record() refuses what exceeds it.
constexpr int kMaxRecordData = 8224;
// Must equal the number of XF records workbookStream() writes before those of the cells: one, then
// fourteen, then one more. Changing either alone would give every cell the format of another.
constexpr int kFirstCellXf = 16;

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

// Builds the body of a record field by field, little-endian on any host. Each writer returns the
// object itself, so the calls chain in the order of the fields in the file.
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
        // Goes by UTF-16 code units, so a character outside the basic plane is written as its two
        // surrogates and counts as two wherever a length is given.
        for (QChar ch : s)
            u16(ch.unicode());
        return *this;
    }
    // ShortXLUnicodeString, always as UTF-16; its length is one byte.
    Bytes &shortString(const QString &s)
    {
        // Has to come before the cast below: 256 would become a length of 0 with 256 characters
        // still following it, and the reader would take them for the next fields.
        if (s.size() > 255)
            throw UserError(QCoreApplication::translate("XlsExport", "名称“%1…”有 %2 个字符，XLS 文件中最多 255 个。")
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
            throw UserError(QCoreApplication::translate("XlsExport", "XLS 记录 0x%1 有 %2 字节，超出了格式的上限 %3 字节。")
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
    // Open to change because the stream is touched up after writing: the sheet's offset is filled
    // in later, and a short stream is padded.
    QByteArray &data() { return m_data; }

private:
    QByteArray m_data;
};


Bytes fontRecord(const FontKey &font)
{
    Bytes b;
    // The character set goes by the name of the face, not by the text of the cells that use it.
    const bool latin = !isChineseFace(font.family);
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
    // Only top and bottom borders exist here; left and right stay 0. The top style takes bits 8-11
    // and the bottom style bits 12-15: a thin top (1) with a thick bottom (5) gives 0x5100.
    const quint32 borders = quint32(top.style & 0xF) << 8 | quint32(bottom.style & 0xF) << 12;
    // Seven bits a colour, top in bits 0-6 and bottom in bits 7-13: colour 8 on both sides gives
    // 0x0408. A side without a line gets colour 0, whatever its Border holds.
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
    // `record` is an index into `records`; `offset` counts from the start of that record's data,
    // without the record's head.
    struct Start { size_t record; int offset; };
    std::vector<Start> starts;
};

SstRecords buildSst(const std::vector<QString> &strings, quint32 references)
{
    SstRecords sst;
    Bytes first;
    // Two different counts: the cells that hold text, then the distinct strings. Cells reading A,
    // B, A give 3 and 2.
    first.u32(references).u32(quint32(strings.size()));
    QByteArray current = first.data();
    auto flush = [&] {
        sst.records.push_back(current);
        current.clear();
    };
    for (const QString &s : strings) {
        if (s.size() > kMaxStringLength)
            throw UserError(QCoreApplication::translate("XlsExport", "单元格文字有 %1 个字符，XLS 文件中最多 %2 个。").arg(s.size()).arg(kMaxStringLength));
        // The string's length and flag take 3 bytes and must not be cut apart. The 2 more keep its
        // first character beside them, so a split falls only between characters.
        const int headerSize = 3 + (s.isEmpty() ? 0 : 2);
        if (current.size() + headerSize > kMaxRecordData)
            flush();
        // The record being filled is not in `records` yet, so the present count is the index it
        // will get. This must follow the flush above, or a string moved to a new record would be
        // noted at the end of the old one.
        sst.starts.push_back({sst.records.size(), int(current.size())});
        Bytes head;
        head.u16(quint16(s.size())).u8(1);
        current += head.data();
        qsizetype done = 0;
        while (done < s.size()) {
            // Whole characters only; an odd byte left over stays unused. A first string of 5000
            // characters starts after 8 + 3 bytes, so (8224 - 11) / 2 = 4106 fit, and the other
            // 894 go into a CONTINUE record behind its flag byte.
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
    // Runs without any strings too, so there is at least one record, holding the two counts.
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
                // Counted for each cell with text, repeated or not, while the table below takes a
                // text only once.
                ++references;
                if (!stringIndex.contains(cell.text)) {
                    stringIndex.insert(cell.text, int(strings.size()));
                    strings.push_back(cell.text);
                }
            }

    // Cell formats, from XF 16 on.
    std::map<CellStyle, int> xfIndex;
    std::vector<CellStyle> xfs;
    // Gives the XF index of a style, adding the style when it is new: the first gets 16, the next
    // 17. The position in `xfs` is the order the records are written in, so entries must not be
    // moved or removed.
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
    // Leaves room for 4034 distinct styles besides the 16 fixed formats.
    if (kFirstCellXf + xfs.size() > 4050)
        throw UserError(QCoreApplication::translate("XlsExport", "这份练习用到的单元格格式太多，XLS 文件容纳不下。"));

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
        // The field has a fixed length of 112 bytes, filled with spaces: 3 bytes of head and 9 of
        // name leave 100.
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
    // Keeps font index 5 present even when the sheet brings no fonts.
    if (sheet.fonts().empty())
        s.record(rFONT, fontRecord(defaultFont));

    s.record(rXF, xfRecord(0, 0xFFF5, 0x20, 0x00));
    for (int i = 1; i < 15; ++i)
        s.record(rXF, xfRecord(0, 0xFFF5, 0x20, 0xF4));
    s.record(rXF, xfRecord(0, 0x0001, 0x20, 0x00));
    for (const CellStyle &style : xfs) {
        // Skips the four default fonts and the missing index 4: the sheet's font 0 is written as
        // the fifth record and is called 5.
        const int font = style.font + 5;
        // Horizontal alignment sits in the low bits and vertical from bit 4 up: centred both ways
        // is 2 | 1 << 4 = 0x12.
        s.record(rXF, xfRecord(font, 0x0001, quint8(style.hAlign | style.vAlign << 4), 0xF8, style.top, style.bottom));
    }
    {
        Bytes b;
        b.u16(0x8000).u8(0).u8(0xFF);
        s.record(rSTYLE, b);
    }
    s.record(rUSESELFS, u16Record(1));

    // Where the offset field of BOUNDSHEET will lie, past the record's four-byte head. It is
    // written as 0 and filled in once the workbook part has ended, when the stream's size is the
    // position of the worksheet's BOF.
    const qsizetype boundSheetAt = s.size() + 4;
    {
        Bytes b;
        b.u32(0).u8(0).u8(0).shortString(QStringLiteral("Sheet1"));
        s.record(rBOUNDSHEET, b);
    }

    const SstRecords sst = buildSst(strings, references);
    std::vector<qsizetype> recordStarts;
    for (size_t i = 0; i < sst.records.size(); ++i) {
        // Taken before the record is appended, so it is the position of its head; EXTSST needs it
        // as an absolute offset.
        recordStarts.push_back(s.size());
        s.record(i == 0 ? rSST : rCONTINUE, sst.records[i]);
    }
    {
        // One entry for every `bucket` strings, the bucket growing so that there are never more
        // than 128 entries: 2000 strings give buckets of 16 and 125 entries.
        const int bucket = std::max(8, int((strings.size() + 127) / 128));
        Bytes b;
        b.u16(quint16(bucket));
        for (size_t k = 0; k < strings.size(); k += size_t(bucket)) {
            const SstRecords::Start &start = sst.starts[k];
            const qsizetype record = recordStarts[start.record];
            // Both positions count the four-byte head: the first string, at offset 8 of the SST
            // data, is given as 12 within its record.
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
    // The sheet has a single page setup, so paper and margins of the first page hold for all
    // pages; an empty report takes the defaults of PreparedPage.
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
        // In 1/256 of a digit's width, rounded down so that a column never comes out wider than
        // asked: 8.5 digits give 2176.
        const int width = std::clamp(int(std::floor(sheet.columnWidthInDigits() * 256)), 1, 0xFFFF);
        Bytes b;
        b.u16(0).u16(quint16(sheet.columns() - 1)).u16(quint16(width)).u16(15).u16(0).u16(0);
        s.record(rCOLINFO, b);
    }
    const int rowCount = int(sheet.rows().size());
    {
        Bytes b;
        // Both ends are one past the last row and column. The row count has 32 bits since a full
        // sheet has 65536 rows, one more than 16 bits hold.
        b.u32(0).u32(quint32(rowCount)).u16(0).u16(quint16(rowCount ? sheet.columns() : 0)).u16(0);
        s.record(rDIMENSIONS, b);
    }
    // Rows go out in blocks of 32, first the ROW records of a block and then its cells: 70 rows
    // make blocks of 32, 32 and 6.
    for (int blockStart = 0; blockStart < rowCount; blockStart += 32) {
        const int blockEnd = std::min(rowCount, blockStart + 32);
        for (int r = blockStart; r < blockEnd; ++r) {
            const SheetRow &row = sheet.rows()[size_t(r)];
            const int firstColumn = row.cells.empty() ? 0 : row.cells.begin()->first;
            // One past the last cell used; a row without cells gets 0 for both ends but keeps its
            // ROW record, and so its height.
            const int lastColumn = row.cells.empty() ? 0 : row.cells.rbegin()->first + 1;
            Bytes b;
            b.u16(quint16(r)).u16(quint16(firstColumn)).u16(quint16(lastColumn)).u16(quint16(row.height));
            b.u16(0).u16(0).u16(0x0140).u16(0x000F);
            s.record(rROW, b);
        }
        for (int r = blockStart; r < blockEnd; ++r) {
            for (const auto &[column, cell] : sheet.rows()[size_t(r)].cells) {
                // Only looks up: every style was registered in the first pass. One added here
                // would have no XF record, as those are already written.
                const int xf = xfFor(cell.style);
                Bytes b;
                b.u16(quint16(r)).u16(quint16(column)).u16(quint16(xf));
                if (cell.hasText) {
                    b.u32(quint32(stringIndex.value(cell.text)));
                    s.record(rLABELSST, b);
                } else {
                    // A cell without text is still written, for its format: this is what carries
                    // its borders.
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
        if (sheet.columns() > kXlsMaxColumns)
            throw UserError(QCoreApplication::translate("XlsExport", "XLS 工作表最多 %1 列，这份练习有 %2 列。")
                                .arg(kXlsMaxColumns)
                                .arg(sheet.columns()));
        // Checked after each page, so an oversized report stops early. At the limit the last row
        // index is 65535, the largest the 16-bit row fields can hold.
        if (int(sheet.rows().size()) > kXlsMaxRows)
            throw UserError(QCoreApplication::translate("XlsExport", "XLS 工作表最多 %1 行，这份练习需要的行数更多，请改用其他格式或减少题量。")
                                .arg(kXlsMaxRows));
    }
    // Also keeps the break record within bounds: 1026 breaks of 6 bytes and the count make 6158
    // bytes, below the 8224 allowed.
    if (int(sheet.breaks().size()) > kXlsMaxPageBreaks)
        throw UserError(QCoreApplication::translate("XlsExport", "XLS 工作表最多 %1 页，这份练习有 %2 页，请改用其他格式或减少题量。")
                            .arg(kXlsMaxPageBreaks + 1)
                            .arg(report.pageCount()));
    return buildCompoundFile(QStringLiteral("Workbook"),
                             workbookStream(sheet, report.pages.empty() ? nullptr : &report.pages.front()));
}

} // namespace numerelle::report
