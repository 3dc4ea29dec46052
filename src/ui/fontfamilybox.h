#pragma once

#include <QComboBox>

namespace numerelle::ui {

// The toolbar's font list: "黑体" and "宋体", the families the worksheet is
// made for, first, then the installed families. Every entry is written in
// the interface's font, so a symbol font reads as its name. A family typed
// by hand is taken only when it can be drawn; otherwise the box says so
// and goes back to the family chosen before.
class FontFamilyBox : public QComboBox
{
    Q_OBJECT
public:
    explicit FontFamilyBox(QWidget *parent = nullptr);

    QString family() const { return m_family; }
    // False (and nothing changed) when the family cannot be drawn.
    bool setFamily(const QString &family);

    void showPopup() override;

Q_SIGNALS:
    void familyChanged(const QString &family);

private:
    void takeTypedFamily();

    QString m_family;
};

} // namespace numerelle::ui
