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

// What going through a rule's tuples took: values tried and looks at bounds.
struct CustomWalk
{
    long long values = 0;
    long long looks = 0;
};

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
    // them takes more than budget steps (-1: no limit): see forEachValid.
    // What it took is added to walk.
    long long countTexts(long long budget = -1, CustomWalk *walk = nullptr) const;

    // Calls visit(const CustomTuple &) for every valid tuple, a varying
    // slowest, until it returns false. Tuples that fail an early step are
    // skipped as a whole, and so are the values of an operand with which no
    // choice of the later ones can keep every difference and divisor
    // possible and reach the answer range (see bounds), so the work follows
    // the tuples that pass rather than the product of the ranges. Returns
    // false when visit stopped it or the budget of steps ran out (-1: no
    // limit). Each value tried and each look at bounds is a step; a look
    // works out the whole form, though, at several times the cost of a
    // value, so its further cost comes out of an allowance as large as the
    // budget and then out of the budget: a budget takes about as long
    // however the work is spent.
    template <class Visit>
    bool forEachValid(Visit &&visit, long long budget = -1, CustomWalk *walk = nullptr) const
    {
        CustomTuple tuple;
        Hints hints;
        hints.fill(-1);
        Budget left{budget, budget, walk};
        return visitLevel(0, tuple, visit, left, hints, false);
    }

private:
    bool runSteps(int level, CustomTuple &tuple) const;
    bool inAnswerRange(CustomValue value) const;
    bool singleValued(const CustomTuple &tuple, int position) const;
    int blankPosition(int variant) const; // -1 for none

    // Bounds of every step's value over a box of tuples: operands 0 ..
    // level as in the tuple, the later ones anywhere in their ranges. As
    // operand level grows each bound moves one way only (m_direction), so
    // every test below holds on an interval of its values: what it rules out
    // lies wholly below (kTooSmall) or above (kTooLarge) what can pass.
    // kSure: no choice of the later operands fails a test.
    static constexpr int kTooSmall = 1, kTooLarge = 2, kSure = 4;
    int bounds(int level, const CustomTuple &tuple) const;
    // The indices [first, last] of operand level's values that bounds does
    // not rule out (first > last for none); sure when every one of them is
    // sure. Each end is searched for near its hint, where it was for the
    // previous tuple at this level, as the next is mostly close by. False
    // when the budget ran out.
    using Hints = std::array<int, 2 * kMaxCustomOperands>; // first and last of each level
    struct Budget
    {
        long long steps;     // -1: no limit
        long long allowance; // for the further cost of looks
        CustomWalk *walk;
    };
    bool passable(int level, CustomTuple &tuple, Hints &hints, int &first, int &last, bool &sure,
                  Budget &budget) const;

    template <class Visit>
    bool visitLevel(int level, CustomTuple &tuple, Visit &visit, Budget &budget, Hints &hints, bool sure) const
    {
        const CustomRange &range = m_rule.ranges[level];
        const bool last = level == operands() - 1;
        int first = 0, end = range.size() - 1;
        if (!sure && !passable(level, tuple, hints, first, end, sure, budget))
            return false;
        for (int i = first, v = range.value(first); i <= end; ++i, v += range.step) {
            if (budget.steps >= 0 && budget.steps-- == 0)
                return false;
            if (budget.walk)
                ++budget.walk->values;
            tuple.operands[level] = v;
            tuple.values[level] = CustomValue(v);
            if (!runSteps(level, tuple))
                continue;
            if (last) {
                if (inAnswerRange(value(tuple)) && !visit(static_cast<const CustomTuple &>(tuple)))
                    return false;
            } else if (!visitLevel(level + 1, tuple, visit, budget, hints, sure)) {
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
    int m_lookExtra = 0; // a look's cost beyond one step
    // For each operand, whether each slot's value never falls (1), never
    // rises (-1) or stays (0) as the operand grows, the others held.
    std::array<std::array<signed char, 2 * kMaxCustomOperands - 1>, kMaxCustomOperands> m_direction{};
    std::array<int, kMaxCustomOperands> m_top{}; // each operand's largest value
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
