/*
 * Times the worksheet's layout, the painting of one page and the export of a whole PDF, with the
 * template, the application object and the answer handler taken from the shared test fixture.
 * Questions are generated here and reach PrepareReport through that handler. Only BM_Prepare has
 * the layout inside its timed loop; the other two reuse one prepared report for all iterations.
 */
#include "../tests/common/worksheet_fixture.h"

#include "worksheet/layoutengine.h"
#include "render/pagepainter.h"
#include "worksheet/reporttemplate.h"

#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace numerelle::report;

namespace {

using numerelle::testcommon::AnswerFrom;
using numerelle::testcommon::EnsureGuiApplication;

// The template as the default refresh leaves it: 6 columns, "黑体" 16 pt.
ReportTemplate Worksheet()
{
    return numerelle::testcommon::SixColumnWorksheet();
}

// Right-aligned questions of the usual shape.
QStringList Questions(int count)
{
    // The operands repeat after 97 and 13 rows, and the padding gives every line the same 7
    // characters: row 0 is 0+1 with two and one leading spaces.
    QStringList lines;
    lines.reserve(count);
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("%1+%2=").arg(i % 97, 3).arg(i % 13 + 1, 2);
    return lines;
}

void BM_Prepare(benchmark::State &state)
{
    EnsureGuiApplication();
    const ReportTemplate report = Worksheet();
    const int rows = int(state.range(0));
    const QStringList lines = Questions(rows);
    const GetValueHandler answer = AnswerFrom(lines);
    int pages = 0;
    for (auto _ : state) {
        const PreparedReport prepared = PrepareReport(report, rows, answer);
        // Kept outside the loop so that the counter can report the page count of the last
        // iteration.
        pages = prepared.pageCount();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = pages;
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_Prepare)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_PaintPage(benchmark::State &state)
{
    EnsureGuiApplication();
    // The benchmark argument is a percentage: 200 paints at scale 2.0, with four times the pixels
    // of 100.
    const double scale = double(state.range(0)) / 100;
    const QStringList lines = Questions(168);
    const PreparedReport prepared = PrepareReport(Worksheet(), 168, AnswerFrom(lines));
    const PreparedPage &page = prepared.pages.front();
    // Allocated once, so the loop times the painting and not the image's creation.
    QImage image((page.paperSize * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        PaintPreparedPage(painter, page, QPointF(0, 0), scale);
    }
}
BENCHMARK(BM_PaintPage)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_PdfAllPages(benchmark::State &state)
{
    EnsureGuiApplication();
    const int rows = 10000;
    const QStringList lines = Questions(rows);
    const PreparedReport prepared = PrepareReport(Worksheet(), rows, AnswerFrom(lines));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
    for (auto _ : state) {
        // Each iteration writes the same path again, and the directory is removed with dir at the
        // end.
        QPdfWriter writer(path);
        writer.setResolution(600);
        // Set before the painter begins, so that it holds for the first page too.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        QPainter painter(&writer);
        const double scale = writer.resolution() / 96.0;
        for (size_t i = 0; i < prepared.pages.size(); ++i) {
            if (i > 0)
                writer.newPage();
            PaintPreparedPage(painter, prepared.pages[i], QPointF(0, 0), scale);
        }
    }
    state.counters["pages"] = prepared.pageCount();
}
BENCHMARK(BM_PdfAllPages)->Unit(benchmark::kMillisecond);

} // namespace
