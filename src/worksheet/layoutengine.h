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
// least one row, so the preparation always ends. "[Count(<band>)]" counts
// that band's cells on the current page; other bracketed names go to
// `getValue`, whose answers must not depend on when they are asked.
PreparedReport PrepareReport(const ReportTemplate &report, int recordCount,
                             const GetValueHandler &getValue);

} // namespace numerelle::report
