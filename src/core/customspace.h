#pragma once

#include "customrule.h"

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>

namespace numerelle {

// Values of a form: four factors of 99999 need 67 bits.
__extension__ typedef unsigned __int128 CustomValue;

// x + y carries when in some column the two digits and the carry coming in
// make 10 or more: 95+5 and 58+42 carry, 45+32 does not.
bool AdditionCarries(CustomValue x, CustomValue y);

// x - y (x >= y) borrows when in some column x's digit, less the borrow
// coming in, is smaller than y's: 100-1 and 1000-1 borrow, 45-32 does not.
bool SubtractionBorrows(CustomValue x, CustomValue y);

QString CustomValueText(CustomValue value);

// One choice of operands and what the rule makes of it.
struct CustomTuple
{
    std::array<int, kMaxCustomOperands> operands{};
    // Operands, then the result of every step (see CustomStep).
    std::array<CustomValue, 2 * kMaxCustomOperands - 1> values{};
    CustomValue remainder = 0; // of the form a/b with a remainder; else 0
    // Bit s: step s carried or borrowed; kept only when a rule asks for some.
    std::uint8_t regrouped = 0;
};

struct CustomQuestion
{
    QString text;
    QString answer; // what fills the blank: see AnswerKeyLine
};

// The line of the answer key: the question with its □ or ○ replaced by the
// answer, or the answer written after it when it has neither (7+5=12).
QString AnswerKeyLine(QStringView question, QStringView answer);

// The texts a rule can produce. Every valid operand tuple gives one or more
// texts, told apart by a variant:
//   answer:  0, the one text 7+5=
//   operand: i, operand i shown as □ (0 = a)
//   mixed:   0 as answer, 1 + i as operand i
//   compare: j, the text 7+5○K with K = value + j - 5, K in the answer range
// A blank that more than one number fills rightly (0×□=0, □×(5-5)=0,
// 3÷□=0……3) makes no text: a key could print only one of them. Every other
// blank has one right value, so accepted (tuple, variant) pairs and texts
// match one to one.
class CustomSpace
{
public:
    explicit CustomSpace(const CustomRule &rule);

    const CustomRule &rule() const { return m_rule; }
    int operands() const { return m_rule.form.operands; }
    int variants() const { return m_variants; }
    // The product of the operands' range sizes (up to 10^20, hence double).
    double tuples() const { return m_tuples; }

    // Puts operands into the tuple and evaluates them; false when a step or
    // the answer breaks the rule.
    bool evaluate(CustomTuple &tuple) const;
    CustomValue value(const CustomTuple &tuple) const { return tuple.values[m_lastSlot]; }

    // The accepted variants of a valid tuple, in increasing order, written
    // to out (room for kMaxVariants); returns how many.
    static constexpr int kMaxVariants = 11;
    int acceptedVariants(const CustomTuple &tuple, int *out) const;
    int weight(const CustomTuple &tuple) const; // how many acceptedVariants gives
    bool accepts(const CustomTuple &tuple, int variant) const;

    CustomQuestion question(const CustomTuple &tuple, int variant) const;

    // The sum of weight over every valid tuple, or -1 when going through
    // them takes more than budget loop steps (-1: no limit).
    long long countTexts(long long budget = -1) const;

    // Calls visit(const CustomTuple &) for every valid tuple, a varying
    // slowest, until it returns false. Tuples that fail an early step, or
    // whose value has passed the answer range for good, are skipped as a
    // whole, so this is much faster than trying every tuple. Returns false
    // when visit stopped it or the budget of loop steps ran out.
    template <class Visit>
    bool forEachValid(Visit &&visit, long long budget = -1) const
    {
        CustomTuple tuple;
        return visitLevel(0, tuple, visit, budget);
    }

private:
    bool runSteps(int level, CustomTuple &tuple) const;
    bool inAnswerRange(CustomValue value) const;
    bool singleValued(const CustomTuple &tuple, int position) const;
    int blankPosition(int variant) const; // -1 for none

    template <class Visit>
    bool visitLevel(int level, CustomTuple &tuple, Visit &visit, long long &budget) const
    {
        const CustomRange &range = m_rule.ranges[level];
        const bool last = level == operands() - 1;
        for (int v = range.min; v <= range.max; v += range.step) {
            if (budget >= 0 && budget-- == 0)
                return false;
            tuple.operands[level] = v;
            tuple.values[level] = CustomValue(v);
            if (!runSteps(level, tuple))
                continue;
            if (last) {
                const CustomValue result = value(tuple);
                if (inAnswerRange(result)) {
                    if (!visit(static_cast<const CustomTuple &>(tuple)))
                        return false;
                } else if (m_lastRising > 0 ? m_rule.answerMax && result > *m_rule.answerMax
                                            : m_lastRising < 0 && result < m_rule.answerMin) {
                    break; // and stays beyond it for every larger operand
                }
            } else if (!visitLevel(level + 1, tuple, visit, budget)) {
                return false;
            }
        }
        return true;
    }

    // On an operand's way up every step is one to one in it, unless a value
    // of 0 in one of zeroSlots (the other factor, or the dividend above a
    // divisor) or a quotient of 0 in quotientSlot (-1 for none) makes the
    // result the same for every value of the operand.
    struct Hiding
    {
        int operand = 0;
        int zeroCount = 0;
        std::array<int, kMaxCustomOperands - 1> zeroSlots{};
        int quotientSlot = -1;
    };
    bool hidden(const CustomTuple &tuple, const Hiding &hiding) const
    {
        for (int j = 0; j < hiding.zeroCount; ++j) {
            if (tuple.values[hiding.zeroSlots[j]] == 0)
                return true;
        }
        return hiding.quotientSlot >= 0 && tuple.values[hiding.quotientSlot] == 0;
    }

    CustomRule m_rule;
    int m_variants = 1;
    double m_tuples = 1;
    int m_lastSlot = 0;
    // Whether the value never falls (1) or never rises (-1) as the last
    // operand grows, the others held.
    int m_lastRising = 1;
    bool m_remainderForm = false;
    // The steps of which at least one must carry (borrow), or 0.
    std::uint8_t m_someCarry = 0;
    std::uint8_t m_someBorrow = 0;
    // The steps that can be done once operands 0 .. level are known.
    std::array<int, kMaxCustomOperands + 1> m_levelBegin{};
    // The operands that a product or quotient on their way up can hide, and
    // how many others there are.
    std::vector<Hiding> m_hideable;
    std::array<int, kMaxCustomOperands> m_hidingOf{}; // index into m_hideable, or -1
    int m_neverHidden = 0;
};

} // namespace numerelle
