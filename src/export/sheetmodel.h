#pragma once

#include "export/exportlayout.h"
#include "worksheet/preparedpages.h"
#include "worksheet/textmeasure.h"

#include <QColor>
#include <QString>

#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

namespace numerelle::report {

// The prepared pages as the cells of one spreadsheet, shared by the
// workbook writers so that every workbook format gets the same cells,
// widths, heights and page breaks. Units are those of the old binary
// format: twips for heights, palette indices for colours.

constexpr double kTwipsPerUnit = 15;
constexpr double kMmPerInch = 25.4;
// Column widths count in the "0" of the workbook's first font, Arial 10 pt.
// Excel takes that digit as 7 pixels (report units), other readers as its
// true 7.4; counting 7.5 keeps the columns within the page in all of them,
// a little narrower than on the page in Excel.
constexpr double kDigitWidth = 7.5;
constexpr quint16 kAutomaticColor = 0x7FFF;
constexpr int kMaxStringLength = 32767;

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

// The palette index (8 on) nearest the colour, and back.
int paletteIndex(const QColor &color);
QRgb paletteColor(int index);

// The paper code both workbook formats use (9 for A4, the fallback).
int paperCode(double widthMm, double heightMm);

// True for a face whose name is not plain ASCII or that covers Simplified
// Chinese: the cell font then asks for the GB2312 character set.
bool isChineseFace(const QString &family);

// Widths of texts at the size the sheet writes (whole half points), in the
// face drawn; 0 where no fonts can be measured.
class WrittenWidths
{
public:
    double width(const TextItem &text, const QString &s);

private:
    std::map<std::pair<QString, int>, std::unique_ptr<TextWidthCache>> m_caches;
};

class SheetBuilder
{
public:
    // Appends the page's rows, with a page break before them after the first.
    void addPage(const PreparedPage &page);

    std::vector<SheetRow> &rows() { return m_rows; }
    const std::vector<SheetRow> &rows() const { return m_rows; }
    const std::vector<int> &breaks() const { return m_breaks; }
    int columns() const { return m_columns; }
    double columnWidth() const { return m_columnWidth; }
    const std::vector<FontKey> &fonts() const { return m_fonts; }
    // The widest text of the master data with its insets, report units.
    double widestCell() const { return m_widestCell; }
    // The width every column gets, in digits of the workbook's first font.
    double columnWidthInDigits() const;

private:
    struct Span { double top, bottom; };

    void addBand(const ExportSection &band);
    void putAlone(int row, const ExportTextLine &line, const Span &span);
    int addRow(double top, double bottom);
    int columnFor(const TextItem &text) const;
    void putText(int row, int column, const TextItem &text, double top, double bottom);
    void putBorder(int row, int column, const LineItem &rule, double top, double bottom);
    int fontFor(const TextItem &text);

    WrittenWidths m_widths;
    double m_cellRoom = 1;
    double m_widestCell = 0;
    std::vector<FontKey> m_fonts;  // fonts of the cells, in order of first use
    std::map<FontKey, int> m_fontIndex;
    // Each family as drawn, resolved once: the font database is asked
    // before the cells take memory, not again for every cell.
    std::map<QString, QString> m_drawnFamilies;
    std::vector<SheetRow> m_rows;
    std::vector<int> m_breaks;
    int m_columns = 1;
    double m_columnWidth = 0;
    double m_left = 0;
    double m_grid = 1;
    int m_gridColumns = 1;
    double m_pageTop = 0;
};

} // namespace numerelle::report
