// Speed of the exports: 10,000 questions prepared by the worksheet with its
// default settings (6 columns, 60 pages), written to a file in each format
// through the safe writer, as the export command does.
#include "../tests/common/worksheet_fixture.h"

#include "core/questionlist.h"
#include "export/exportfile.h"
#include "export/exportformats.h"
#include "worksheet/worksheet.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace numerelle;
using namespace numerelle::report;

namespace {

constexpr int kQuestions = 10000;

const PreparedReport &Pages()
{
    static const PreparedReport pages = [] {
        testcommon::EnsureGuiApplication();
        QuestionList list;
        for (int i = 0; i < kQuestions; ++i)
            list.append(QStringLiteral("%1%2%3=").arg(i % 97 + 1, 3).arg(QChar(u"+-×÷"[i % 4])).arg(i % 89 + 1));
        Worksheet worksheet;
        return *worksheet.refresh(list, WorksheetSettings())->pages;
    }();
    return pages;
}

void BM_Export(benchmark::State &state)
{
    const ExportFormat &format = exportFormats().at(size_t(state.range(0)));
    const PreparedReport &pages = Pages();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet") + QLatin1String(format.extension));
    for (auto _ : state)
        exportReport(pages, path, format);
    state.SetItemsProcessed(state.iterations() * kQuestions);
    state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
    state.counters["pages"] = pages.pageCount();
    state.counters["file_bytes"] = double(QFileInfo(path).size());
}
BENCHMARK(BM_Export)
    ->ArgName("format")
    ->DenseRange(0, int(exportFormats().size()) - 1) // in the order of the save dialog
    ->Unit(benchmark::kMillisecond);

} // namespace
