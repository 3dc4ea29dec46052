#pragma once

#include "worksheet/preparedpages.h"
#include "worksheet/reporttemplate.h"

#include <QString>
#include <QVariant>
#include <functional>

namespace numerelle::report {

// Answers a name used in a bracketed expression that the report does not
// define itself, for the record being laid out (counted from 0). Leaving
// `value` untouched leaves the expression empty.
using GetValueHandler = std::function<void(const QString &name, int recNo, QVariant &value)>;

// How a preparation treats the texts of master-data cells that size
// themselves to their text. Left as they are, a long one is drawn over the
// next column or past the paper's edge.
struct CellFit
{
    // A text fits when at least one character's width (of its font) is left
    // free between its end and the next column or the paper's edge; one
    // that does not is drawn in the largest whole pixel height at which it
    // does, on the baseline of its neighbours.
    bool shrinkToColumn = false;
};

// Lays the template's report page out for `recordCount` records of its
// master-data band. The template is only read. Every page gets the page
// header at the top and the page footer at the bottom of the printable area;
// records fill each row across the band's columns; a row that does not fit
// above the footer starts a new page in column 1, yet every page takes at
// least one row, so the preparation always ends. "[Count(<band>)]" counts
// that band's cells on the current page; other bracketed names go to
// `getValue`, whose answers must not depend on when they are asked.
PreparedReport PrepareReport(const ReportTemplate &report, int recordCount,
                             const GetValueHandler &getValue, CellFit fit = {});

// Receives each page as soon as it is laid out, in order.
using PageSink = std::function<void(PreparedPage &&page)>;
// Makes pages on demand, handing each to the sink it is given.
using PageProducer = std::function<void(const PageSink &sink)>;

// The same preparation handing every page to `sink` instead of keeping it,
// so that a long report never holds more than one page. The report returned
// has the preparation's counts and no pages.
PreparedReport PrepareReportPages(const ReportTemplate &report, int recordCount,
                                  const GetValueHandler &getValue, CellFit fit, const PageSink &sink);

// The narrowest column in which every self-sizing text of the master-data
// band fits, by the rule of CellFit, when drawn `pixelSize` high; 0 when
// the band has no such text or there are no records.
double NarrowestFittingColumn(const ReportTemplate &report, int recordCount,
                              const GetValueHandler &getValue, int pixelSize);
// The same for several heights at once, in their order, each text made once,
// over the records from `firstRecord` up to but not including `endRecord`.
std::vector<double> NarrowestFittingColumns(const ReportTemplate &report, int firstRecord, int endRecord,
                                            const GetValueHandler &getValue, const std::vector<int> &pixelSizes);

} // namespace numerelle::report
