#include "ui/exerciserows.h"

#include "core/batch.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>

#include <algorithm>

namespace numerelle::ui {

namespace {

struct ColumnPlace
{
    int captionX;
    int boxX;
    int bankX;
    int leftRoom; // how far a wider box may reach into the caption's room
};

constexpr ColumnPlace kColumns[] = {{45, 256, 295, 10}, {365, 597, 636, 6}};
constexpr int kWiderBankGap = 3; // between a grown box and its bank label; the form's is 6
constexpr int kRowTops[] = {93, 118, 143, 168, 193, 220, 249, 276};
constexpr int kFurtherRowStep = 27; // for rows the form did not have
constexpr QSize kBoxSize(33, 21);
constexpr int kLabelDrop = 3; // labels sit a little lower than their box
constexpr int kLabelHeight = 15;
constexpr int kBankWidth = 60;

int BoxTop(const ExerciseType &type)
{
    constexpr int rows = int(std::size(kRowTops));
    const int top = type.dialogRow < rows ? kRowTops[type.dialogRow]
                                          : kRowTops[rows - 1] + (type.dialogRow - rows + 1) * kFurtherRowStep;
    // The form's right-hand boxes of rows 5 and 6 sit 2 pixels lower.
    const bool lowered = type.dialogColumn == 1 && (type.dialogRow == 4 || type.dialogRow == 5);
    return top + (lowered ? 2 : 0);
}

QString TypeText(const char *text)
{
    return QCoreApplication::translate(ExerciseType::kTextContext, text);
}

// Wide enough to show the largest count a batch takes: the text, the frame,
// the two pixels a line edit keeps either side of its text, and the cursor.
int CountBoxWidth(const QLineEdit &box)
{
    const int frame = box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &box);
    const int text = box.fontMetrics().horizontalAdvance(QString::number(kMaxBatchQuestions));
    return std::max(kBoxSize.width(), text + 2 * frame + 2 * 2 + 1);
}

} // namespace

std::array<QLineEdit *, kExerciseTypeCount> AddExerciseRows(QWidget &page)
{
    std::array<QLineEdit *, kExerciseTypeCount> boxes{};
    for (const ExerciseType &type : kExerciseTypes) {
        const ColumnPlace &column = kColumns[type.dialogColumn];
        const int top = BoxTop(type);
        const QString number = QString::number(type.number);

        auto *caption = new QLabel(TypeText(type.caption), &page);
        caption->setObjectName(QStringLiteral("captionLabel") + number);

        auto *bank = new QLabel(TypeText(type.label), &page);
        bank->setObjectName(QStringLiteral("bankLabel") + number);

        auto *box = new QLineEdit(QStringLiteral("0"), &page);
        box->setObjectName(QStringLiteral("countBox") + number);
        // The form's box is narrower than the largest count. It grows about
        // its place, into the caption's room as far as the captions leave
        // free, and the bank label comes a little closer.
        const int width = CountBoxWidth(*box);
        const int grown = width - kBoxSize.width();
        const int boxX = column.boxX - std::min(grown / 2, column.leftRoom);
        const int bankX = grown > 0 ? boxX + width + kWiderBankGap : column.bankX;
        caption->setGeometry(column.captionX, top + kLabelDrop, boxX - 1 - column.captionX, kLabelHeight);
        box->setGeometry(boxX, top, width, kBoxSize.height());
        bank->setGeometry(bankX, top + kLabelDrop, kBankWidth, kLabelHeight);
        boxes[std::size_t(type.number - 1)] = box;
    }
    return boxes;
}

QString ExerciseTypeName(const ExerciseType &type)
{
    QString name = TypeText(type.caption);
    while (name.startsWith(u'★') || name.startsWith(u' '))
        name.remove(0, 1);
    return name;
}

} // namespace numerelle::ui
