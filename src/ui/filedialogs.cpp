/*
 * Runs a modal save dialog built anew for each call, so the type starts at the first filter again.
 */
#include "ui/filedialogs.h"

#include <QFileDialog>

namespace numerelle::ui {

std::optional<SaveChoice> ChooseSaveFile(QWidget *parent, const QString &caption,
                                         const QStringList &filters)
{
    QFileDialog dialog(parent, caption);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // No default suffix is set, so a typed name may lack the extension of the filter returned
    // beside it.
    return SaveChoice{dialog.selectedFiles().front(), dialog.selectedNameFilter()};
}

} // namespace numerelle::ui
