/*
 * Shows that laying out more rows costs no allocations beyond a fixed allowance per page. The
 * global operator new is replaced by one that counts, allocationsToPrepare reads the counter
 * before and after a PrepareReport call, and the test compares 10000 with 20000 records. Where the
 * replacement is left out, the test skips itself.
 */
#include "../common/page_items.h"

#include "worksheet/layoutengine.h"
#include "worksheet/reporttemplate.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

// Counts every allocation of the program, so that a preparation can be
// shown not to allocate per row beyond its display items.
namespace {
std::atomic<long> g_allocations{0};
}

#include "../common/sanitized.h"

#ifndef NUMERELLE_SANITIZED
void *operator new(std::size_t size)
{
    ++g_allocations;
    // malloc(0) may return null, yet operator new must return a non-null pointer for size 0, so
    // one byte is asked for.
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void *p) noexcept { std::free(p); }
// Sized deletes must also reach free, since the memory came from malloc.
void operator delete(void *p, std::size_t) noexcept { std::free(p); }
#define NUMERELLE_COUNTS_ALLOCATIONS 1
#endif

using namespace numerelle::report;
using namespace numerelle::report::fixture;

namespace {

#ifdef NUMERELLE_COUNTS_ALLOCATIONS
long allocationsToPrepare(const ReportTemplate &report, int records, const GetValueHandler &answer, int *pages)
{
    const long before = g_allocations.load();
    const PreparedReport prepared = PrepareReport(report, records, answer);
    const long used = g_allocations.load() - before;
    *pages = prepared.pageCount();
    return used;
}
#endif

TEST(LayoutAllocation, ExtraRowsCostNoAllocationsBeyondTheirPages)
{
#ifndef NUMERELLE_COUNTS_ALLOCATIONS
    GTEST_SKIP() << "the sanitizer owns operator new";
#else
    EnsureGuiApplication();
    ReportTemplate report = ReportTemplate::loadWorksheet();
    auto *band = report.questionBand();
    band->columns = 6;
    band->columnWidth = band->width / 6;

    const QStringList lines = NumberedQuestions(20000);
    const GetValueHandler answer = AnswerFrom(lines);
    int warmPages = 0, smallPages = 0, largePages = 0;
    // Its count is dropped: filling the caches would otherwise be charged to small and hide growth
    // in large.
    allocationsToPrepare(report, 100, answer, &warmPages);   // font caches
    const long small = allocationsToPrepare(report, 10000, answer, &smallPages);
    const long large = allocationsToPrepare(report, 20000, answer, &largePages);

    const long extraRows = 10000;
    const long extraPages = largePages - smallPages;
    ASSERT_GT(extraPages, 0);
    // A page allocates its item lists and its footer text; a row nothing.
    EXPECT_LE(large - small, 16 * extraPages) << "for " << extraRows << " rows on " << extraPages << " pages";
#endif
}

} // namespace
