#include "ui/exportdialog.h"

#include "export/exportformats.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QStyle>
#include <QTreeView>

#include <algorithm>

namespace numerelle::ui {
namespace {

// The widest of the cells the folder shown lists in `column` (the first few
// hundred: enough to size a column by).
int WidestCell(const QTreeView &details, int column)
{
    const QAbstractItemModel *model = details.model();
    const int rows = std::min(model->rowCount(details.rootIndex()), 300);
    int widest = 0;
    for (int row = 0; row < rows; ++row)
        widest = std::max(widest, details.sizeHintForIndex(model->index(row, column, details.rootIndex())).width());
    return widest;
}

// Qt's dialog sizes its detail columns for its own English headers and for
// narrow dates, which cuts the size and the date of a file; each column gets
// room for its header, for a date and time written out in full and for
// what the folder shown lists.
void WidenDetailColumns(QFileDialog &dialog)
{
    auto *details = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!details)
        return;
    QHeaderView *header = details->header();
    const QFontMetrics metrics = details->fontMetrics();
    const int padding = 2 * metrics.averageCharWidth() + header->style()->pixelMetric(QStyle::PM_HeaderMargin) * 2;
    const QString widestDate = QLocale().toString(QDateTime(QDate(2000, 12, 28), QTime(23, 58, 58)), QLocale::ShortFormat);
    const QString widestSize = QLocale().formattedDataSize(1023LL * 1024 * 1024);
    for (int column = 1; column < header->count(); ++column) {
        int needed = std::max(header->sectionSizeHint(column) + metrics.averageCharWidth(),
                              WidestCell(*details, column));
        if (column == 1)
            needed = std::max(needed, metrics.horizontalAdvance(widestSize) + padding);
        if (column == header->count() - 1)
            needed = std::max(needed, metrics.horizontalAdvance(widestDate) + padding);
        if (header->sectionSize(column) < needed)
            header->resizeSection(column, needed);
    }
}

} // namespace

QStringList ExportDialogFilters()
{
    QStringList filters;
    for (const report::ExportFormat &format : report::exportFormats()) {
        const QString filter = report::exportFormatFilter(format);
        if (format.writer == report::ExportWriter::Pdf)
            filters.prepend(filter);
        else
            filters << filter;
    }
    return filters;
}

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
    const QStringList filters = ExportDialogFilters();
    dialog->setNameFilters(filters);
    dialog->selectNameFilter(filters.front());
    // Into the name box, as if typed: selectFile() with a name not on disk
    // also selects the folder itself, which keeps the save button disabled
    // once the user goes to another folder.
    const QString suggested = QCoreApplication::translate("Worksheet", "数学口算练习")
        + QLatin1String(report::exportFormatForFilter(filters.front()).extension);
    if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
        name->setText(suggested);
    dialog->setLabelText(QFileDialog::LookIn, QCoreApplication::translate("ExportDialog", "查找范围："));
    dialog->setLabelText(QFileDialog::FileName, QCoreApplication::translate("ExportDialog", "文件名："));
    dialog->setLabelText(QFileDialog::FileType, QCoreApplication::translate("ExportDialog", "保存类型："));
    dialog->setLabelText(QFileDialog::Accept, QCoreApplication::translate("ExportDialog", "保存"));
    dialog->setLabelText(QFileDialog::Reject, QCoreApplication::translate("ExportDialog", "取消"));
    // Wide enough for the name column beside the widened size, type and date.
    dialog->resize(std::max(dialog->sizeHint().width(), 760), std::max(dialog->sizeHint().height(), 460));
    WidenDetailColumns(*dialog);
    if (auto *files = dialog->findChild<QFileSystemModel *>())
        QObject::connect(files, &QFileSystemModel::directoryLoaded, dialog, [dialog] { WidenDetailColumns(*dialog); });
    return dialog;
}

std::optional<SaveChoice> RunExportDialog(QFileDialog &dialog)
{
    WidenDetailColumns(dialog);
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
