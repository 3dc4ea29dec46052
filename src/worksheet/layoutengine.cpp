#include "worksheet/layoutengine.h"

#include "worksheet/memoexpression.h"
#include "worksheet/textmeasure.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>

namespace numerelle::report {

namespace {

// Rounding in unit arithmetic must not push an exactly fitting row onto
// the next page.
constexpr double kFitTolerance = 1e-6;

// An item laid out from an object of `band`; only the items of a data row
// (row >= 0) belong to a record.
template <typename Item>
Item placedItem(const QString &objectName, BandKind band, int record, int row, int column)
{
    Item item;
    item.objectName = objectName;
    item.band = band;
    item.row = row;
    item.column = column;
    item.record = row >= 0 ? record : -1;
    return item;
}

// Where the rows of one preparation go: the first pass of the layout.
struct Pagination
{
    std::vector<int> cellsPerPage;   // master-data cells on each page
};

struct PageFrame
{
    QRectF area;                     // printable area
    const TemplateBand *header = nullptr;
    const TemplateBand *data = nullptr;
    const TemplateBand *footer = nullptr;
    int columns = 1;
    double rowHeight = 0;            // the data band's height and its growth
    double rowGrowth = 0;            // what a row's texts need beyond the band's height
    double shiftFrom = 0;            // objects of the data band at or below this move down with the growth
    double firstRowTop = 0;
    double footerTop = 0;
};

// A cell's text that sizes itself and reaches down to its row's bottom: the
// row grows to hold it.
bool growsWithText(const TemplateMemo &memo)
{
    return memo.autoWidth && memo.stretchMode == StretchMode::MaxHeight;
}

// However low the row, such a text starts at most its inner margin above
// the row's top, where the line of the row above runs, and never on the
// row above.
double drawnTop(const TemplateMemo &memo)
{
    return growsWithText(memo) ? std::max(memo.top, -2 * memo.gapY) : memo.top;
}

// How much taller than the data band a row must be for the whole height of
// each growing text to stand within the row and above the lines below it.
// A text that just reaches a line's middle, as the template's own row has
// it, needs nothing; one that reaches further grows the row until it clears
// the line.
void fitRowToTexts(PageFrame &frame)
{
    const TemplateBand &band = *frame.data;
    frame.shiftFrom = band.height;
    for (const auto &object : band.objects) {
        if (object->kind() != ObjectKind::Memo)
            continue;
        const auto &memo = static_cast<const TemplateMemo &>(*object);
        if (!growsWithText(memo))
            continue;
        const double textBottom =
            drawnTop(memo) + memo.gapY + QFontMetricsF(ToQFont(memo.font.fontSpec())).height();
        const double below = memo.top + memo.height;
        frame.shiftFrom = std::min(frame.shiftFrom, below);
        double growth = textBottom + memo.gapY - band.height;
        for (const auto &other : band.objects)
            if (other->kind() == ObjectKind::Line && other->top >= below && textBottom > other->top + kFitTolerance)
                growth = std::max(growth, textBottom - other->top
                                              + static_cast<const TemplateLine &>(*other).lineWidth / 2);
        frame.rowGrowth = std::max(frame.rowGrowth, growth);
    }
    frame.rowHeight = band.height + frame.rowGrowth;
}

PageFrame frameOf(const TemplatePage &page)
{
    PageFrame frame;
    frame.area = page.printableArea();
    frame.header = page.firstBand(BandKind::PageHeader);
    frame.data = page.firstBand(BandKind::MasterData);
    frame.footer = page.firstBand(BandKind::PageFooter);
    frame.columns = frame.data ? std::max(1, frame.data->columns) : 1;
    frame.rowHeight = frame.data ? frame.data->height : 0;
    if (frame.data)
        fitRowToTexts(frame);
    frame.firstRowTop = frame.area.top() + (frame.header ? frame.header->height : 0);
    frame.footerTop = frame.area.bottom() - (frame.footer ? frame.footer->height : 0);
    return frame;
}

// Walks the rows of `recordCount` records; calls newPage() before the first
// row of every page and row(top, firstRecord, cells) for every row.
template <class NewPage, class Row>
void walkRows(const PageFrame &frame, int recordCount, NewPage newPage, Row row)
{
    newPage();
    if (!frame.data)
        return;
    double top = frame.firstRowTop;
    int rowsOnPage = 0;
    for (int first = 0; first < recordCount; first += frame.columns) {
        if (rowsOnPage > 0 && frame.footerTop - top < frame.rowHeight - kFitTolerance) {
            newPage();
            top = frame.firstRowTop;
            rowsOnPage = 0;
        }
        row(top, first, std::min(frame.columns, recordCount - first), rowsOnPage);
        top += frame.rowHeight;
        ++rowsOnPage;
    }
}

Pagination paginate(const PageFrame &frame, int recordCount)
{
    Pagination pagination;
    walkRows(
        frame, recordCount, [&] { pagination.cellsPerPage.push_back(0); },
        [&](double, int, int cells, int) { pagination.cellsPerPage.back() += cells; });
    return pagination;
}

// A text object ready to be evaluated many times.
struct CompiledMemo
{
    const TemplateMemo *memo = nullptr;
    std::vector<MemoPart> parts;
    FontSpec font;
    std::unique_ptr<TextWidthCache> widths;   // only for objects that fit their text
};

class PageBuilder
{
public:
    PageBuilder(const TemplatePage &page, const PageFrame &frame, const GetValueHandler &getValue)
        : m_page(page), m_frame(frame), m_getValue(getValue)
    {
        compileBand(m_frame.header, m_header);
        compileBand(m_frame.data, m_data);
        compileBand(m_frame.footer, m_footer);
    }

    std::vector<double> narrowestFittingColumns(int firstRecord, int endRecord, const std::vector<int> &pixelSizes)
    {
        std::vector<double> narrowest(pixelSizes.size(), 0.0);
        for (CompiledMemo &compiled : m_data) {
            if (!compiled.memo->autoWidth)
                continue;
            // Each height's widths, and the free space a fitting text leaves.
            std::vector<std::pair<TextWidthCache, double>> sizes;
            sizes.reserve(pixelSizes.size());
            for (const int pixels : pixelSizes) {
                FontSpec font = compiled.font;
                font.pixelSize = pixels;
                sizes.emplace_back(TextWidthCache(font), QFontMetricsF(ToQFont(font)).horizontalAdvance(QLatin1Char('0')));
            }
            const double start = compiled.memo->left + compiled.memo->gapX;
            for (int record = firstRecord; record < endRecord; ++record) {
                const QString text = evaluate(compiled, record, 0);
                for (size_t i = 0; i < sizes.size(); ++i)
                    narrowest[i] = std::max(narrowest[i], start + sizes[i].first.width(text) + sizes[i].second);
            }
        }
        return narrowest;
    }

    PreparedPage startPage(int cellCount, int firstRecord)
    {
        PreparedPage prepared;
        prepared.paperSize = m_page.paperSizeUnits();
        prepared.printableArea = m_frame.area;
        prepared.paperWidthMm = m_page.paperWidthMm;
        prepared.paperHeightMm = m_page.paperHeightMm;
        prepared.leftMarginMm = m_page.leftMarginMm;
        prepared.topMarginMm = m_page.topMarginMm;
        prepared.rightMarginMm = m_page.rightMarginMm;
        prepared.bottomMarginMm = m_page.bottomMarginMm;
        prepared.duplexLongEdge = m_page.duplex == DuplexMode::Vertical;
        prepared.columns = m_frame.columns;
        prepared.columnWidth = m_frame.data ? m_frame.data->columnWidth : 0;
        prepared.rowHeight = m_frame.rowHeight;
        prepared.cellCount = cellCount;
        prepared.texts.reserve(m_header.size() + m_footer.size() + m_data.size() * size_t(cellCount));
        prepared.lines.reserve(lineCount(m_frame.header) + lineCount(m_frame.footer)
                               + lineCount(m_frame.data) * size_t(cellCount));
        if (m_frame.header)
            addBand(prepared, *m_frame.header, m_header, m_frame.area.topLeft(), firstRecord, -1, -1);
        return prepared;
    }

    void addCell(PreparedPage &prepared, double rowTop, int record, int row, int column)
    {
        const TemplateBand &band = *m_frame.data;
        const double left = m_frame.area.left() + band.left + column * (band.columnWidth + band.columnGap);
        addBand(prepared, band, m_data, QPointF(left, rowTop), record, row, column);
    }

    void finishPage(PreparedPage &prepared, int lastRecord)
    {
        if (m_frame.footer)
            addBand(prepared, *m_frame.footer, m_footer,
                    QPointF(m_frame.area.left(), m_frame.footerTop), lastRecord, -1, -1);
    }

private:
    static size_t lineCount(const TemplateBand *band)
    {
        if (!band)
            return 0;
        size_t count = 0;
        for (const auto &object : band->objects) {
            if (object->kind() == ObjectKind::Line)
                ++count;
            else if (object->kind() == ObjectKind::Memo) {
                const FrameSpec &frame = static_cast<const TemplateMemo &>(*object).frame;
                count += size_t(frame.top) + frame.left + frame.bottom + frame.right;
            }
        }
        return count;
    }

    void compileBand(const TemplateBand *band, std::vector<CompiledMemo> &memos)
    {
        if (!band)
            return;
        for (const auto &object : band->objects) {
            if (object->kind() != ObjectKind::Memo)
                continue;
            const auto &memo = static_cast<const TemplateMemo &>(*object);
            CompiledMemo compiled;
            compiled.memo = &memo;
            compiled.parts = memo.countOf.isEmpty() ? ParseMemoText(memo.text)
                                                    : ParseCountedText(memo.text, memo.countOf);
            compiled.font = memo.font.fontSpec();
            if (memo.autoWidth)
                compiled.widths = std::make_unique<TextWidthCache>(compiled.font);
            memos.push_back(std::move(compiled));
        }
    }

    // A text that is one expression takes the value's own string, so a
    // question costs no copy.
    QString evaluate(const CompiledMemo &memo, int record, int cellCount)
    {
        if (memo.parts.size() == 1)
            return evaluatePart(memo.parts.front(), record, cellCount);
        QString text;
        for (const MemoPart &part : memo.parts)
            text += evaluatePart(part, record, cellCount);
        return text;
    }

    QString evaluatePart(const MemoPart &part, int record, int cellCount)
    {
        switch (part.kind) {
        case MemoPart::Kind::Literal:
            return part.text;
        case MemoPart::Kind::Count:
            // Only the master-data band has cells; the count is per page.
            if (m_frame.data && part.text.compare(m_frame.data->name, Qt::CaseInsensitive) == 0)
                return QString::number(cellCount);
            return QStringLiteral("0");
        case MemoPart::Kind::Variable: {
            QVariant value;
            if (m_getValue)
                m_getValue(part.text, record, value);
            return value.toString();
        }
        }
        return QString();
    }

    void addBand(PreparedPage &prepared, const TemplateBand &band, std::vector<CompiledMemo> &memos,
                 QPointF origin, int record, int row, int column)
    {
        auto memo = memos.begin();
        const bool grows = &band == m_frame.data && m_frame.rowGrowth > 0;
        for (const auto &object : band.objects) {
            if (object->kind() == ObjectKind::Line) {
                const auto &line = static_cast<const TemplateLine &>(*object);
                LineItem item = placedItem<LineItem>(line.name, band.bandKind, record, row, column);
                const double shift = grows && line.top >= m_frame.shiftFrom ? m_frame.rowGrowth : 0;
                item.from = origin + QPointF(line.left, line.top + shift);
                item.to = item.from + QPointF(line.width, 0);
                item.color = line.color;
                item.width = line.lineWidth;
                prepared.lines.push_back(std::move(item));
            } else if (object->kind() == ObjectKind::Memo) {
                addMemo(prepared, band, *memo++, origin, record, row, column);
            }
        }
    }

    void addMemo(PreparedPage &prepared, const TemplateBand &band, CompiledMemo &compiled,
                 QPointF origin, int record, int row, int column)
    {
        const TemplateMemo &memo = *compiled.memo;
        TextItem item = placedItem<TextItem>(memo.name, band.bandKind, record, row, column);
        item.text = evaluate(compiled, record, prepared.cellCount);
        item.font = compiled.font;
        double width = memo.width;
        if (compiled.widths)
            width = compiled.widths->width(item.text) + 2 * memo.gapX;
        const bool inRow = &band == m_frame.data;
        const double top = inRow ? drawnTop(memo) : memo.top;
        double height = memo.height;
        if (memo.stretchMode == StretchMode::MaxHeight)
            height = std::max(0.0, (inRow ? m_frame.rowHeight : band.height) - top);
        item.rect = QRectF(origin.x() + memo.left, origin.y() + top, width, height);
        item.hAlign = memo.hAlign;
        item.vAlign = memo.vAlign;
        // A text sized to itself cannot need clipping; drawing it unclipped keeps
        // the last glyph whole where another resolution rounds advances up.
        item.clip = memo.clip && !memo.autoWidth;
        item.color = memo.font.color;
        item.gapX = memo.gapX;
        item.gapY = memo.gapY;
        addFrame(prepared, memo, item);
        prepared.texts.push_back(std::move(item));
    }

    static void addFrame(PreparedPage &prepared, const TemplateMemo &memo, const TextItem &text)
    {
        const FrameSpec &frame = memo.frame;
        if (!frame.any())
            return;
        const QRectF &r = text.rect;
        auto add = [&](QPointF from, QPointF to) {
            LineItem line = placedItem<LineItem>(memo.name, text.band, text.record, text.row, text.column);
            line.from = from;
            line.to = to;
            line.color = frame.color;
            line.width = frame.width;
            prepared.lines.push_back(std::move(line));
        };
        if (frame.top)
            add(r.topLeft(), r.topRight());
        if (frame.left)
            add(r.topLeft(), r.bottomLeft());
        if (frame.bottom)
            add(r.bottomLeft(), r.bottomRight());
        if (frame.right)
            add(r.topRight(), r.bottomRight());
    }

    const TemplatePage &m_page;
    const PageFrame &m_frame;
    const GetValueHandler &m_getValue;
    std::vector<CompiledMemo> m_header, m_data, m_footer;
};

} // namespace

double NarrowestFittingColumn(const ReportTemplate &report, int recordCount,
                              const GetValueHandler &getValue, int pixelSize)
{
    return NarrowestFittingColumns(report, 0, recordCount, getValue, {pixelSize}).front();
}

std::vector<double> NarrowestFittingColumns(const ReportTemplate &report, int firstRecord, int endRecord,
                                            const GetValueHandler &getValue, const std::vector<int> &pixelSizes)
{
    const TemplatePage *page = report.reportPage();
    if (!page)
        return std::vector<double>(pixelSizes.size(), 0.0);
    std::vector<int> sizes;
    for (const int pixels : pixelSizes)
        sizes.push_back(std::max(1, pixels));
    const PageFrame frame = frameOf(*page);
    PageBuilder builder(*page, frame, getValue);
    return builder.narrowestFittingColumns(std::max(0, firstRecord), std::max(0, endRecord), sizes);
}

PreparedReport PrepareReportPages(const ReportTemplate &report, int recordCount,
                                  const GetValueHandler &getValue, const PageSink &sink)
{
    PreparedReport prepared;
    const TemplatePage *page = report.reportPage();
    if (page) {
        recordCount = std::max(0, recordCount);
        const PageFrame frame = frameOf(*page);
        // First pass: how many cells each page takes, so that every page is
        // known before it is built and its items are allocated once.
        const Pagination pagination = paginate(frame, recordCount);

        PageBuilder builder(*page, frame, getValue);
        std::optional<PreparedPage> current;
        size_t started = 0;
        int nextRecord = 0;
        walkRows(
            frame, recordCount,
            [&] {
                if (current) {
                    builder.finishPage(*current, nextRecord - 1);
                    sink(std::move(*current));
                }
                current = builder.startPage(pagination.cellsPerPage[started++], nextRecord);
            },
            [&](double top, int first, int cells, int row) {
                for (int c = 0; c < cells; ++c)
                    builder.addCell(*current, top, first + c, row, c);
                nextRecord = first + cells;
            });
        builder.finishPage(*current, std::max(0, nextRecord - 1));
        sink(std::move(*current));
    }
    return prepared;
}

PreparedReport PrepareReport(const ReportTemplate &report, int recordCount, const GetValueHandler &getValue)
{
    std::vector<PreparedPage> pages;
    PreparedReport prepared = PrepareReportPages(report, recordCount, getValue,
                                                 [&](PreparedPage &&page) { pages.push_back(std::move(page)); });
    prepared.pages = std::move(pages);
    return prepared;
}

int LargestFittingPixels(const ColumnMeasure &measure, double columnWidth, int fitting, int tooLarge, int guess)
{
    int low = std::max(0, fitting), high = std::max(low + 1, tooLarge);
    // Widths follow the height almost in step, so the guess and its
    // neighbours usually settle it; halving finds the rest.
    while (high - low > 1) {
        guess = std::clamp(guess, low + 1, high - 1);
        std::vector<int> tries;
        for (const int pixels : {guess - 1, guess, guess + 1})
            if (pixels > low && pixels < high)
                tries.push_back(pixels);
        const std::vector<double> narrowest = measure(tries);
        for (size_t i = 0; i < tries.size(); ++i) {
            if (narrowest[i] <= columnWidth + kFitTolerance)
                low = std::max(low, tries[i]);
            else
                high = std::min(high, tries[i]);
        }
        guess = low + (high - low) / 2;
    }
    return std::max(1, low);
}

} // namespace numerelle::report
