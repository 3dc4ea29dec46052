/*
 * Times three stages of turning a list of questions into a worksheet: laying out the rows,
 * painting one prepared page into an image, and writing all the pages to a PDF. Each benchmark
 * first makes sure an application object exists, then passes the adjusted template and generated
 * questions to PrepareReport, which asks the answer handler for the values. The two painting
 * benchmarks prepare their report before the timed loop, so their figures leave the layout out.
 */
#include "report/fontsetup.h"
#include "report/layoutengine.h"
#include "report/pagepainter.h"
#include "report/reporttemplate.h"

#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace numerelle::report;

namespace {

void EnsureApplication()
{
    // The first benchmark to run creates the application and later ones find it, so the fonts are
    // set up once.
    if (QCoreApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication refers to argc and argv for its whole life, so both must outlive this call.
    static int argc = 1;
    static char name[] = "report_bench";
    static char *argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
    SetUpFonts();
}

// The template as the default refresh leaves it: 6 columns, "黑体" 16 pt.
ReportTemplate Worksheet()
{
    ReportTemplate report = ReportTemplate::loadWorksheet();
    auto *band = report.find<TemplateBand>(QStringLiteral("Band4"));
    band->columns = 6;
    band->columnWidth = band->width / 6;
    auto *memo = report.find<TemplateMemo>(QStringLiteral("Memo5"));
    memo->font.family = QStringLiteral("黑体");
    memo->font.setPointSize(16);
    // The memo ends 2 units above the band's bottom and the line starts 1 unit above it, so they
    // do not overlap.
    memo->top = band->height - memo->height - 2;
    auto *line = report.find<TemplateLine>(QStringLiteral("Line1"));
    line->width = band->columnWidth;
    line->top = band->height - 1;
    return report;
}

// Right-aligned questions of the usual shape.
QStringList Questions(int count)
{
    QStringList lines;
    lines.reserve(count);
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("%1+%2=").arg(i % 97, 3).arg(i % 13 + 1, 2);
    return lines;
}

GetValueHandler Answer(const QStringList &lines)
{
    // The handler holds a reference, so the list must outlive it; recNo counts from 0 and must
    // stay below the list's size.
    return [&lines](const QString &name, int recNo, QVariant &value) {
        if (name.compare(QLatin1String("daga"), Qt::CaseInsensitive) == 0)
            value = lines.at(recNo);
    };
}

void BM_Prepare(benchmark::State &state)
{
    EnsureApplication();
    const ReportTemplate report = Worksheet();
    const int rows = int(state.range(0));
    const QStringList lines = Questions(rows);
    const GetValueHandler answer = Answer(lines);
    int pages = 0;
    for (auto _ : state) {
        const PreparedReport prepared = PrepareReport(report, rows, answer);
        pages = prepared.pageCount();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = pages;
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_Prepare)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_PaintPage(benchmark::State &state)
{
    EnsureApplication();
    const double scale = double(state.range(0)) / 100;
    const QStringList lines = Questions(168);
    const PreparedReport prepared = PrepareReport(Worksheet(), 168, Answer(lines));
    const PreparedPage &page = prepared.pages.front();
    QImage image((page.paperSize * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        PaintPreparedPage(painter, page, QPointF(0, 0), scale);
    }
}
BENCHMARK(BM_PaintPage)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_PdfAllPages(benchmark::State &state)
{
    EnsureApplication();
    const int rows = 10000;
    const QStringList lines = Questions(rows);
    const PreparedReport prepared = PrepareReport(Worksheet(), rows, Answer(lines));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
    for (auto _ : state) {
        QPdfWriter writer(path);
        writer.setResolution(600);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        // Declared after the writer, so it is destroyed first and finishes the PDF while the
        // writer still exists.
        QPainter painter(&writer);
        // 600 / 96 = 6.25 device dots for each layout unit.
        const double scale = writer.resolution() / 96.0;
        for (size_t i = 0; i < prepared.pages.size(); ++i) {
            // The writer starts on its first page, so newPage is due only before the later ones.
            if (i > 0)
                writer.newPage();
            PaintPreparedPage(painter, prepared.pages[i], QPointF(0, 0), scale);
        }
    }
    state.counters["pages"] = prepared.pageCount();
}
BENCHMARK(BM_PdfAllPages)->Unit(benchmark::kMillisecond);

} // namespace
