#pragma once

#include "ui/filedialogs.h"

#include <optional>

class QFileDialog;
class QWidget;

namespace numerelle::ui {

// The export's save dialog, made once per window so that it keeps the file
// type and name chosen last: Qt's own dialog with the export file types,
// the first selected, no default extension, no question before a file is
// replaced, the dialog's own title. Owned by `parent`.
QFileDialog *CreateExportDialog(QWidget *parent);

// Shows the dialog as the last choice left it; nothing when cancelled.
std::optional<SaveChoice> RunExportDialog(QFileDialog &dialog);

// Makes the dialog open with this type and name next time.
void RememberExportChoice(QFileDialog &dialog, const SaveChoice &choice);

} // namespace numerelle::ui
