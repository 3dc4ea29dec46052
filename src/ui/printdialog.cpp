/*
 * Runs Qt's print dialog on the caller's printer for a given worksheet.
 */
#include "ui/printdialog.h"

#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

namespace numerelle::ui {

bool RunWorksheetPrintDialog(QPrinter &printer, QWidget *parent, int pageCount, int currentPage)
{
    QPrintDialog dialog(&printer, parent);
    // An empty worksheet still gets the valid range 1 to 1.
    dialog.setMinMax(1, std::max(1, pageCount));
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, currentPage >= 1 && currentPage <= pageCount);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace numerelle::ui
