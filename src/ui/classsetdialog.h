#pragma once

#include <QDialog>
#include <QStringList>

#include <functional>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QSpinBox;

namespace numerelle::ui {

// The class a sheet is made for: a number of copies, or one copy for every
// name, and whether a single sheet carries its code. What a preset stores of
// the class.
struct ClassSetup
{
    int copies = 1;
    QStringList names;    // when not empty, one copy for each and `copies` is not read
    bool printCode = false;
    int variants() const { return names.isEmpty() ? copies : int(names.size()); }
    bool isSet() const { return variants() > 1 || !names.isEmpty(); }
};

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

    // Reads a class list file into the names box; errors in the error box.
    void loadNames(const QString &path);
    // How the load button asks for the file; a file dialog unless replaced.
    void setOpenFileChooser(std::function<QString(QWidget *)> chooser) { m_chooseFile = std::move(chooser); }

private:
    void namesChanged();

    QSpinBox *m_copies = nullptr;
    QPlainTextEdit *m_names = nullptr;
    QLabel *m_nameCount = nullptr;
    QCheckBox *m_printCode = nullptr;
    std::function<QString(QWidget *)> m_chooseFile;
};

} // namespace numerelle::ui
