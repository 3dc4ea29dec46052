#pragma once

class QPrinter;
class QWidget;

namespace numerelle::ui {

// The print dialog for a worksheet of `pageCount` pages: copies, all pages,
// a page range within the worksheet, or the page the preview shows
// (`currentPage`, counted from 1). True when the user chose to print.
bool RunWorksheetPrintDialog(QPrinter &printer, QWidget *parent, int pageCount, int currentPage);

} // namespace numerelle::ui
