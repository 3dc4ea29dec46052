#pragma once

#include "worksheet/preparedpages.h"

class QIODevice;

namespace numerelle::report {

// Rows and page breaks one XLSX worksheet holds that the export checks first.
constexpr int kXlsxMaxRows = 1048576;
constexpr int kXlsxMaxPageBreaks = 1023;

// The report as an Excel 2007 workbook (Office Open XML) with the cells,
// column widths, row heights, page setup and page breaks of the XLS export.
// Raises UserError when the report does not fit the limits above or the
// workbook cannot be made, ExportCancelled once a termination signal asked.
void writeXlsx(const PreparedReport &report, QIODevice &device);

} // namespace numerelle::report
