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

// The windows ask through these, so tests can answer without a modal loop.
using SaveFileChooser =
    std::function<std::optional<SaveChoice>(QWidget *parent, const QString &caption, const QStringList &filters)>;
using PrintDialogRunner = std::function<bool(QPrinter &printer, QWidget *parent)>;

} // namespace numerelle::ui
