#pragma once

#include <QtGlobal>

#include <array>

namespace numerelle {

// How the answer of a question is written.
enum class AnswerKind {
    Value,                // the value of the expression in the general number format
    QuotientAndRemainder, // "商……余", e.g. 25÷10= gives 2……5
};

// The text form of a type's questions.
enum class QuestionShape {
    Add,           // x+y=
    Subtract,      // x-y=
    AddAdd,        // x+y+z=
    SubtractTwice, // x-y-z=
    ByParity,      // x-y+z= for an odd parity value, x+y-z= for an even one
    Multiply,      // x×y=
    Divide,        // x÷y=
};

constexpr bool UsesThirdOperand(QuestionShape shape)
{
    return shape == QuestionShape::AddAdd || shape == QuestionShape::SubtractTwice
        || shape == QuestionShape::ByParity;
}

// Everything about one exercise type of the simple mode. Its acceptance rule
// is the one thing that is code: the generator's Rule<number>.
struct ExerciseType
{
    int number;          // 1 .. kExerciseTypeCount, the order of the simple batch
    const char *caption; // UTF-8, shown in the question-type dialog and the help
    const char *label;   // the bank label beside the count box
    int bankSize;
    int operandRange;    // every operand is a draw from operandRange
    bool drawsParity;    // a parity value, a draw from 10, follows the operands
    QuestionShape shape;
    AnswerKind answerKind;
    int distinctCount;      // the different texts that the rule admits
    int duplicateThreshold; // smaller of the bank size and the distinct count
    bool digitsOnly;        // the count box takes typed digits only
    int dialogRow;          // 0 .. , top to bottom on the dialog's simple page
    int dialogColumn;       // 0 left, 1 right

    // The translation context of caption and label.
    static constexpr const char *kTextContext = "ExerciseType";
};

namespace exercisetype_detail {

constexpr ExerciseType Row(int number, const char *caption, const char *label, int bankSize,
                           int operandRange, bool drawsParity, QuestionShape shape,
                           AnswerKind answerKind, int distinctCount, bool digitsOnly, int dialogRow,
                           int dialogColumn)
{
    return {number,     caption,       label,
            bankSize,   operandRange,  drawsParity,
            shape,      answerKind,    distinctCount,
            bankSize < distinctCount ? bankSize : distinctCount,
            digitsOnly, dialogRow,     dialogColumn};
}

using S = QuestionShape;
constexpr AnswerKind kValue = AnswerKind::Value;
constexpr AnswerKind kRemainder = AnswerKind::QuotientAndRemainder;

// Type 10 accepts only final answers in 0 .. 20 (as type 5 keeps its answers
// in 0 .. 10), which leaves 5130 distinct questions: fewer than its bank.
// Type 16's label shows no number; its bank is still 5000.
inline constexpr std::array kTypes = {
    //  no. caption                                            label   bank  range parity shape answer distinct digits row col
    Row(1, QT_TRANSLATE_NOOP("ExerciseType", "★10以内的加法"), QT_TRANSLATE_NOOP("ExerciseType", "题(45)"), 45, 11, true, S::Add, kValue, 45, true, 0, 0),
    Row(2, QT_TRANSLATE_NOOP("ExerciseType", "★10以内的减法"), QT_TRANSLATE_NOOP("ExerciseType", "题(45)"), 45, 11, true, S::Subtract, kValue, 45, true, 1, 0),
    Row(3, QT_TRANSLATE_NOOP("ExerciseType", "★10以内连加(3个数字)"), QT_TRANSLATE_NOOP("ExerciseType", "题(120)"), 120, 11, true, S::AddAdd, kValue, 120, true, 2, 0),
    Row(4, QT_TRANSLATE_NOOP("ExerciseType", "★10以内连减(3个数字)"), QT_TRANSLATE_NOOP("ExerciseType", "题(120)"), 120, 11, true, S::SubtractTwice, kValue, 165, true, 3, 0),
    Row(5, QT_TRANSLATE_NOOP("ExerciseType", "★10以内加减混合(3个数字)"), QT_TRANSLATE_NOOP("ExerciseType", "题(615)"), 615, 11, true, S::ByParity, kValue, 615, true, 4, 0),
    Row(6, QT_TRANSLATE_NOOP("ExerciseType", "★10- 20之间的加法(20内的进位加法)"), QT_TRANSLATE_NOOP("ExerciseType", "题(36)"), 36, 11, true, S::Add, kValue, 36, true, 0, 1),
    Row(7, QT_TRANSLATE_NOOP("ExerciseType", "★10-20以内的减法(20内的退位减法)"), QT_TRANSLATE_NOOP("ExerciseType", "题(36)"), 36, 21, true, S::Subtract, kValue, 36, true, 1, 1),
    Row(8, QT_TRANSLATE_NOOP("ExerciseType", "★20内连加(排除0,3个数字)"), QT_TRANSLATE_NOOP("ExerciseType", "题(525)"), 525, 21, true, S::AddAdd, kValue, 525, true, 2, 1),
    Row(9, QT_TRANSLATE_NOOP("ExerciseType", "★20 内连减(排除0,3个数字)"), QT_TRANSLATE_NOOP("ExerciseType", "题(726)"), 726, 21, true, S::SubtractTwice, kValue, 726, true, 3, 1),
    Row(10, QT_TRANSLATE_NOOP("ExerciseType", "★20内加减混合运算(3个数字)"), QT_TRANSLATE_NOOP("ExerciseType", "题(7588)"), 7588, 21, true, S::ByParity, kValue, 5130, true, 4, 1),
    Row(11, QT_TRANSLATE_NOOP("ExerciseType", "★20-100加法(数字在10以上)"), QT_TRANSLATE_NOOP("ExerciseType", "题(2628)"), 2628, 101, true, S::Add, kValue, 2628, false, 5, 0),
    Row(12, QT_TRANSLATE_NOOP("ExerciseType", "★20-100减法(数字在10以上)"), QT_TRANSLATE_NOOP("ExerciseType", "题(1953)"), 1953, 101, true, S::Subtract, kValue, 1953, false, 5, 1),
    Row(13, QT_TRANSLATE_NOOP("ExerciseType", "★九九乘法表"), QT_TRANSLATE_NOOP("ExerciseType", "题(45)"), 45, 11, true, S::Multiply, kValue, 45, false, 6, 0),
    Row(14, QT_TRANSLATE_NOOP("ExerciseType", "★ 1位数 和 2位数乘法"), QT_TRANSLATE_NOOP("ExerciseType", "题(162)"), 162, 21, true, S::Multiply, kValue, 162, false, 6, 1),
    Row(15, QT_TRANSLATE_NOOP("ExerciseType", "★ 整除(答案为整数 最大数891)"), QT_TRANSLATE_NOOP("ExerciseType", "题(3493)"), 3493, 900, false, S::Divide, kValue, 2506, false, 7, 0),
    Row(16, QT_TRANSLATE_NOOP("ExerciseType", "★ 除法(答案有余数 最大数891)"), QT_TRANSLATE_NOOP("ExerciseType", "题"), 5000, 900, false, S::Divide, kRemainder, 76881, false, 7, 1),
};

} // namespace exercisetype_detail

// The exercise types of the simple mode, in type order.
inline constexpr const auto &kExerciseTypes = exercisetype_detail::kTypes;
constexpr int kExerciseTypeCount = int(kExerciseTypes.size());

// The type with that number; nullptr outside 1 .. kExerciseTypeCount.
constexpr const ExerciseType *FindExerciseType(int number)
{
    return number >= 1 && number <= kExerciseTypeCount ? &kExerciseTypes[std::size_t(number - 1)]
                                                       : nullptr;
}

} // namespace numerelle
