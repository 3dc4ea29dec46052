#pragma once

#include "ui/filedialogs.h"

#include <QPrinter>
#include <QString>

namespace numerelle::uitest {

// A print dialog closed with "Print" once the user chose to print to the
// PDF file `path`.
inline ui::PrintDialogRunner PrintingToPdf(const QString &path)
{
    return [path](QPrinter &printer, QWidget *) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    };
}

} // namespace numerelle::uitest
