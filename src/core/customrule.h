#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace numerelle {

// A teacher's own kind of question, written as whitespace-separated
// key=value items, for example
//   n=20 form=a+b a=10..99 b=10..99 answer=..100 carry=must
// Ranges may also be written as a teacher does, 10-99, 10~99 or 10到99, in
// full-width characters too; the canonical text always uses "..".
// The same text serves the command line, presets and the dialog, so
// CustomRuleText gives back one canonical spelling of any parsed rule.

constexpr int kMaxCustomOperand = 99999;
constexpr int kMaxCustomCount = 1000000;
constexpr int kMaxCustomOperands = 4;
// Parentheses within parentheses; a form nested deeper is refused, so that
// no text exhausts the parser's stack.
constexpr int kMaxFormNesting = 100;

// Of carry and borrow: Must holds on every step of the kind, Some on at
// least one, Never on none. A remainder knows Any, Must and Never only.
enum class CustomCondition { Any, Must, Never, Some };

enum class CustomBlank {
    Answer,  // 7+5=
    Operand, // 7+□=12
    Mixed,   // either of the two
    Compare, // 7+5○13
};

// The whole values min, min + step, ... up to max.
struct CustomRange
{
    int min = 1;
    int max = 9;
    int step = 1;
    int size() const { return (max - min) / step + 1; }
    int value(int index) const { return min + index * step; }
    bool operator==(const CustomRange &other) const
    {
        return min == other.min && max == other.max && step == other.step;
    }
};

// One operator of the form applied to two earlier values. A slot below
// kMaxCustomOperands is an operand (a = 0, b = 1, ...); slot
// kMaxCustomOperands + i is the result of step i.
struct CustomStep
{
    char op; // '+', '-', '*' or '/'
    int left;
    int right;
};

struct CustomForm
{
    QString text;                 // ASCII signs, no blanks, parentheses as written
    int operands = 0;             // 2 .. 4: a, b, c, d in this order
    std::vector<CustomStep> steps; // in evaluation order; the last gives the value
};

struct CustomRule
{
    int count = 0; // n
    CustomForm form;
    std::array<CustomRange, kMaxCustomOperands> ranges{};
    std::uint64_t answerMin = 0;
    std::optional<std::uint64_t> answerMax; // none: no upper end
    CustomCondition carry = CustomCondition::Any;
    CustomCondition borrow = CustomCondition::Any;
    CustomCondition remainder = CustomCondition::Never;
    bool trivial = true;
    CustomBlank blank = CustomBlank::Answer;

    // The form a/b alone, allowed to leave a remainder.
    bool remainderForm() const;
};

// Reads a rule; a malformed one raises UserError naming the wrong item.
// form= is required; every other key has its default.
CustomRule ParseCustomRule(const QString &text);

// Reads a form alone (a+b, (a+b)*c, a×b÷c); nullopt when it is none.
std::optional<CustomForm> ParseCustomForm(const QString &text);

// A rule's text or part as a message quotes it: a long one cut short with "…".
QString ShortenedRuleText(const QString &text);

// The canonical text: n and form first, then the ranges of the form's
// operands, then only the items that differ from their defaults.
QString CustomRuleText(const CustomRule &rule);

} // namespace numerelle
