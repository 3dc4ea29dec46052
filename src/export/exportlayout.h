#pragma once

#include "worksheet/preparedpages.h"
#include "worksheet/textmeasure.h" // fontHalfPoints, which the writers share with the answer pages

#include <vector>

namespace numerelle::report {

// A prepared page seen as the document exports need it: the header and
// footer as lines of text with horizontal rules, the master data as a grid
// of rows and columns. Shared by the RTF and XLS writers, which rebuild the
// page from paragraphs and table rows instead of absolute positions.

// Texts that stand side by side on one line, left to right.
struct ExportTextLine
{
    double top = 0;     // extent of the texts' rectangles, report units
    double bottom = 0;
    std::vector<const TextItem *> texts;
};

// One row of master-data cells; `cells` and `rules` have one slot per column,
// empty or null where the page has nothing there (a partly filled row).
struct ExportCellRow
{
    int row = 0;
    double top = 0;
    double bottom = 0;
    std::vector<std::vector<const TextItem *>> cells; // texts of a cell, left to right
    std::vector<const LineItem *> rules;  // the cell's rule nearest its bottom
};

struct ExportSection
{
    double top = 0;     // band region on the page, report units
    double bottom = 0;
    std::vector<ExportTextLine> lines;   // top to bottom
    std::vector<const LineItem *> rules; // horizontal rules, top to bottom
};

struct ExportPage
{
    const PreparedPage *page = nullptr;
    int columns = 1;
    double columnWidth = 0;  // report units, > 0
    double rowHeight = 0;    // report units, > 0
    ExportSection header;
    std::vector<ExportCellRow> rows;  // every row from 0 to the last, empty ones included
    ExportSection footer;
};

ExportPage analyseExportPage(const PreparedPage &page);

// Groups texts into lines by the vertical extent of their rectangles: a text
// joins a line when at least half of the lower one overlaps it.
std::vector<ExportTextLine> groupTextLines(std::vector<const TextItem *> texts);

bool isHorizontal(const LineItem &line);

} // namespace numerelle::report
