/*
 * Sends an export to the writer its format names. writeExportFormat takes a finished report;
 * writeExportFormatPages pulls pages from a producer and returns false, before anything is
 * written, where the format or device cannot work that way.
 */
#include "export/exportfile.h"
#include "export/exportformats.h"
#include "export/pdfexport.h"
#include "export/rtfexport.h"
#include "export/textexport.h"
#include "export/xlsexport.h"
#include "export/xlsxexport.h"

#include <QIODevice>

namespace numerelle::report {

void writeExportFormat(const ExportFormat &format, const PreparedReport &report, QIODevice &device)
{
    switch (format.writer) {
    case ExportWriter::Rtf:
        // RTF, XLS and text are rendered whole in memory before the first byte goes out; PDF and
        // XLSX writers get the device itself.
        return writeBytes(device, renderRtf(report));
    case ExportWriter::Xls:
        return writeBytes(device, renderXls(report));
    case ExportWriter::Text:
        return writeBytes(device, renderText(report));
    case ExportWriter::Pdf:
        return writePdf(report, device);
    case ExportWriter::Xlsx:
        return writeXlsx(report, device);
    }
}

bool writeExportFormatPages(const ExportFormat &format, const PageProducer &produce, QIODevice &device)
{
    switch (format.writer) {
    case ExportWriter::Pdf:
        writePdfPages(produce, device);
        return true;
    case ExportWriter::Text:
        writeTextPages(produce, device);
        return true;
    case ExportWriter::Rtf:
        // Going back to the start is how the tables get put right.
        if (device.isSequential())
            return false;
        writeRtfPages(produce, device);
        return true;
    // The caller must collect all pages and use writeExportFormat instead.
    case ExportWriter::Xls:
    case ExportWriter::Xlsx:
        return false;
    }
    return false;
}

} // namespace numerelle::report
