/*
 * Builds a class set from one worksheet: RefreshSet refreshes it for one variant after another,
 * copies the resulting pages, has StampPages write the name and code into the copy, and adds up
 * the totals. JoinSetPages turns the collected variants into one report, splitting them at the
 * question page counts that RefreshSet recorded, so both vectors must stay in the same order. Text
 * items are found by band and object name, and a page without the wanted item is left without that
 * part of the stamp.
 */
#include "worksheet/setlayout.h"

#include "worksheet/textmeasure.h"

#include <QCoreApplication>
#include <QFontMetricsF>

#include <algorithm>
#include <iterator>

namespace numerelle::report {

namespace {

// Where the footer's text stands below its rule, and how high it is.
constexpr double kFooterTextTop = 3.77953;
constexpr double kFooterTextHeight = 22.67718;
constexpr double kFooterHeight = 30.23624;

TextItem *findText(PreparedPage &page, BandKind band, QLatin1String name)
{
    for (TextItem &item : page.texts)
        if (item.band == band && item.objectName == name)
            return &item;
    return nullptr;
}

// The footer's count sits at the right; the code takes the free space on
// the left in the same font and line.
TextItem codeItem(PreparedPage &page, const QString &code)
{
    TextItem item;
    if (const TextItem *count = findText(page, BandKind::PageFooter, role::kFooterCount)) {
        item = *count;
    } else {
        item.band = BandKind::PageFooter;
        item.font.family = QStringLiteral("Arial");
        const QRectF area = page.printableArea;
        // With no count to copy, the box is placed from the page's bottom: its top is 30.23624 -
        // 3.77953 = 26.45671 above it, so a box 22.67718 high ends 3.77953 above the bottom.
        item.rect = QRectF(area.left(), area.bottom() - kFooterHeight + kFooterTextTop, area.width(),
                           kFooterTextHeight);
    }
    // The copy still bears the count's name; renaming it keeps the two footer texts apart for
    // look-ups by name.
    item.objectName = role::kSheetCode;
    item.hAlign = HAlign::Left;
    item.text = SheetCodeText(code);
    return item;
}

void combineFit(LayoutFit &total, const LayoutFit &fit, bool first)
{
    if (first) {
        total = fit;
        return;
    }
    total.columns = std::min(total.columns, fit.columns);
    total.shrunkQuestions += fit.shrunkQuestions;
    // Zero stands for "nothing shrunk yet", so a plain minimum would stick at 0: a total of 0
    // joined with 8 gives 8, and a later 6 gives 6.
    if (fit.shrunkQuestions > 0)
        total.smallestPoints = total.smallestPoints > 0 ? std::min(total.smallestPoints, fit.smallestPoints)
                                                        : fit.smallestPoints;
    if (fit.steppedIn())
        total.columnsAtFullSize = total.steppedIn() && total.columnsAtFullSize > 0
            ? std::min(total.columnsAtFullSize, fit.columnsAtFullSize)
            : fit.columnsAtFullSize;
}

} // namespace

QString SheetCodeText(const QString &code)
{
    return QCoreApplication::translate("Worksheet", "卷号:%1").arg(code);
}

QString StampPages(std::vector<PreparedPage> &pages, const SheetStamp &stamp)
{
    QString printed = stamp.name;
    for (PreparedPage &page : pages) {
        if (!stamp.name.isEmpty())
            if (TextItem *blank = findText(page, BandKind::PageHeader, role::kNameBlank)) {
                // The blank clips at its edges: shorten the name to what it shows.
                const QFontMetricsF metrics(ToQFont(blank->font));
                // The label already in the blank takes its share: a blank 100 wide with gapX 2 and
                // a label measuring 36 leaves 60 for the name.
                const double room = blank->rect.width() - 2 * blank->gapX - metrics.horizontalAdvance(blank->text);
                printed = metrics.horizontalAdvance(stamp.name) <= room
                    ? stamp.name
                    : metrics.elidedText(stamp.name, Qt::ElideRight, std::max(0.0, room));
                // Eliding into almost no room can give an empty text; the mark still shows that a
                // name was cut.
                if (printed.isEmpty())
                    printed = QStringLiteral("…");
                blank->text += printed;
            }
        if (stamp.code.isEmpty())
            continue;
        if (stamp.codeInHeader)
            if (TextItem *date = findText(page, BandKind::PageHeader, role::kDateBlank))
                date->text = SheetCodeText(stamp.code);
        // The push may move the items in memory, so pointers from findText must not be used after
        // it.
        page.texts.push_back(codeItem(page, stamp.code));
    }
    return printed;
}

SetRefreshResult RefreshSet(Worksheet &worksheet, const std::vector<SetVariant> &variants,
                            const WorksheetSettings &settings, const RefreshProgress &progress)
{
    long long total = 0;
    for (const SetVariant &variant : variants)
        total += variant.list->count();
    SetRefreshResult result;
    long long before = 0;
    for (const SetVariant &variant : variants) {
        RefreshProgress part;
        // Progress counts over the whole set: with lists of 100 and 200 questions, 50 done in the
        // second is reported as 150 of 300.
        if (progress)
            part = [&](long long done, long long) { return progress(before + done, total); };
        std::optional<RefreshResult> refreshed = worksheet.refresh(*variant.list, settings, part);
        before += variant.list->count();
        // An empty list or a template without a question band gives no result; the variant gets no
        // entry, so the result can hold fewer variants than were passed in.
        if (!refreshed)
            continue;
        // The worksheet shares these pages with its result, so the stamp goes into a copy.
        PreparedReport pages = *refreshed->pages;
        const QString printed = StampPages(pages.pages, variant.stamp);
        if (printed != variant.stamp.name)
            result.shortenedNames << QStringLiteral("%1 → %2").arg(variant.stamp.name, printed);
        combineFit(result.fit, refreshed->fit, result.variants.empty());
        result.questions += variant.list->count();
        result.totalPages += pages.pageCount();
        result.questionPages.push_back(refreshed->questionPages);
        result.variants.push_back(std::move(pages));
    }
    result.totalsText = SetTotalsText(int(result.variants.size()), result.questions, result.totalPages);
    return result;
}

PreparedReport JoinPages(std::vector<PreparedReport> variants)
{
    PreparedReport joined;
    for (PreparedReport &variant : variants) {
        // The first report with content is taken whole, which keeps its other fields; the later
        // ones add just their pages and shrunk cells.
        if (joined.pages.empty() && joined.shrunkCells == 0) {
            joined = std::move(variant);
            continue;
        }
        joined.shrunkCells += variant.shrunkCells;
        if (variant.shrunkCells > 0)
            joined.smallestShrunkPixels = joined.smallestShrunkPixels > 0
                ? std::min(joined.smallestShrunkPixels, variant.smallestShrunkPixels)
                : variant.smallestShrunkPixels;
        joined.pages.insert(joined.pages.end(), std::make_move_iterator(variant.pages.begin()),
                            std::make_move_iterator(variant.pages.end()));
    }
    return joined;
}

PreparedReport JoinSetPages(std::vector<PreparedReport> variants, const std::vector<int> &questionPages,
                            AnswerPlace place)
{
    if (place == AnswerPlace::AfterEachSheet)
        return JoinPages(std::move(variants));
    const std::size_t count = variants.size();
    // The second half receives the answer pages: with 3 variants, slots 0 to 2 keep the questions
    // and 3 to 5 get the answers. Resizing comes before any reference into the vector is taken, as
    // it may move the elements.
    variants.resize(2 * count);
    for (std::size_t k = 0; k < count; ++k) {
        std::vector<PreparedPage> &pages = variants[k].pages;
        // The clamp keeps the split inside the pages, and at() throws if there are fewer counts
        // than variants. With 5 pages and a count of 3, the last 2 move.
        const auto keys = pages.begin() + std::min<std::ptrdiff_t>(questionPages.at(k), std::ptrdiff_t(pages.size()));
        // The shrunk cells are counted on the question pages, which stay.
        variants[count + k].pages.assign(std::make_move_iterator(keys), std::make_move_iterator(pages.end()));
        pages.erase(keys, pages.end());
    }
    return JoinPages(std::move(variants));
}

QString SetTotalsText(int variants, int questions, int totalPages)
{
    return QCoreApplication::translate("Worksheet", "%n 份, 总题量: %1 题, 总页数: %2 页", nullptr, variants)
        .arg(questions)
        .arg(totalPages);
}

} // namespace numerelle::report
