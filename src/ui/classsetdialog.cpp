/*
 * Edits the class: either a number of copies or a list of names. The names box holds the list as
 * text, and that text is parsed again whenever it changes and when setup() is read, so no second
 * list has to be kept in step. Loading a file replaces the text, which updates the count and the
 * copies box through the same change signal.
 */
#include "ui/classsetdialog.h"

#include "core/error.h"
#include "core/safefile.h"
#include "core/sheetrecipe.h"
#include "ui/messageboxes.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cerrno>

namespace numerelle::ui {

ClassSetDialog::ClassSetDialog(const ClassSetup &setup, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("班级"));
    m_copies = new QSpinBox(this);
    m_copies->setObjectName(QStringLiteral("copiesBox"));
    m_copies->setRange(1, kMaxSetVariants);
    m_copies->setValue(setup.copies);
    // The suffix is translated anew for each number, so that its plural form fits. It is called
    // once by hand because the value was set before the signal was connected.
    const auto countCopies = [this](int copies) { m_copies->setSuffix(tr(" 份", nullptr, copies)); };
    countCopies(m_copies->value());
    connect(m_copies, &QSpinBox::valueChanged, this, countCopies);
    m_names = new QPlainTextEdit(this);
    m_names->setObjectName(QStringLiteral("namesBox"));
    m_names->setPlaceholderText(tr("每行一个名字; 可从表格粘贴一列"));
    m_names->setPlainText(RosterText(setup.names));
    m_nameCount = new QLabel(this);
    m_encodingNote = new QLabel(this);
    m_encodingNote->setObjectName(QStringLiteral("encodingNote"));
    m_encodingNote->hide();
    auto *load = new QPushButton(tr("从文件载入…"), this);
    load->setObjectName(QStringLiteral("loadNamesButton"));
    m_printCode = new QCheckBox(tr("印卷号"), this);
    m_printCode->setObjectName(QStringLiteral("printCodeBox"));
    m_printCode->setChecked(setup.printCode);
    m_printCode->setToolTip(tr("单份练习卷也在页脚印卷号; 多份时总是印"));

    auto *form = new QFormLayout;
    form->addRow(tr("份数:"), m_copies);
    auto *namesRow = new QHBoxLayout;
    namesRow->addWidget(m_nameCount, 1);
    namesRow->addWidget(load);
    auto *names = new QVBoxLayout;
    names->addWidget(m_names);
    names->addLayout(namesRow);
    names->addWidget(m_encodingNote);
    form->addRow(tr("名单:"), names);
    form->addRow(QString(), m_printCode);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("取消"));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    // The button looks the chooser up at each click, so one set later through setOpenFileChooser()
    // takes effect.
    m_chooseFile = [](QWidget *owner) {
        return QFileDialog::getOpenFileName(owner, tr("载入名单"), QString(),
                                            tr("名单 (*.txt *.csv);;所有文件 (*)"));
    };
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_names, &QPlainTextEdit::textChanged, this, [this] { namesChanged(); });
    // An empty path means that the choice was cancelled, and the names stay as they are.
    connect(load, &QPushButton::clicked, this, Guarded([this] {
                if (const QString path = m_chooseFile(this); !path.isEmpty())
                    loadNames(path);
            }));
    // The names were filled in before textChanged was connected, so the first update is made by
    // hand.
    namesChanged();
}

ClassSetup ClassSetDialog::setup() const
{
    ClassSetup setup;
    setup.copies = m_copies->value();
    // Names beyond the limit are dropped here but stay in the box, as the label tells the user.
    // The copies value is returned even when there are names.
    setup.names = ParseRosterText(m_names->toPlainText()).mid(0, kMaxSetVariants);
    setup.printCode = m_printCode->isChecked();
    return setup;
}

void ClassSetDialog::loadNames(const QString &path)
{
    const QString shownPath = QDir::toNativeSeparators(path);
    QFile file(path);
    // Cleared so that an error left by an earlier call is not reported as the reason for this one.
    errno = 0;
    if (!file.open(QIODevice::ReadOnly))
        throw UserError(tr("无法读取名单文件“%1”：%2。").arg(shownPath, fileErrorReason(file, errno)));
    // One byte beyond the largest list tells a file that is none (or a
    // device that never ends) without reading on.
    const QByteArray bytes = file.read(kMaxRosterBytes + 1);
    // A read that failed midway may still return bytes; without this check, part of a list would
    // pass for the whole.
    if (file.error() != QFileDevice::NoError)
        throw UserError(tr("无法读取名单文件“%1”：%2。").arg(shownPath, fileErrorReason(file, errno)));
    RosterEncoding encoding = RosterEncoding::Utf8;
    QStringList names;
    // Parsing comes before any widget is changed, so a file that is refused leaves the names and
    // the note as they were. The error is raised again with the file's path in front.
    try {
        names = ParseRoster(bytes, &encoding);
    } catch (const UserError &error) {
        throw UserError(tr("名单文件“%1”：%2。").arg(shownPath, error.message()));
    }
    // Shown quoted where need be, so that the box reads back as the file did.
    m_names->setPlainText(RosterText(names));
    // Cleared and hidden again after a UTF-8 file, so the note always describes the last file
    // loaded.
    m_encodingNote->setText(encoding == RosterEncoding::Gb18030 ? tr("名单按 GBK 编码读取") : QString());
    m_encodingNote->setVisible(encoding == RosterEncoding::Gb18030);
}

void ClassSetDialog::namesChanged()
{
    const qsizetype count = ParseRosterText(m_names->toPlainText()).size();
    // With names there is one sheet for each, so the number of copies can be set only while the
    // list is empty.
    m_copies->setEnabled(count == 0);
    m_nameCount->setText(count == 0 ? tr("没有名单时按份数出卷")
                         : count > kMaxSetVariants
                             ? tr("%1 个名字, 只用前 %2 个").arg(count).arg(kMaxSetVariants)
                             : tr("%n 个名字, 每人一份", nullptr, int(count)));
}

} // namespace numerelle::ui
