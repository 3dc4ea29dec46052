#pragma once

#include "core/questionlist.h"
#include "worksheet/layoutengine.h"
#include "worksheet/preparedpages.h"
#include "worksheet/reporttemplate.h"
#include "worksheet/worksheetsettings.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace numerelle::report {

// Where a question does not fit its column, all questions are drawn
// smaller together, down to this size or the user's own where that is
// smaller, before the worksheet takes fewer columns.
constexpr int kFitFloorPoints = 11;

// What the layout changed so that no question runs into the next column or
// off the paper.
struct LayoutFit
{
    int requestedColumns = 0;
    int columns = 0;                 // the columns laid out
    int shrunkQuestions = 0;         // on the question pages: all of them or none
    int smallestPoints = 0;          // the size they were drawn in, whole points rounded down
    int columnsAtFullSize = 0;       // the most columns at which every question fits at the
                                     // chosen size; 0: not even one
    bool steppedIn() const { return columns != requestedColumns || shrunkQuestions > 0; }
};

struct RefreshResult
{
    std::shared_ptr<const PreparedReport> pages;
    int totalPages = 0;                // answer pages included
    int questionPages = 0;             // the first pages; the answer pages follow them
    QString totalsText;                // "总题量: N 题,总页数: P 页"
    LayoutFit fit;
};

// Told now and then how many of the questions a refresh has laid out; false
// stops the refresh, which then raises RefreshCancelled.
using RefreshProgress = std::function<bool(long long done, long long total)>;
struct RefreshCancelled
{
};

// The worksheet report: the template and the pages last prepared from it.
// No dialogs; failures are thrown as UserError.
class Worksheet
{
public:
    Worksheet();                                  // the built-in template
    explicit Worksheet(ReportTemplate report);

    ReportTemplate &report() { return m_report; }
    const ReportTemplate &report() const { return m_report; }
    const TemplateBand *questionBand() const { return m_report.questionBand(); }
    const TemplateMemo *questionCell() const { return m_report.questionCell(); }
    const TemplateLine *answerLine() const { return m_report.answerLine(); }

    // The worksheet refresh. Applies the column count (values below 1 count
    // as 1), the question font and the positions of the question and its
    // line to the template, then prepares the pages from `list`, with
    // the answer pages that the settings ask for. Does
    // nothing and returns nothing while `list` is empty or the template has
    // no question band. A stopped refresh leaves the template part-way changed:
    // one that may be stopped runs on a copy.
    std::optional<RefreshResult> refresh(const QuestionList &list, const WorksheetSettings &settings,
                                         const RefreshProgress &progress = {});

    // The same refresh handing every page to `sink` as soon as it is laid
    // out, answer pages after the question pages, so that a long worksheet
    // is never held whole. Keeps no pages: the result's pages are null and
    // the pages of an earlier refresh are dropped.
    std::optional<RefreshResult> refreshInto(const QuestionList &list, const WorksheetSettings &settings,
                                             const PageSink &sink, const RefreshProgress &progress = {});

    // One click of a row-spacing button: makes the row 5 units taller or
    // lower, then refreshes. Lower stops, doing nothing, where the row would
    // become lower than the question text and the rows would overlap.
    std::optional<RefreshResult> changeRowSpacing(const QuestionList &list, RowSpacing change,
                                                  const WorksheetSettings &settings,
                                                  const RefreshProgress &progress = {});

    // That many clicks of the wider (> 0) or narrower (< 0) button, each as
    // changeRowSpacing makes it, without a refresh. False, changing nothing,
    // when a narrower click would stop or the template has no question band.
    bool stepRowSpacing(int clicks, const WorksheetSettings &settings);

    // The most narrower clicks (a negative count, or 0) that the row height
    // takes in settings' font, and no more than kRowSpacingLimits allows.
    int leastRowSpacing(const WorksheetSettings &settings) const;

    // The lowest row height that the narrower button reaches in `settings`'
    // font: the height of the text's line, or of the question box where the
    // text is taller. Down to it every question stands between the line of
    // the row above and its own, and every click makes the rows lower; a
    // text taller than its box grows the rows on top of that height.
    static double RowHeightFloor(const WorksheetSettings &settings);

    // Puts pages prepared elsewhere, a class set's, in the place of the last
    // refresh's.
    void setPreparedPages(std::shared_ptr<const PreparedReport> pages) { m_pages = std::move(pages); }

    // Drops the pages, as when nothing was ever prepared.
    void clearPages() { m_pages.reset(); }

    // The pages of the last successful refresh (empty before the first).
    std::shared_ptr<const PreparedReport> preparedPages() const { return m_pages; }

private:
    std::optional<RefreshResult> prepare(const QuestionList &list, const WorksheetSettings &settings,
                                         const RefreshProgress &progress, const PageSink *sink);

    ReportTemplate m_report;
    std::shared_ptr<const PreparedReport> m_pages;
};

} // namespace numerelle::report
