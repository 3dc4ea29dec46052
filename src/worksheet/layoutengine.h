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

// Lays the template's report page out for `recordCount` records of its
// master-data band. The template is only read. Every page gets the page
// header at the top and the page footer at the bottom of the printable area;
// records fill each row across the band's columns; a row that does not fit
// above the footer starts a new page in column 1, yet every page takes at
// least one row, so the preparation always ends. "[Count(<band>)]", like
// the "%1" of a text that counts a band, counts that band's cells on the
// current page; other bracketed names go to `getValue`, whose answers must
// not depend on when they are asked.
// A self-sizing text of the master-data band that reaches down to the
// band's bottom starts at most its inner margin above its row's top; where its font is
// taller than the row leaves room for, above the band's lines below it, the
// rows grow and those lines move down with their bottom. A long text is
// drawn as it is, over the next column or past the paper's edge.
PreparedReport PrepareReport(const ReportTemplate &report, int recordCount, const GetValueHandler &getValue);

// Receives each page as soon as it is laid out, in order.
using PageSink = std::function<void(PreparedPage &&page)>;
// Makes pages on demand, handing each to the sink it is given.
using PageProducer = std::function<void(const PageSink &sink)>;

// The same preparation handing every page to `sink` instead of keeping it,
// so that a long report never holds more than one page. The report returned
// has the preparation's counts and no pages.
PreparedReport PrepareReportPages(const ReportTemplate &report, int recordCount,
                                  const GetValueHandler &getValue, const PageSink &sink);

// The narrowest column in which every self-sizing text of the master-data
// band fits, with at least one character's width (of its font) left free
// between its end and the next column, when drawn `pixelSize` high; 0 when
// the band has no such text or there are no records.
double NarrowestFittingColumn(const ReportTemplate &report, int recordCount,
                              const GetValueHandler &getValue, int pixelSize);
// The same for several heights at once, in their order, each text made once,
// over the records from `firstRecord` up to but not including `endRecord`.
std::vector<double> NarrowestFittingColumns(const ReportTemplate &report, int firstRecord, int endRecord,
                                            const GetValueHandler &getValue, const std::vector<int> &pixelSizes);

// The narrowest columns for several pixel heights at once, in their order.
using ColumnMeasure = std::function<std::vector<double>(const std::vector<int> &pixelSizes)>;

// The largest whole pixel height below `tooLarge` at which the narrowest
// column `measure` gives is no wider than `columnWidth`; 1 where none is.
// `fitting` is a height known to fit (0: none known), `guess` where to look
// first. Each call of `measure` tries a few heights at once.
int LargestFittingPixels(const ColumnMeasure &measure, double columnWidth, int fitting, int tooLarge, int guess);

} // namespace numerelle::report
