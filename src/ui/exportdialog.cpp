#include "ui/exportdialog.h"

#include "export/exportformats.h"

#include <QDir>
#include <QFileDialog>

namespace numerelle::ui {

QFileDialog *CreateExportDialog(QWidget *parent)
{
    auto *dialog = new QFileDialog(parent);
    dialog->setObjectName(QStringLiteral("exportDialog"));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // The types are written in capitals; names on disk seldom are, and file
    // names here are case-sensitive, so sheet.rtf must still be listed.
    dialog->setFilter(dialog->filter() & ~QDir::CaseSensitive);
    dialog->setNameFilters(report::exportFilters());
    dialog->selectNameFilter(report::exportFilters().front());
    return dialog;
}

std::optional<SaveChoice> RunExportDialog(QFileDialog &dialog)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return SaveChoice{dialog.selectedFiles().front(), dialog.selectedNameFilter()};
}

void RememberExportChoice(QFileDialog &dialog, const SaveChoice &choice)
{
    dialog.selectNameFilter(choice.selectedFilter);
    dialog.selectFile(choice.fileName);
}

} // namespace numerelle::ui
