/*
 * Turns laid-out pages into the rows, cell styles, fonts and page breaks of a single sheet grid.
 * addPage stores the page's column grid and top edge in members before anything else, because the
 * helpers that place bands, texts and borders work from them; it then appends header, data rows
 * and footer in page order. Rows pile up across pages, so a row index stays valid as later pages
 * arrive. Fonts are shared between cells through an index, and colours are reduced to a small
 * fixed palette. The widest data text seen so far feeds the column width, which is therefore final
 * once the last page is in.
 */
#include "export/sheetmodel.h"

#include "core/error.h"
#include "fonts/fontsetup.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>

#include <algorithm>
#include <climits>
#include <cmath>

namespace numerelle::report {

namespace {

// The first colours of the default palette, which every reader knows.
constexpr QRgb kPalette[] = {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00,
                             0xFF00FF, 0x00FFFF, 0x800000, 0x008000, 0x000080, 0x808000,
                             0x800080, 0x008080, 0xC0C0C0, 0x808080};

// The upper limits are inclusive: a rule 1.5 wide gets style 1, one 2 wide gets 2 and one 3 wide
// gets 5.
Border borderFor(const LineItem &rule)
{
    Border border;
    border.style = rule.width <= 1.5 ? 1 : rule.width <= 2.5 ? 2 : 5;
    border.color = paletteIndex(rule.color);
    return border;
}

// The cast also yields null when there is no application object at all, so callers can skip the
// font database in a console run.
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

} // namespace

// Picks the entry with the smallest squared RGB distance; on a tie the earlier entry stays. For
// 250, 10, 10 the distance to pure red is 25 + 100 + 100 = 225, the smallest, so position 2 wins
// and the result is 10.
int paletteIndex(const QColor &color)
{
    const auto &palette = kPalette;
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
    // Indices start at 8; paletteColor takes the same 8 off again, so the two must change
    // together.
    return 8 + best;
}

int paperCode(double widthMm, double heightMm)
{
    struct Paper { int code; double w, h; };
    static constexpr Paper papers[] = {{9, 210, 297}, {8, 297, 420}, {11, 148, 210}, {1, 215.9, 279.4},
                                       {5, 215.9, 355.6}, {13, 182, 257}};
    // Sorting the sides makes the match independent of orientation: 297 x 210 is compared as 210 x
    // 297 and gives 9. Both sides must be within 1 mm.
    const double w = std::min(widthMm, heightMm), h = std::max(widthMm, heightMm);
    for (const Paper &p : papers)
        if (std::abs(p.w - w) < 1 && std::abs(p.h - h) < 1)
            return p.code;
    return 9;
}

// An index outside the palette's range, such as the automatic colour would be if it lies there,
// falls back to the first entry, black.
QRgb paletteColor(int index)
{
    return index >= 8 && index < 8 + int(std::size(kPalette)) ? kPalette[index - 8] : kPalette[0];
}

bool isChineseFace(const QString &family)
{
    // One character outside ASCII settles the answer without the font database. A plain ASCII name
    // is looked up there, and counts as not Chinese when no fonts are available.
    bool latin = true;
    for (QChar ch : family)
        latin = latin && ch.unicode() < 0x80;
    if (latin && haveFonts())
        latin = !QFontDatabase::writingSystems(family).contains(QFontDatabase::SimplifiedChinese);
    return !latin;
}

double WrittenWidths::width(const TextItem &text, const QString &s)
{
    // Zero means "not measurable"; putAlone tests for it before dividing by the width of a blank.
    if (!haveFonts())
        return 0;
    const int pixels = std::max(1, int(std::lround(text.font.pixelSize)));
    auto &cache = m_caches[{text.font.family, pixels}];
    if (!cache) {
        FontSpec font = text.font;
        font.pixelSize = pixels;
        cache = std::make_unique<TextWidthCache>(font);
    }
    // Text is measured at a whole pixel size but written in half points, and 1.5 half points make
    // one pixel. Measured at 13 pixels and written at 20 half points, it is scaled by 13.33 / 13.
    // The maximum keeps the result from dropping below the measured width.
    return cache->width(s) * std::max<double>(pixels, fontHalfPoints(text.font) / 1.5) / pixels;
}

void SheetBuilder::addPage(const PreparedPage &page)
{
    const ExportPage layout = analyseExportPage(page);
    m_columns = std::max(m_columns, layout.columns);
    m_columnWidth = std::max(m_columnWidth, layout.columnWidth);
    m_left = page.printableArea.left();
    m_grid = layout.columnWidth;
    m_gridColumns = layout.columns;
    m_pageTop = page.printableArea.top();
    // The break is the index of the first row this page is about to add, so it must be taken
    // before addBand; the first page gets none.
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

// One sheet row per line of text, each reaching down to the next line.
void SheetBuilder::addBand(const ExportSection &band)
{
    // The spans tile the band without gaps: in a band from 0 to 50 with lines starting at 5 and
    // 30, they are 0 to 30 and 30 to 50.
    std::vector<Span> spans;
    for (size_t i = 0; i < band.lines.size(); ++i) {
        const double top = i == 0 ? band.top : band.lines[i].top;
        const double bottom = i + 1 < band.lines.size() ? band.lines[i + 1].top : band.bottom;
        spans.push_back({top, std::max(bottom, top)});
    }
    // A band without text still gets one row if it has a rule to carry or a height worth keeping,
    // so what follows does not move up.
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
        // Columns must rise along a line. With three columns, a second text that also falls in
        // column 2 would move to 3, which does not exist, so it is joined to the text in column 2.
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
    // A rule goes to the last row starting at or above it, and to the columns whose middle it
    // covers. With columns 100 wide, a rule from 0 to 240 covers the middles 50 and 150 but not
    // 250.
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
void SheetBuilder::putAlone(int row, const ExportTextLine &line, const Span &span)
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
        // With the text so far ending at 100, the next starting at 150 and a blank 4 wide, 12
        // blanks go in. At least two keep the texts apart when they touch or widths are unknown.
        const int blanks = space > 0 ? std::max(2, int(std::floor((at - end) / space))) : 2;
        text += QString(blanks, u' ') + next.text;
        // The end follows the text as written, not the page position, so the part lost to rounding
        // is made up at the next gap.
        end += blanks * space + m_widths.width(next, next.text);
    }
    cell.text = text.left(kMaxStringLength);
    // Needed when the first text is empty, since putText then returns before setting it.
    cell.hasText = true;
}

int SheetBuilder::addRow(double top, double bottom)
{
    // Heights from positions on the page, so rounding does not add up.
    const int height = int(std::lround((bottom - m_pageTop) * kTwipsPerUnit))
                       - int(std::lround((top - m_pageTop) * kTwipsPerUnit));
    SheetRow row;
    // Even a span that rounds to nothing keeps a height of 1.
    row.height = std::clamp(height, 1, 8190);
    m_rows.push_back(std::move(row));
    return int(m_rows.size()) - 1;
}

int SheetBuilder::columnFor(const TextItem &text) const
{
    // The edge or centre that the alignment holds fixed decides the column. The 0.01 keeps a right
    // edge lying exactly on a boundary in the column it closes: with columns 100 wide, 200 becomes
    // 199.99 and gives column 1, not 2.
    double x = text.rect.left();
    if (text.hAlign == HAlign::Center)
        x = text.rect.center().x();
    else if (text.hAlign == HAlign::Right)
        x = text.rect.right() - 0.01;
    return std::clamp(int(std::floor((x - m_left) / m_grid)), 0, m_gridColumns - 1);
}

void SheetBuilder::putText(int row, int column, const TextItem &text, double top, double bottom)
{
    Cell &cell = m_rows[size_t(row)].cells[column];
    if (text.text.isEmpty())
        return;
    // A further text in the same cell is appended after a blank; the first one's font and
    // alignment stay, and the added length does not count towards m_widestCell.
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
        // With room for 100, a left-aligned text measuring 114 with its leading blanks and inset
        // loses the blanks, turns to right alignment and is measured again, so the blanks do not
        // widen the column.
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

void SheetBuilder::putBorder(int row, int column, const LineItem &rule, double top, double bottom)
{
    Cell &cell = m_rows[size_t(row)].cells[column];
    const Border border = borderFor(rule);
    // A rule exactly halfway down the row counts as the bottom border. A later rule on the same
    // edge replaces the earlier one.
    if (rule.from.y() < (top + bottom) / 2)
        cell.style.top = border;
    else
        cell.style.bottom = border;
}

int SheetBuilder::fontFor(const TextItem &text)
{
    // The resolved name is kept per requested family, so the lookup runs once for each and not for
    // every text.
    auto drawn = m_drawnFamilies.find(text.font.family);
    if (drawn == m_drawnFamilies.end())
        drawn = m_drawnFamilies.emplace(text.font.family, drawnFamily(text.font.family).left(31)).first;
    FontKey key;
    key.family = drawn->second;
    key.height = fontHalfPoints(text.font) * 10;
    key.bold = text.font.bold;
    key.italic = text.font.italic;
    const int color = paletteIndex(text.color);
    // 8 is the palette's black, so any colour nearest to black is also written as automatic.
    key.color = color == 8 ? kAutomaticColor : quint16(color);
    const auto it = m_fontIndex.find(key);
    if (it != m_fontIndex.end())
        return it->second;
    // Cells hold this position as their font, so entries in m_fonts must not be reordered or
    // removed.
    const int index = int(m_fonts.size());
    m_fonts.push_back(key);
    m_fontIndex.emplace(key, index);
    return index;
}

WrittenWidths m_widths;

double SheetBuilder::columnWidthInDigits() const
{
    // Wide enough for the widest text, with slack for a reader's rounding;
    // fitting to the page takes back what that adds to the paper's width.
    double units = m_columnWidth > 0 ? m_columnWidth : 64;
    units = std::max(units, m_widestCell * 1.1);
    return units / kDigitWidth;
}

} // namespace numerelle::report
