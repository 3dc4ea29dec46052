#pragma once

#include "presets/preset.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QSpinBox;

namespace numerelle::ui {

// What a preset stores of the class, and the window holds.
using ClassSetup = presets::ClassSetup;

// "班级": the number of copies, or the names typed, pasted or loaded from a
// file, and 印卷号.
class ClassSetDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ClassSetDialog(const ClassSetup &setup, QWidget *parent = nullptr);

    ClassSetup setup() const;

    QSpinBox *copiesBox() const { return m_copies; }
    QPlainTextEdit *namesBox() const { return m_names; }
    QCheckBox *printCodeBox() const { return m_printCode; }
    // Says how the last file loaded was read, when not as UTF-8.
    QLabel *encodingNote() const { return m_encodingNote; }

    // Reads a class list file into the names box; errors in the error box.
    void loadNames(const QString &path);
    // How the load button asks for the file; a file dialog unless replaced.
    void setOpenFileChooser(std::function<QString(QWidget *)> chooser) { m_chooseFile = std::move(chooser); }

private:
    void namesChanged();

    QSpinBox *m_copies = nullptr;
    QPlainTextEdit *m_names = nullptr;
    QLabel *m_nameCount = nullptr;
    QLabel *m_encodingNote = nullptr;
    QCheckBox *m_printCode = nullptr;
    std::function<QString(QWidget *)> m_chooseFile;
};

} // namespace numerelle::ui
