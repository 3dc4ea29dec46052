// A class set against its yardstick in one run: 50 pupils with 100 questions
// each, drawn, laid out with their answer pages, stamped with name and code
// and written to one PDF, against 50 single sheets of the same kind, each
// drawn, laid out with its answers and written to a PDF of its own.
#include "../tests/common/worksheet_fixture.h"

#include "core/sheetrecipe.h"
#include "core/questionlist.h"
#include "export/exportfile.h"
#include "export/exportformats.h"
#include "worksheet/setlayout.h"
#include "worksheet/worksheet.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <vector>

using namespace numerelle;
using namespace numerelle::report;

namespace {

constexpr int kPupils = 50;

SheetRecipe HundredQuestions()
{
    SheetRecipe recipe;
    recipe.simple.countTexts[0] = QStringLiteral("20");  // addition within 10
    recipe.simple.countTexts[6] = QStringLiteral("20");  // subtraction with borrowing
    recipe.simple.countTexts[12] = QStringLiteral("20"); // the multiplication table
    recipe.simple.countTexts[14] = QStringLiteral("40"); // exact division
    return recipe;
}

WorksheetSettings WithAnswers()
{
    WorksheetSettings settings;
    settings.answerPages = AnswerPages::AfterQuestions;
    return settings;
}

void BM_ClassSetToOnePdf(benchmark::State &state)
{
    testcommon::EnsureGuiApplication();
    const SheetRecipe recipe = HundredQuestions();
    const ExportFormat &pdf = *FindExportFormatForPath(QStringLiteral("set.pdf"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("set.pdf"));
    int pages = 0;
    for (auto _ : state) {
        std::vector<QuestionList> lists(kPupils);
        std::vector<SetVariant> variants;
        for (int k = 0; k < kPupils; ++k) {
            const std::uint32_t seed = VariantSeed(2024, k);
            RunSheetRecipe(lists[std::size_t(k)], recipe, seed);
            variants.push_back({&lists[std::size_t(k)], {QStringLiteral("学生%1").arg(k + 1), SheetCode(recipe, seed)}});
        }
        Worksheet worksheet;
        SetRefreshResult set = RefreshSet(worksheet, variants, WithAnswers());
        pages = set.totalPages;
        exportReport(JoinPages(std::move(set.variants)), path, pdf);
    }
    state.counters["pages"] = pages;
    state.SetItemsProcessed(state.iterations() * kPupils);
}
BENCHMARK(BM_ClassSetToOnePdf)->Unit(benchmark::kMillisecond);

// The yardstick: one sheet, as the command line makes it, 50 times.
void BM_SingleSheetFiftyTimes(benchmark::State &state)
{
    testcommon::EnsureGuiApplication();
    const SheetRecipe recipe = HundredQuestions();
    const ExportFormat &pdf = *FindExportFormatForPath(QStringLiteral("sheet.pdf"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
    for (auto _ : state)
        for (int k = 0; k < kPupils; ++k) {
            QuestionList list;
            RunSheetRecipe(list, recipe, VariantSeed(2024, k));
            Worksheet worksheet;
            exportReport(*worksheet.refresh(list, WithAnswers())->pages, path, pdf);
        }
    state.SetItemsProcessed(state.iterations() * kPupils);
}
BENCHMARK(BM_SingleSheetFiftyTimes)->Unit(benchmark::kMillisecond);

} // namespace
