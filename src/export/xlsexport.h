#pragma once

#include "worksheet/preparedpages.h"

#include <QByteArray>

namespace numerelle::report {

// Limits of one BIFF8 worksheet that the export checks before writing.
constexpr int kXlsMaxRows = 65536;
constexpr int kXlsMaxColumns = 256;
constexpr int kXlsMaxPageBreaks = 1026;

// The report as an Excel 97-2003 workbook (BIFF8 in a compound file) with one
// worksheet: every page a block of rows (header lines, the master-data rows
// in the page's columns with each cell's rule as its bottom border, footer
// lines), a horizontal page break before every page after the first, paper,
// margins, column widths and row heights from the pages. Empty rows are kept.
// Raises UserError when the report does not fit the limits above.
QByteArray renderXls(const PreparedReport &report);

} // namespace numerelle::report
