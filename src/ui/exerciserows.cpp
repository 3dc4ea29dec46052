#include "ui/exerciserows.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>

namespace numerelle::ui {

namespace {

struct ColumnPlace
{
    int captionX;
    int captionWidth;
    int boxX;
    int bankX;
};

constexpr ColumnPlace kColumns[] = {{45, 209, 256, 295}, {365, 230, 597, 636}};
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
        caption->setGeometry(column.captionX, top + kLabelDrop, column.captionWidth, kLabelHeight);

        auto *bank = new QLabel(TypeText(type.label), &page);
        bank->setObjectName(QStringLiteral("bankLabel") + number);
        bank->setGeometry(column.bankX, top + kLabelDrop, kBankWidth, kLabelHeight);

        auto *box = new QLineEdit(QStringLiteral("0"), &page);
        box->setObjectName(QStringLiteral("countBox") + number);
        box->setGeometry(QRect(QPoint(column.boxX, top), kBoxSize));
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
