#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <vector>

namespace numerelle::report {

// Report units: 1/96 inch. 1 mm = 3.77953 units.
constexpr double kUnitsPerMm = 3.77953;

// Which band an item was laid out from.
enum class BandKind { PageHeader, MasterData, PageFooter };

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

struct FontSpec
{
    QString family;
    double pixelSize = 13; // height in report units, i.e. pixels at 96 dpi
    bool bold = false;
    bool italic = false;
};

// One drawn text. Coordinates are in report units from the paper's top-left.
struct TextItem
{
    QString objectName;   // template object it came from, e.g. "questionCell"
    BandKind band = BandKind::MasterData;
    int row = -1;         // master-data cells: row on the page (0-based), else -1
    int column = -1;      // master-data cells: column (0-based), else -1
    int record = -1;      // master-data cells: record number, else -1
    QString text;
    FontSpec font;
    QRectF rect;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool clip = true;     // clip the text at the rectangle's edges
    QColor color = Qt::black;
    double gapX = 0;      // inner margins between the rectangle and the text
    double gapY = 0;
};

// One straight line (template lines and text frames alike).
struct LineItem
{
    QString objectName;
    BandKind band = BandKind::MasterData;
    int row = -1;
    int column = -1;
    int record = -1;      // master-data lines: record number, else -1
    QPointF from;
    QPointF to;
    QColor color = Qt::black;
    double width = 1;     // report units
};

struct PreparedPage
{
    QSizeF paperSize;      // report units (A4: 793.7 x 1122.5)
    QRectF printableArea;  // report units, paper minus margins
    double paperWidthMm = 210;
    double paperHeightMm = 297;
    double leftMarginMm = 10, topMarginMm = 10, rightMarginMm = 10, bottomMarginMm = 10;
    bool duplexLongEdge = true;
    int columns = 1;            // master-data columns in force
    double columnWidth = 0;     // report units
    double rowHeight = 0;       // master-data band height, report units
    int cellCount = 0;          // master-data cells on this page
    std::vector<TextItem> texts;
    std::vector<LineItem> lines;
};

struct PreparedReport
{
    std::vector<PreparedPage> pages;
    int shrunkCells = 0;             // texts drawn smaller to fit their column
    double smallestShrunkPixels = 0; // the smallest height given to one of them
    int pageCount() const { return int(pages.size()); }
    bool isEmpty() const { return pages.empty(); }
};

} // namespace numerelle::report
