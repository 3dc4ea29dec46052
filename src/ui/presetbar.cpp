/*
 * Lists the presets of a store and lets the user choose, save and delete them. The bar knows
 * nothing of the dialog's controls: saving takes a preset from the capture callback, choosing
 * hands the loaded one to the apply callback. Row 0 stands for no choice and carries an empty
 * name, the other rows carry the preset's name as item data, and after each change to the store
 * reload builds the list again. Clicks run inside Guarded, so what the store throws ends in an
 * error box; direct callers of choose, save and removeCurrent get the exception.
 */
#include "ui/presetbar.h"

#include "ui/messageboxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

namespace numerelle::ui {

namespace {

// The controls share the height of the dialog's tabs, beside which they sit.
constexpr int kBarHeight = 19;

// A file that stays where it is (one of a later version, or one that could
// not be moved aside) would be told at every opening of the dialog; each is
// told once a run.
bool FirstTelling(const presets::PresetFileProblem &problem)
{
    // Shared by all bars for the life of the process, so reopening the dialog does not forget what
    // was told.
    static QSet<QString> told;
    if (!problem.keptAs.isEmpty())
        return true;
    // The reason is part of the key: the same file failing in another way is told again.
    const QString key = problem.path + QLatin1Char('\n') + problem.reason;
    if (told.contains(key))
        return false;
    told.insert(key);
    return true;
}

// Runs the dialog and returns the name as typed, spaces included; save passes it through
// checkedName. Nothing is written here.
std::optional<PresetBar::SaveChoice> AskSaveName(QWidget *parent, const QStringList &names, const QString &current,
                                                 bool currentIsDefault)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(PresetBar::tr("保存方案"));
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(PresetBar::tr("方案名 (题数、选项、规则和工具栏的排版都存在方案里):"), &dialog));
    auto *name = new QComboBox(&dialog);
    name->setEditable(true);
    name->addItems(names);
    name->setCurrentText(current);
    layout->addWidget(name);
    auto *makeDefault = new QCheckBox(PresetBar::tr("设为默认方案 (启动时工具栏用它的字体、字号、列数、行距和答案)"), &dialog);
    makeDefault->setChecked(currentIsDefault);
    layout->addWidget(makeDefault);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Cancel)->setText(PresetBar::tr("取消"));
    QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
    // Saving over a preset is told on the button before it happens.
    const auto showAction = [ok, name, names](const QString &text) {
        ok->setText(names.contains(text.trimmed()) ? PresetBar::tr("替换") : PresetBar::tr("保存"));
        ok->setEnabled(!text.trimmed().isEmpty());
    };
    // Connected after the box was filled, so the button's first state has to be set by the direct
    // call below.
    QObject::connect(name, &QComboBox::currentTextChanged, &dialog, showAction);
    showAction(current);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return PresetBar::SaveChoice{name->currentText(), makeDefault->isChecked()};
}

// Builds its own box instead of using ShowBox, because it needs an answer; a message box hook does
// not see it, and setDeleteConfirmer is the way to replace it.
bool ConfirmDelete(QWidget *parent, const QString &name)
{
    QMessageBox box(QMessageBox::Question, ApplicationBoxTitle(), PresetBar::tr("删除方案“%1”？").arg(name),
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.button(QMessageBox::Yes)->setText(PresetBar::tr("删除"));
    box.button(QMessageBox::No)->setText(PresetBar::tr("取消"));
    // Enter pressed without looking must not delete.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

} // namespace

// The two real dialogs are installed as defaults and can be replaced through the setters. The
// closing reload reads the store, so building the bar can already open an error box about
// unreadable files.
PresetBar::PresetBar(presets::PresetStore store, std::function<presets::Preset()> capture,
                     std::function<void(const presets::Preset &)> apply, QWidget *parent)
    : QWidget(parent), m_store(std::move(store)), m_capture(std::move(capture)), m_apply(std::move(apply)),
      m_list(new QComboBox(this)), m_save(new QPushButton(tr("保存…"), this)), m_delete(new QPushButton(tr("删除"), this)),
      m_askSave(AskSaveName), m_confirmDelete(ConfirmDelete)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 2, 0);
    layout->setSpacing(4);
    auto *label = new QLabel(tr("方案"), this);
    layout->addWidget(label);
    m_list->setObjectName(QStringLiteral("presetList"));
    m_list->setToolTip(tr("选一个保存过的方案, 填好各页和工具栏的设置; 按出题时才生效"));
    m_list->setMinimumWidth(140);
    m_list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_save->setObjectName(QStringLiteral("savePresetButton"));
    m_save->setToolTip(tr("把各页的设置和工具栏的排版存为方案"));
    m_delete->setObjectName(QStringLiteral("deletePresetButton"));
    // The element type is spelled out because the list mixes combo box and button pointers, from
    // which none could be deduced.
    for (QWidget *control : std::initializer_list<QWidget *>{m_list, m_save, m_delete}) {
        control->setFixedHeight(kBarHeight);
        control->setFocusPolicy(Qt::ClickFocus); // the form's tab order stays as it is
        layout->addWidget(control);
    }
    for (QPushButton *button : {m_save, m_delete}) {
        // Push buttons inside a QDialog are auto-default otherwise, and Enter could then press one
        // of these.
        button->setAutoDefault(false);
        button->setFixedWidth(button->fontMetrics().horizontalAdvance(button->text()) + 16);
    }
    label->setFixedHeight(kBarHeight);

    // Guarded returns a callable without arguments, so the index is captured by a fresh one for
    // each signal.
    connect(m_list, &QComboBox::activated, this, [this](int index) { Guarded([this, index] { chooseIndex(index); })(); });
    connect(m_save, &QPushButton::clicked, this, Guarded([this] { save(); }));
    connect(m_delete, &QPushButton::clicked, this, Guarded([this] { removeCurrent(); }));
    reload(QString());
}

QString PresetBar::currentName() const
{
    return m_list->currentData().toString();
}

// Both store calls add to one list of problems, so several bad files give one box. That box comes
// last, when the list is already usable.
void PresetBar::reload(const QString &select)
{
    std::vector<presets::PresetFileProblem> problems;
    const QStringList names = m_store.names(&problems);
    const QString defaultName = m_store.defaultName(&problems);
    // Clearing and filling move the current index; listeners to the list must not see those
    // passing states.
    const QSignalBlocker blocker(m_list);
    m_list->clear();
    m_list->addItem(tr("(未选)"), QString());
    // Only the visible text gets the default mark; the data stays the bare name, which is what
    // lookups and currentName use.
    for (const QString &name : names)
        m_list->addItem(name == defaultName ? tr("%1 (默认)").arg(name) : name, name);
    // A name that is not listed gives -1, which becomes row 0, the unchosen one.
    m_list->setCurrentIndex(std::max(0, m_list->findData(select)));
    m_delete->setEnabled(!currentName().isEmpty());
    QStringList messages;
    for (const presets::PresetFileProblem &problem : problems)
        if (FirstTelling(problem))
            messages << problem.message();
    if (!messages.isEmpty())
        ShowErrorBox(messages.join(QLatin1Char('\n')));
}

// An unknown name gives index -1, which chooseIndex treats like row 0: the choice is cleared and
// nothing is applied.
void PresetBar::choose(const QString &name)
{
    chooseIndex(m_list->findData(name));
}

void PresetBar::chooseIndex(int index)
{
    const QString name = index > 0 ? m_list->itemData(index).toString() : QString();
    if (name.isEmpty()) {
        m_list->setCurrentIndex(0);
        m_delete->setEnabled(false);
        return;
    }
    presets::Preset preset;
    try {
        // Loaded before the row and the callback are touched, so a preset that fails to load
        // changes nothing in the dialog's form.
        preset = m_store.load(name);
    } catch (const UserError &) {
        reload(QString()); // an unreadable file has gone from the list
        throw;
    }
    m_list->setCurrentIndex(index);
    m_delete->setEnabled(true);
    m_apply(preset);
}

void PresetBar::save()
{
    const presets::Preset preset = m_capture(); // a rule that cannot be read stops here
    QStringList names;
    // Starts at 1 to leave out the unchosen row.
    for (int i = 1; i < m_list->count(); ++i)
        names << m_list->itemData(i).toString();
    const QString current = currentName();
    const QString defaultName = m_store.defaultName();
    const std::optional<SaveChoice> choice =
        m_askSave(window(), names, current, !current.isEmpty() && current == defaultName);
    if (!choice)
        return;
    // From here on only the checked name counts: it is the one saved, compared with the default
    // and selected again.
    const QString name = presets::PresetStore::checkedName(choice->name);
    m_store.save(name, preset);
    // Ticked makes this preset the default. Unticked clears the default only if this very name
    // held it; another preset's default stays.
    if (choice->makeDefault)
        m_store.setDefaultName(name);
    else if (defaultName == name)
        m_store.setDefaultName(QString());
    reload(name);
}

// The reload afterwards selects row 0 and so disables the delete button, but the form keeps its
// values.
void PresetBar::removeCurrent()
{
    const QString name = currentName();
    if (name.isEmpty() || !m_confirmDelete(window(), name))
        return;
    m_store.remove(name);
    reload(QString());
}

} // namespace numerelle::ui
