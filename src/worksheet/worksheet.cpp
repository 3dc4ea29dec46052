/*
 * Lays a question list out on the report template, choosing how many columns and which font size
 * hold every question. refresh and refreshInto both run prepare, which writes the settings into
 * m_report, measures the questions, steps in where they are too wide, and then produces question
 * pages followed by answer pages. refresh keeps the pages in m_pages and shares them with its
 * result, while refreshInto passes them to a sink and clears m_pages. The row spacing methods
 * change the band height in m_report, which later refreshes start from. A progress callback
 * returning false leaves prepare by throwing RefreshCancelled.
 */
#include "worksheet/worksheet.h"

#include "worksheet/answerpages.h"
#include "worksheet/layoutengine.h"
#include "worksheet/textmeasure.h"
#include "worksheet/worksheetvalues.h"

#include <QFontMetricsF>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <exception>
#include <optional>
#include <thread>

namespace numerelle::report {

namespace {

// The fit's widths over every record. On a long sheet measuring is most of
// a refresh, so the records are shared among a few threads: the caller's
// share asks `getValue`, which reports progress, the others `quietValue`.
std::vector<double> NarrowestFittingColumnsShared(const ReportTemplate &report, int recordCount,
                                                  const GetValueHandler &getValue,
                                                  const GetValueHandler &quietValue,
                                                  const std::vector<int> &pixelSizes)
{
    constexpr int kRecordsPerShare = 50000;
    // At most 4 shares, and no more than the records fill: 120000 records make 2, and fewer than
    // 100000 stay on the calling thread. hardware_concurrency may report 0, hence the lower bound
    // of 1.
    const int shares = int(std::min<long long>({std::max(1u, std::thread::hardware_concurrency()), 4,
                                                std::max(1, recordCount / kRecordsPerShare)}));
    if (shares < 2 || !FontsOnManyThreads())
        return NarrowestFittingColumns(report, 0, recordCount, getValue, pixelSizes);
    // Neighbouring shares use the same formula for their common border, so no record is missed or
    // measured twice: 100001 records in 2 shares split at 50000. The wide product avoids overflow.
    const auto start = [&](int share) { return int(static_cast<long long>(recordCount) * share / shares); };

    std::atomic<bool> stop{false};
    // The other threads have no progress callback, so they look at the flag every 1024 records and
    // leave the measuring by an exception.
    const GetValueHandler stoppable = [&](const QString &name, int recNo, QVariant &value) {
        if (recNo % 1024 == 0 && stop.load(std::memory_order_relaxed))
            throw RefreshCancelled();
        quietValue(name, recNo, value);
    };
    std::vector<std::vector<double>> widths(static_cast<size_t>(shares));
    std::vector<std::exception_ptr> failures(static_cast<size_t>(shares));
    std::vector<bool> measured(static_cast<size_t>(shares), false);
    std::vector<std::thread> threads;
    // Each thread writes to the slots of its own share, so no lock is needed. An exception
    // escaping a thread would end the program, so it is stored for the caller.
    const auto measure = [&](int share) {
        try {
            widths[size_t(share)] = NarrowestFittingColumns(report, start(share), start(share + 1), stoppable, pixelSizes);
        } catch (...) {
            failures[size_t(share)] = std::current_exception();
        }
    };
    for (int share = 1; share < shares; ++share) {
        try {
            threads.emplace_back(measure, share);
            measured[size_t(share)] = true;
        } catch (...) {
            // Without a thread the share is measured here below.
        }
    }
    try {
        widths[0] = NarrowestFittingColumns(report, start(0), start(1), getValue, pixelSizes);
        for (int share = 1; share < shares; ++share)
            if (!measured[size_t(share)])
                widths[size_t(share)] = NarrowestFittingColumns(report, start(share), start(share + 1), getValue, pixelSizes);
    } catch (...) {
        // The threads use locals of this function, and destroying a std::thread that was not
        // joined ends the program, so they are stopped and joined before the exception goes on.
        stop = true;
        for (std::thread &thread : threads)
            thread.join();
        throw;
    }
    for (std::thread &thread : threads)
        thread.join();
    // The results are read after all joins; a failed share has no usable widths, so its exception
    // is passed on before they are combined.
    for (const std::exception_ptr &failure : failures)
        if (failure)
            std::rethrow_exception(failure);
    // A column must hold the widest question of any share, so the largest value counts: 80 and 95
    // give 95 for that pixel size.
    std::vector<double> narrowest = widths[0];
    for (const std::vector<double> &share : widths)
        for (size_t i = 0; i < narrowest.size(); ++i)
            narrowest[i] = std::max(narrowest[i], share[i]);
    return narrowest;
}

// Distance of the question box's top above the row's bottom, less its height.
constexpr double kMemoBottomGap = 2;
// Distance of the answer line below the question box.
constexpr double kLineBelowMemo = 1;
// Rounding in unit arithmetic must not take a column from an exact fit.
constexpr double kFitTolerance = 1e-6;

int pixelsOfPoints(int points)
{
    TemplateFont font;
    font.setPointSize(points);
    return std::max(1, font.height);
}

// The largest whole point size that is drawn no higher than `pixels`.
int pointsWithin(int pixels)
{
    // The start lies one above the truncated conversion, and the loop steps down to the first size
    // that fits: 13 px gives 9 + 1, so the search begins at 10. The result can be 0.
    int points = std::max(0, pixels * 72 / 96 + 1);
    while (points > 0 && pixelsOfPoints(points) > pixels)
        --points;
    return points;
}

// The most columns, of a band `width` wide, each at least `narrowest` wide.
int columnsOfWidth(double width, double narrowest, int most)
{
    if (narrowest <= 0)
        return most;
    // A band 700 wide with a narrowest column of 180 holds 3. The result is 0 when even one column
    // is too wide, which a caller must allow for before dividing by it.
    return std::min(most, int(width / narrowest + kFitTolerance));
}

void applyColumns(TemplateBand &band, TemplateLine *line, int columns)
{
    band.columns = columns;
    // The column count must be at least 1 here; the answer line follows the column's width.
    band.columnWidth = band.width / columns;
    if (line)
        line->width = band.columnWidth;
}
} // namespace

Worksheet::Worksheet() : Worksheet(ReportTemplate::loadWorksheet()) {}

Worksheet::Worksheet(ReportTemplate report) : m_report(std::move(report)) {}

std::optional<RefreshResult> Worksheet::refresh(const QuestionList &list,
                                                const WorksheetSettings &settings,
                                                const RefreshProgress &progress)
{
    return prepare(list, settings, progress, nullptr);
}

std::optional<RefreshResult> Worksheet::refreshInto(const QuestionList &list, const WorksheetSettings &settings,
                                                    const PageSink &sink, const RefreshProgress &progress)
{
    return prepare(list, settings, progress, &sink);
}

std::optional<RefreshResult> Worksheet::prepare(const QuestionList &list, const WorksheetSettings &settings,
                                                const RefreshProgress &progress, const PageSink *sink)
{
    if (list.isEmpty())
        return std::nullopt;
    TemplateBand *band = m_report.questionBand();
    TemplateMemo *memo = m_report.questionCell();
    TemplateLine *line = m_report.answerLine();
    if (!band)
        return std::nullopt;

    const int recordCount = list.count();
    const int columns = std::max(kColumnLimits.minimum, settings.columns);
    // m_report outlives a refresh and may still hold the reduced columns of the last one, so the
    // requested layout is set up anew.
    applyColumns(*band, line, columns);
    if (memo) {
        memo->font.family = settings.fontFamily;
        memo->font.setPointSize(settings.fontSize);
        // In a band 40 high, a box of 25 starts at 13 and the answer line lies at 39.
        memo->top = band->height - memo->height - kMemoBottomGap;
        if (line)
            line->top = memo->top + memo->height + kLineBelowMemo;
    }

    const auto keepGoing = [&](long long done) {
        if (progress && !progress(done, recordCount))
            throw RefreshCancelled();
    };
    keepGoing(0);
    const GetValueHandler getValue = [&](const QString &name, int recNo, QVariant &value) {
        if (progress && recNo % 1024 == 0)
            keepGoing(recNo);
        ReportVariableValue(list, name, recNo, value);
    };
    RefreshResult result;
    result.fit.requestedColumns = columns;
    const int userPixels = memo ? std::max(1, memo->font.height) : 1;
    // This one runs on the measuring threads as well, so it leaves the progress callback alone.
    const GetValueHandler quietValue = [&list](const QString &name, int recNo, QVariant &value) {
        ReportVariableValue(list, name, recNo, value);
    };
    const ColumnMeasure measure = [&](const std::vector<int> &pixelSizes) {
        return NarrowestFittingColumnsShared(m_report, recordCount, getValue, quietValue, pixelSizes);
    };
    // The narrowest column at the chosen size, measured in the same pass
    // as at the floor, for the note on a sheet that had to step in.
    std::optional<double> narrowestAtFullSize;
    // The one size every question is drawn in.
    int drawnPixels = userPixels;
    if (memo && memo->autoWidth) {
        // Questions too long for their column even at the floor: fewer
        // columns, as many as still hold every one of them.
        const int floorPixels = std::min(pixelsOfPoints(kFitFloorPoints), userPixels);
        // Both sizes are measured in one pass over the records; the results come in the order of
        // the sizes. The floor is capped at the chosen size, so a smaller choice is not enlarged.
        const std::vector<double> widths = measure({floorPixels, userPixels});
        const double narrowest = widths[0];
        narrowestAtFullSize = widths[1];
        // In a band 700 wide with 3 columns of about 233, a narrowest width of 300 leads to 2
        // columns of 350. At least one column remains, however long the question.
        if (narrowest > band->columnWidth + kFitTolerance)
            applyColumns(*band, line, std::max(1, columnsOfWidth(band->width, narrowest, columns)));
        // One question that is still too long shrinks the whole sheet with
        // it, so that all stand in one size.
        if (*narrowestAtFullSize > band->columnWidth + kFitTolerance) {
            const bool floorFits = floorPixels < userPixels && narrowest <= band->columnWidth + kFitTolerance;
            // Text width grows roughly with the font size, so the search starts near its answer:
            // 20 px needing 400 in a column of 350 gives 17. Its lower bound is the floor if that
            // is known to fit, otherwise 0.
            const int guess = int(userPixels * band->columnWidth / *narrowestAtFullSize);
            drawnPixels = LargestFittingPixels(measure, band->columnWidth, floorFits ? floorPixels : 0, userPixels, guess);
        }
    }
    result.fit.columns = band->columns;

    auto pages = std::make_shared<PreparedReport>();
    int pageCount = 0;
    const PageSink keep = [&](PreparedPage &&page) {
        ++pageCount;
        if (sink)
            (*sink)(std::move(page));
        else
            pages->pages.push_back(std::move(page));
    };
    if (settings.answerPages != AnswerPages::Only) {
        if (drawnPixels < userPixels) {
            // The smaller font goes into a copy, so the answer pages below still get m_report with
            // the chosen size. The cell exists here, since the size is reduced only when there is
            // a memo.
            ReportTemplate shrunk(m_report);
            shrunk.questionCell()->font.height = drawnPixels;
            PrepareReportPages(shrunk, recordCount, getValue, keep);
            result.fit.shrunkQuestions = recordCount;
            result.fit.smallestPoints = pointsWithin(drawnPixels);
            pages->shrunkCells = recordCount;
            pages->smallestShrunkPixels = drawnPixels;
        } else {
            PrepareReportPages(m_report, recordCount, getValue, keep);
        }
    }
    if (result.fit.steppedIn()) {
        const double narrowest = narrowestAtFullSize
                                     ? *narrowestAtFullSize
                                     : NarrowestFittingColumn(m_report, recordCount, getValue, userPixels);
        // Counted up to the general maximum, not the requested number, to tell how many columns
        // the chosen size would allow.
        result.fit.columnsAtFullSize = columnsOfWidth(band->width, narrowest, kColumnLimits.maximum);
    }
    // The count so far marks where the answer pages begin; it is 0 when just answers are wanted.
    result.questionPages = pageCount;
    if (settings.answerPages != AnswerPages::None) {
        keepGoing(recordCount);
        PrepareAnswerPages(m_report, list, keep);
    }
    result.totalPages = pageCount;
    result.totalsText = TotalsText(recordCount, result.totalPages);
    // The pages have been moved to the sink, so the ones kept from an earlier refresh are dropped
    // and the result carries none.
    if (sink) {
        m_pages.reset();
        return result;
    }
    m_pages = pages;
    result.pages = std::move(pages);
    return result;
}

std::optional<RefreshResult> Worksheet::changeRowSpacing(const QuestionList &list, RowSpacing change,
                                                         const WorksheetSettings &settings,
                                                         const RefreshProgress &progress)
{
    if (list.isEmpty())
        return std::nullopt;
    if (!stepRowSpacing(change == RowSpacing::Wider ? 1 : -1, settings))
        return std::nullopt;
    return refresh(list, settings, progress);
}

bool Worksheet::stepRowSpacing(int clicks, const WorksheetSettings &settings)
{
    TemplateBand *band = m_report.questionBand();
    // A step past the least spacing is refused as a whole, leaving the height untouched.
    if (!band || clicks < leastRowSpacing(settings))
        return false;
    // Click by click, so that the height is exactly what as many clicks leave.
    for (int click = 0; click < std::abs(clicks); ++click)
        band->height += clicks > 0 ? kRowSpacingStep : -kRowSpacingStep;
    return true;
}

int Worksheet::leastRowSpacing(const WorksheetSettings &settings) const
{
    const TemplateBand *band = m_report.questionBand();
    if (!band)
        return 0;
    const double floor = RowHeightFloor(settings);
    double height = band->height;
    int least = 0;
    // With a height of 40, a floor of 30 and a step of 4, two clicks reach 32 and a third would
    // give 28, so the answer is -2. The tolerance still admits a height that lands on the floor.
    while (least > kRowSpacingLimits.minimum && height - kRowSpacingStep >= floor - kFitTolerance) {
        height -= kRowSpacingStep;
        --least;
    }
    return least;
}

double Worksheet::RowHeightFloor(const WorksheetSettings &settings)
{
    // The question box's height, as the template has it.
    static const double box = [] {
        // The box is read once from the built-in template, whatever template this worksheet was
        // constructed with.
        const ReportTemplate report = ReportTemplate::loadWorksheet();
        const TemplateMemo *memo = report.questionCell();
        return memo ? memo->height : 0.0;
    }();
    TemplateFont font;
    font.family = settings.fontFamily;
    font.setPointSize(settings.fontSize);
    // A row may shrink to one line of the chosen font, but a large font cannot raise the floor
    // above the box's height.
    return std::min(QFontMetricsF(ToQFont(font.fontSpec())).height(), box);
}

} // namespace numerelle::report
