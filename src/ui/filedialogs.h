#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QPrinter;
class QWidget;

namespace numerelle::ui {

struct SaveChoice
{
    QString fileName;
    QString selectedFilter;
};

// Asks where to save, in Qt's own file dialog (never the desktop's), so it
// looks the same everywhere and can be filled in by a test. Nothing when the
// user cancels.
std::optional<SaveChoice> ChooseSaveFile(QWidget *parent, const QString &caption,
                                         const QStringList &filters);

// The windows ask through these, so tests can answer without a modal loop.
using SaveFileChooser =
    std::function<std::optional<SaveChoice>(QWidget *parent, const QString &caption, const QStringList &filters)>;
using PrintDialogRunner = std::function<bool(QPrinter &printer, QWidget *parent)>;

} // namespace numerelle::ui
