/*
 * Turns the absolutely placed texts and lines of a prepared page into a header, a grid of rows and
 * columns, and a footer. analyseExportPage sorts the items by band, derives the grid's measures
 * and its top from the cells, fills the slots, and then fits header and footer around the rows.
 * The result holds pointers into the page, so the page must outlive it and its item lists must not
 * change meanwhile.
 */
#include "export/exportlayout.h"

#include <QtGlobal>
#include <algorithm>
#include <cmath>
#include <limits>

namespace numerelle::report {

namespace {

// Line positions are the middle of the stroke, so half the width is added on each side to reach
// its edges.
double lineTop(const LineItem &line)
{
    return std::min(line.from.y(), line.to.y()) - line.width / 2;
}

double lineBottom(const LineItem &line)
{
    return std::max(line.from.y(), line.to.y()) + line.width / 2;
}

// Needs columns >= 1 and a width above 0. With left 50 and width 100, x = 250 gives column 2;
// positions outside the grid go to the nearest edge column.
int columnAt(double x, double left, double columnWidth, int columns)
{
    const int c = int(std::floor((x - left) / columnWidth));
    return std::clamp(c, 0, columns - 1);
}

// Leaves top and bottom at 0; the caller sets them, since they depend on the rows and the
// printable area.
ExportSection makeSection(std::vector<const TextItem *> texts, std::vector<const LineItem *> rules)
{
    ExportSection section;
    section.lines = groupTextLines(std::move(texts));
    std::stable_sort(rules.begin(), rules.end(),
                     [](const LineItem *a, const LineItem *b) { return a->from.y() < b->from.y(); });
    section.rules = std::move(rules);
    return section;
}

} // namespace

bool isHorizontal(const LineItem &line)
{
    // Allows for rounding in the coordinates, which are not compared for equality.
    return std::abs(line.from.y() - line.to.y()) < 0.01;
}

std::vector<ExportTextLine> groupTextLines(std::vector<const TextItem *> texts)
{
    // Going from top to bottom means that only the latest line has to be tested below. The stable
    // sort keeps page order among equal tops.
    std::stable_sort(texts.begin(), texts.end(), [](const TextItem *a, const TextItem *b) {
        return a->rect.top() < b->rect.top();
    });
    std::vector<ExportTextLine> lines;
    for (const TextItem *text : texts) {
        const double top = text->rect.top();
        // A rectangle of negative height counts as having none; it can overlap nothing and so
        // starts a line of its own.
        const double bottom = std::max(text->rect.bottom(), top);
        if (!lines.empty()) {
            ExportTextLine &line = lines.back();
            // For a line from 0 to 10, a text from 4 to 16 overlaps by 6 of its 12 and joins,
            // moving the line's bottom to 16. One from 5 to 17 overlaps by 5 and starts a new
            // line.
            const double overlap = std::min(bottom, line.bottom) - top;
            const double height = bottom - top;
            if (overlap > 0 && overlap * 2 >= height) {
                line.bottom = std::max(line.bottom, bottom);
                line.texts.push_back(text);
                continue;
            }
        }
        lines.push_back(ExportTextLine{top, bottom, {text}});
    }
    for (ExportTextLine &line : lines)
        std::stable_sort(line.texts.begin(), line.texts.end(), [](const TextItem *a, const TextItem *b) {
            return a->rect.left() < b->rect.left();
        });
    return lines;
}

ExportPage analyseExportPage(const PreparedPage &page)
{
    ExportPage out;
    out.page = &page;
    const QRectF area = page.printableArea.isValid()
                            ? page.printableArea
                            : QRectF(QPointF(0, 0), page.paperSize);

    std::vector<const TextItem *> headerTexts, footerTexts, cellTexts;
    std::vector<const LineItem *> headerRules, footerRules, cellRules;
    int maxRow = -1, maxColumn = -1;
    // Texts outside header and footer that carry no row number are left out of the result.
    for (const TextItem &text : page.texts) {
        if (text.band == BandKind::PageHeader) {
            headerTexts.push_back(&text);
        } else if (text.band == BandKind::PageFooter) {
            footerTexts.push_back(&text);
        } else if (text.row >= 0) {
            cellTexts.push_back(&text);
            maxRow = std::max(maxRow, text.row);
            maxColumn = std::max(maxColumn, text.column);
        }
    }
    for (const LineItem &line : page.lines) {
        if (!isHorizontal(line))
            continue; // the exports draw rules only; the worksheet has no others
        if (line.band == BandKind::PageHeader) {
            headerRules.push_back(&line);
        } else if (line.band == BandKind::PageFooter) {
            footerRules.push_back(&line);
        } else if (line.row >= 0) {
            cellRules.push_back(&line);
            maxRow = std::max(maxRow, line.row);
            maxColumn = std::max(maxColumn, line.column);
        }
    }

    // Covers the highest column an item names, even beyond the page's own count, so that the slots
    // indexed below exist. At least one column keeps the division and the clamping valid.
    out.columns = std::max({page.columns, maxColumn + 1, 1});
    out.columnWidth = page.columnWidth > 0 ? page.columnWidth : area.width() / out.columns;
    // Written as a negation so that NaN is caught as well.
    if (!(out.columnWidth > 0))
        out.columnWidth = 1;
    out.rowHeight = page.rowHeight > 0 ? page.rowHeight : 1;

    // Rows stand one row height apart; their bottoms are where the cells end
    // (the question box reaches down to the bottom of its band).
    std::vector<double> rowBottom(size_t(maxRow + 1), -std::numeric_limits<double>::infinity());
    for (const TextItem *text : cellTexts)
        rowBottom[size_t(text->row)] = std::max(rowBottom[size_t(text->row)], text->rect.bottom());
    for (const LineItem *line : cellRules)
        rowBottom[size_t(line->row)] = std::max(rowBottom[size_t(line->row)], lineBottom(*line));
    // Each filled row proposes a top for the grid, and the lowest position on the page wins, since
    // a text ending short of its row would propose one too high. With row height 20, bottoms of
    // 120 in row 0 and 138 in row 1 propose 100 and 98; 100 is taken.
    double firstTop = -std::numeric_limits<double>::infinity();
    for (int r = 0; r <= maxRow; ++r)
        if (std::isfinite(rowBottom[size_t(r)]))
            firstTop = std::max(firstTop, rowBottom[size_t(r)] - (r + 1) * out.rowHeight);

    out.rows.resize(size_t(maxRow + 1));
    for (int r = 0; r <= maxRow; ++r) {
        ExportCellRow &row = out.rows[size_t(r)];
        row.row = r;
        row.top = firstTop + r * out.rowHeight;
        row.bottom = row.top + out.rowHeight;
        row.cells.resize(size_t(out.columns));
        row.rules.resize(size_t(out.columns), nullptr);
    }
    // Sorting before the texts are dealt out puts each cell's list in left-to-right order.
    std::stable_sort(cellTexts.begin(), cellTexts.end(),
                     [](const TextItem *a, const TextItem *b) { return a->rect.left() < b->rect.left(); });
    for (const TextItem *text : cellTexts) {
        const int c = text->column >= 0 ? text->column
                                        : columnAt(text->rect.left(), area.left(), out.columnWidth, out.columns);
        out.rows[size_t(text->row)].cells[size_t(c)].push_back(text);
    }
    for (const LineItem *line : cellRules) {
        // A rule without a column is placed by its middle, as its ends may lie right on a column
        // border.
        const double mid = (line->from.x() + line->to.x()) / 2;
        const int c = line->column >= 0 ? line->column : columnAt(mid, area.left(), out.columnWidth, out.columns);
        const LineItem *&slot = out.rows[size_t(line->row)].rules[size_t(c)];
        if (!slot || line->from.y() > slot->from.y())
            slot = line;
    }

    out.header = makeSection(std::move(headerTexts), std::move(headerRules));
    out.header.top = area.top();
    // The header region reaches down to the first row; without rows it ends with its own lowest
    // text or rule.
    if (!out.rows.empty()) {
        out.header.bottom = std::max(out.rows.front().top, area.top());
    } else {
        out.header.bottom = area.top();
        for (const ExportTextLine &line : out.header.lines)
            out.header.bottom = std::max(out.header.bottom, line.bottom);
        for (const LineItem *rule : out.header.rules)
            out.header.bottom = std::max(out.header.bottom, lineBottom(*rule));
    }

    out.footer = makeSection(std::move(footerTexts), std::move(footerRules));
    // The footer grows upwards from the bottom of the area, which is never taken to be above the
    // header's end.
    out.footer.bottom = std::max(area.bottom(), out.header.bottom);
    out.footer.top = out.footer.bottom;
    for (const ExportTextLine &line : out.footer.lines)
        out.footer.top = std::min(out.footer.top, line.top);
    // Adding half the width back gives the middle of the stroke, so its upper half does not raise
    // the footer.
    for (const LineItem *rule : out.footer.rules)
        out.footer.top = std::min(out.footer.top, lineTop(*rule) + rule->width / 2);
    return out;
}

} // namespace numerelle::report
