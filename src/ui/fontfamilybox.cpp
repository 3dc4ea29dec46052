#include "ui/fontfamilybox.h"

#include "render/fontsetup.h"
#include "ui/messageboxes.h"

#include <QAbstractItemView>
#include <QFontDatabase>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace numerelle::ui {

namespace {

QStringList HeadFamilies()
{
    return {QStringLiteral("黑体"), QStringLiteral("宋体")};
}

} // namespace

FontFamilyBox::FontFamilyBox(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    const QStringList head = HeadFamilies();
    addItems(head);
    insertSeparator(count());
    for (const QString &family : QFontDatabase::families()) {
        if (!head.contains(family) && !QFontDatabase::isPrivateFamily(family))
            addItem(family);
    }
    m_family = head.front();
    setCurrentIndex(0);

    connect(this, &QComboBox::activated, this, [this](int index) { setFamily(itemText(index)); });
    connect(lineEdit(), &QLineEdit::editingFinished, this, [this] { takeTypedFamily(); });
}

bool FontFamilyBox::setFamily(const QString &family)
{
    if (!report::FamilyIsAvailable(family))
        return false;
    const int index = findText(family, Qt::MatchFixedString);
    const QString chosen = index >= 0 ? itemText(index) : family;
    if (index >= 0)
        setCurrentIndex(index);
    setEditText(chosen);
    if (chosen == m_family)
        return true;
    m_family = chosen;
    Q_EMIT familyChanged(m_family);
    return true;
}

void FontFamilyBox::takeTypedFamily()
{
    const QString typed = currentText().trimmed();
    if (typed == m_family)
        return;
    if (typed.isEmpty() || !setFamily(typed)) {
        // Back first: the box takes the focus, and the editor must not
        // report the refused text a second time.
        setEditText(m_family);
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
