#pragma once

#include "presets/presetstore.h"

#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;
class QPushButton;

namespace numerelle::ui {

// The presets of the question-type dialog: a list to choose one from, which
// fills the dialog, and the buttons that save what the dialog holds as one
// and delete the one chosen.
class PresetBar : public QWidget
{
    Q_OBJECT
public:
    struct SaveChoice
    {
        QString name;
        bool makeDefault = false;
    };
    // Asks for the name to save under; nullopt when the user cancels.
    using SaveAsker = std::function<std::optional<SaveChoice>(QWidget *parent, const QStringList &names,
                                                              const QString &current, bool currentIsDefault)>;
    using DeleteConfirmer = std::function<bool(QWidget *parent, const QString &name)>;

    PresetBar(presets::PresetStore store, std::function<presets::Preset()> capture,
              std::function<void(const presets::Preset &)> apply, QWidget *parent = nullptr);

    QComboBox *list() const { return m_list; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *deleteButton() const { return m_delete; }
    // The preset chosen; empty while none is.
    QString currentName() const;
    // As picking the preset from the list.
    void choose(const QString &name);
    void save();
    void removeCurrent();

    void setSaveAsker(SaveAsker asker) { m_askSave = std::move(asker); }
    void setDeleteConfirmer(DeleteConfirmer confirmer) { m_confirmDelete = std::move(confirmer); }

private:
    // Lists the store anew, with `select` chosen; tells of unreadable files.
    void reload(const QString &select);
    void chooseIndex(int index);

    presets::PresetStore m_store;
    std::function<presets::Preset()> m_capture;
    std::function<void(const presets::Preset &)> m_apply;
    QComboBox *m_list;
    QPushButton *m_save;
    QPushButton *m_delete;
    SaveAsker m_askSave;
    DeleteConfirmer m_confirmDelete;
};

} // namespace numerelle::ui
