#pragma once

#include "core/safefile.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace numerelle::report {

// Which writer makes a format's file (writeExportFormat in exportfile.h).
// The list of formats needs QtCore alone, so that parsing a command line
// never loads the writers' libraries.
enum class ExportWriter { Rtf, Xls, Text, Pdf, Xlsx };

// One file format the worksheet can be exported in. Window, command line,
// help and tests all read the list below, so a new format is one entry
// there and its writer in writeExportFormat.
struct ExportFormat
{
    // The save dialog's filter; the source text for exportFormatFilter().
    const char *nameFilter;
    // Given to the file whatever the user typed, in lower case: ".rtf".
    const char *extension;
    ExportWriter writer;
};

// In the order the command line lists them (the save dialog puts PDF first).
const std::vector<ExportFormat> &exportFormats();

// The filter as the dialog shows it, in the user's language.
QString exportFormatFilter(const ExportFormat &format);
QStringList exportFilters();
// The format of a filter from exportFilters(); the first for any other.
const ExportFormat &exportFormatForFilter(const QString &filter);

// The format that the file name's extension names (any letter case), or
// null for another extension or none.
const ExportFormat *FindExportFormatForPath(const QString &path);

// ".rtf", ".xls", ... in the order of exportFormats().
QStringList exportExtensions();

// The name with its extension replaced by the format's. The last dot, slash,
// backslash or colon decides: a dot there is cut with what follows; any
// other (or none) keeps the whole name. The extension is appended either way.
QString withExportExtension(const QString &fileName, const ExportFormat &format);

// The system's reasons live with the safe writing that presets share.
using numerelle::systemErrorReason;

} // namespace numerelle::report
