#include "worksheet/answerpages.h"

#include "worksheet/layoutengine.h"
#include "worksheet/textmeasure.h"
#include "worksheet/worksheetvalues.h"

#include "core/customspace.h"

#include <QCoreApplication>

#include <cmath>
#include <map>
#include <memory>

namespace numerelle::report {

namespace {

// Measures texts at whole pixel heights of one family, as they are drawn.
class FontSizes
{
public:
    explicit FontSizes(FontSpec font) : m_font(std::move(font)) {}

    double width(const QString &text, int pixels)
    {
        auto &cache = m_caches[pixels];
        if (!cache) {
            FontSpec fontSpec = m_font;
            fontSpec.pixelSize = pixels;
            cache = std::make_unique<TextWidthCache>(fontSpec);
        }
        return cache->width(text);
    }

    double ascent(int pixels) const
    {
        FontSpec fontSpec = m_font;
        fontSpec.pixelSize = pixels;
        return QFontMetricsF(ToQFont(fontSpec)).ascent();
    }

private:
    FontSpec m_font;
    std::map<int, std::unique_ptr<TextWidthCache>> m_caches;
};

// A question with its answer is often wider than its column; left as it is
// it would be drawn over the next cell, or past the paper's edge in the last
// column. Such a cell gets the largest whole pixel height at which it fits,
// on the baseline of its neighbours. It must fit at the size the documents
// write too, whole half points, which can be up to a third of a pixel larger.
double writtenWidth(FontSizes &sizes, const QString &text, int pixels)
{
    FontSpec font;
    font.pixelSize = pixels;
    const double written = std::max<double>(pixels, fontHalfPoints(font) / 1.5);
    return sizes.width(text, pixels) * written / pixels;
}

void FitCellsToColumns(PreparedPage &page)
{
    std::unique_ptr<FontSizes> sizes;
    for (TextItem &cell : page.texts) {
        if (cell.band != BandKind::MasterData || cell.objectName != QLatin1String("Memo5")
            || cell.rect.width() <= page.columnWidth)
            continue;
        if (!sizes)
            sizes = std::make_unique<FontSizes>(cell.font);
        const double room = page.columnWidth - 2 * cell.gapX;
        const int original = std::max(1, int(std::lround(cell.font.pixelSize)));
        const double width = sizes->width(cell.text, original);
        int pixels = width > 0 ? std::max(1, std::min(original, int(original * room / width))) : original;
        while (pixels > 1 && writtenWidth(*sizes, cell.text, pixels) > room)
            --pixels;
        cell.font.pixelSize = pixels;
        const double fitted = sizes->width(cell.text, pixels) + 2 * cell.gapX;
        cell.rect.setTop(cell.rect.top() + sizes->ascent(original) - sizes->ascent(pixels));
        cell.rect.setWidth(fitted);
    }
}

} // namespace

QString AnswerPagesTitle()
{
    return QCoreApplication::translate("Worksheet", "数学口算练习(答案)");
}

void AnswerPageGetValue(const QuestionList &list, const QString &name, int recNo, QVariant &value)
{
    QVariant question;
    ReportVariableValue(list, name, recNo, question);
    if (question.isValid())
        value = AnswerKeyLine(question.toString(), list.answer(recNo));
}

void PrepareAnswerPages(const ReportTemplate &worksheet, const QuestionList &list, const PageSink &sink)
{
    ReportTemplate key(worksheet);
    if (auto *title = key.find<TemplateMemo>(QStringLiteral("Memo2"))) {
        title->text = AnswerPagesTitle();
        // The longer title would be clipped by the box sized for the
        // question pages' one; it grows to the right instead.
        title->autoWidth = true;
    }
    PrepareReportPages(
        key, list.count(),
        [&list](const QString &name, int recNo, QVariant &value) { AnswerPageGetValue(list, name, recNo, value); },
        CellFit{}, [&sink](PreparedPage &&page) {
            FitCellsToColumns(page);
            sink(std::move(page));
        });
}

PreparedReport PrepareAnswerPages(const ReportTemplate &worksheet, const QuestionList &list)
{
    PreparedReport pages;
    PrepareAnswerPages(worksheet, list, [&pages](PreparedPage &&page) { pages.pages.push_back(std::move(page)); });
    return pages;
}

} // namespace numerelle::report
