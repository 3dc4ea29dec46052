#pragma once

#include <QComboBox>
#include <QStringList>

#include <vector>

namespace numerelle::ui {

// One entry of the font list: the name it shows and the family the sheet
// is written in.
struct FontChoice
{
    QString shown;
    QString family;
    bool operator==(const FontChoice &other) const { return shown == other.shown && family == other.family; }
};

// The families of `installed` (in its order) a sheet can be printed in: one
// entry per family, whatever foundries supply it ("Nimbus Sans [urw]" and
// "Nimbus Sans [UKWN]" are one "Nimbus Sans"), and only faces that hold the
// digits, the signs and the Chinese characters of a sheet, so no symbol
// face turns the questions into pictures. With `chineseNames`, a face's
// Chinese name is shown where the face has one.
std::vector<FontChoice> SheetFontChoices(const QStringList &installed, bool chineseNames);

// The toolbar's font list: "黑体" and "宋体", the families the worksheet is
// made for, first, then the installed families a sheet can use. Every entry
// is written in the interface's font, so each reads as its name. A family
// typed by hand is taken only when it can be drawn; otherwise the box says
// so and goes back to the family chosen before.
class FontFamilyBox : public QComboBox
{
    Q_OBJECT
public:
    explicit FontFamilyBox(QWidget *parent = nullptr);

    QString family() const { return m_family; }
    // False (and nothing changed) when the family cannot be drawn. Takes the
    // family or the name the list shows for it.
    bool setFamily(const QString &family);

    void showPopup() override;

Q_SIGNALS:
    void familyChanged(const QString &family);

private:
    void takeTypedFamily();
    // The entry of a family, or of the name shown for it; -1 for none.
    int entryOf(const QString &familyOrName) const;

    QString m_family;
};

} // namespace numerelle::ui
