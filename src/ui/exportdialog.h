#pragma once

#include "ui/filedialogs.h"

#include <QStringList>

#include <optional>

class QFileDialog;
class QWidget;

namespace numerelle::ui {

// The export types in the save dialog's order: PDF, the one most sheets are
// printed from, first; then the others as the command line lists them.
QStringList ExportDialogFilters();

// The export's save dialog, made once per window so that it keeps the file
// type and name chosen last: Qt's own dialog with the export file types,
// the first selected with a name suggested for it, no question before a
// file is replaced, the dialog's own title. Owned by `parent`.
QFileDialog *CreateExportDialog(QWidget *parent);

// Shows the dialog as the last choice left it; nothing when cancelled.
std::optional<SaveChoice> RunExportDialog(QFileDialog &dialog);

// Makes the dialog open with this type and name next time.
void RememberExportChoice(QFileDialog &dialog, const SaveChoice &choice);

} // namespace numerelle::ui
