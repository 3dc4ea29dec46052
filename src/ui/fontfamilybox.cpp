#include "ui/fontfamilybox.h"

#include "fonts/fontsetup.h"
#include "i18n/interfacelanguage.h"
#include "ui/messageboxes.h"

#include <QAbstractItemView>
#include <QFontDatabase>
#include <QLineEdit>
#include <QRawFont>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QtEndian>

#include <algorithm>

namespace numerelle::ui {

namespace {

struct HeadFamily
{
    const char *family; // as the sheet is written
    const char *englishName;
};

// The families the worksheet is made for; their names are the sheet's, the
// English interface shows what they are.
constexpr HeadFamily kHeadFamilies[] = {
    {"黑体", QT_TRANSLATE_NOOP("numerelle::ui::FontFamilyBox", "黑体")},
    {"宋体", QT_TRANSLATE_NOOP("numerelle::ui::FontFamilyBox", "宋体")},
};

// What a question cell prints: digits, the signs of the four operations and
// of a blank or a remainder, and Chinese text.
const QString &SheetCharacters()
{
    static const QString characters = QStringLiteral("0123456789+-=()") + QChar(0x00D7) + QChar(0x00F7)
        + QChar(0x25A1) + QChar(0x2026) + QStringLiteral("数学口算练习题");
    return characters;
}

bool HoldsSheetCharacters(const QRawFont &face)
{
    if (!face.isValid())
        return false;
    const QString &characters = SheetCharacters();
    return std::all_of(characters.begin(), characters.end(), [&](QChar ch) { return face.supportsCharacter(ch); });
}

// The face's family name for Chinese (PRC, then any other Chinese) from its
// OpenType name table, the typographic family before the legacy one; empty
// when the face has none.
QString ChineseFamilyName(const QRawFont &face)
{
    const QByteArray table = face.fontTable("name");
    const auto word = [&](qsizetype at) -> int {
        return at + 2 <= table.size() ? qFromBigEndian<quint16>(table.constData() + at) : -1;
    };
    const int count = word(2), storage = word(4);
    if (count < 0 || storage < 0)
        return {};
    QString best;
    int bestRank = 0;
    for (int i = 0; i < count; ++i) {
        const qsizetype record = 6 + qsizetype(i) * 12;
        const int platform = word(record), language = word(record + 4), nameId = word(record + 6);
        const int length = word(record + 8), offset = word(record + 10);
        if (platform != 3 || (nameId != 1 && nameId != 16) || length <= 0 || (language & 0xff) != 0x04)
            continue;
        const int rank = (language == 0x0804 ? 4 : 2) + (nameId == 16 ? 1 : 0);
        const qsizetype start = storage + offset;
        if (rank <= bestRank || start + length > table.size())
            continue;
        QString name;
        for (qsizetype at = start; at + 1 < start + length; at += 2)
            name += QChar(char16_t(word(at)));
        best = name;
        bestRank = rank;
    }
    return best;
}

} // namespace

std::vector<FontChoice> SheetFontChoices(const QStringList &installed, bool chineseNames)
{
    static const QRegularExpression foundry(QStringLiteral("\\s*\\[[^\\]]*\\]$"));
    std::vector<FontChoice> choices;
    QSet<QString> seen;
    for (const QString &listed : installed) {
        QString family = listed;
        family.remove(foundry);
        if (family.isEmpty() || seen.contains(family.toCaseFolded()) || QFontDatabase::isPrivateFamily(listed))
            continue;
        seen.insert(family.toCaseFolded());
        // Loading a face costs a file read: the font set-up already knows
        // which ones cover Chinese, so only those are looked into.
        if (!QFontDatabase::writingSystems(family).contains(QFontDatabase::SimplifiedChinese))
            continue;
        const QRawFont face = QRawFont::fromFont(QFont(family));
        if (!HoldsSheetCharacters(face))
            continue;
        QString shown = chineseNames ? ChineseFamilyName(face) : QString();
        choices.push_back({shown.isEmpty() ? family : shown, family});
    }
    return choices;
}

FontFamilyBox::FontFamilyBox(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    QStringList head;
    for (const HeadFamily &entry : kHeadFamilies) {
        head << QString::fromUtf8(entry.family);
        addItem(tr(entry.englishName), head.back());
    }
    insertSeparator(count());
    const bool chinese = i18n::InterfaceLanguage() == i18n::kChinese;
    QSet<QString> shown;
    for (const FontChoice &choice : SheetFontChoices(QFontDatabase::families(), chinese)) {
        // A face named as one of the head families, or two faces with one
        // Chinese name, would be two entries that read alike.
        if (head.contains(choice.family) || shown.contains(choice.shown))
            continue;
        shown.insert(choice.shown);
        addItem(choice.shown, choice.family);
    }
    m_family = head.front();
    setCurrentIndex(0);

    connect(this, &QComboBox::activated, this, [this](int index) { setFamily(itemData(index).toString()); });
    connect(lineEdit(), &QLineEdit::editingFinished, this, [this] { takeTypedFamily(); });
}

int FontFamilyBox::entryOf(const QString &familyOrName) const
{
    const int byFamily = findData(familyOrName, Qt::UserRole, Qt::MatchFixedString);
    return byFamily >= 0 ? byFamily : findText(familyOrName, Qt::MatchFixedString);
}

bool FontFamilyBox::setFamily(const QString &family)
{
    const int index = entryOf(family);
    const QString chosen = index >= 0 ? itemData(index).toString() : family;
    if (!report::FamilyIsAvailable(chosen))
        return false;
    if (index >= 0)
        setCurrentIndex(index);
    setEditText(index >= 0 ? itemText(index) : chosen);
    lineEdit()->setCursorPosition(0); // a name longer than the box shows its start
    if (chosen == m_family)
        return true;
    m_family = chosen;
    Q_EMIT familyChanged(m_family);
    return true;
}

void FontFamilyBox::takeTypedFamily()
{
    const QString typed = currentText().trimmed();
    const int current = entryOf(m_family);
    if (typed == m_family || (current >= 0 && typed == itemText(current)))
        return;
    if (typed.isEmpty() || !setFamily(typed)) {
        // Back first: the box takes the focus, and the editor must not
        // report the refused text a second time.
        setEditText(current >= 0 ? itemText(current) : m_family);
        if (!typed.isEmpty())
            ShowErrorBox(tr("字体“%1”未安装，请从列表中选择。").arg(typed));
    }
}
void FontFamilyBox::showPopup()
{
    // As wide as the longest name, however narrow the box.
    int widest = 0;
    const QFontMetrics metrics(view()->font());
    for (int i = 0; i < count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(itemText(i)));
    const int margins = 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 16
        + view()->verticalScrollBar()->sizeHint().width();
    view()->setMinimumWidth(std::max(width(), widest + margins));
    QComboBox::showPopup();
}

} // namespace numerelle::ui
