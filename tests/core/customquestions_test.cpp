/*
 * Checks the counting and drawing of rule-made arithmetic questions against an independent model,
 * worked sums and fixed seeds. A Rule renders itself as the text the parser reads; BruteForce
 * walks its operand tuples, and AddTexts evaluates each one with Evaluator, drops ambiguous blanks
 * through SeveralRightValues and files the printed text with its answer-key line. Counts must
 * equal the size of that table, and drawn questions must come from it. Rules over ranges far too
 * wide to walk are compared with closed formulas instead. The batch tests put several rules, or
 * rules and fixed types, on one sheet and pin what a refusal must leave untouched.
 */
#include "core/sheetrecipe.h"
#include "core/combinedbatch.h"
#include "core/customcount.h"
#include "core/customdraw.h"
#include "core/error.h"
#include "core/questionlist.h"
#include "core/random.h"
#include "core/simplebatch.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <map>
#include <numeric>
#include <optional>
#include <set>
#include <thread>
#include <vector>

using namespace numerelle;

namespace {

// A rule as the brute force below sees it; its text is what the code reads.
struct Rule
{
    // Operands are the letters a to d, numbered in the order of ranges, so the form may use no
    // letter beyond the last range. It must hold no spaces: the evaluators below step through it
    // one character at a time.
    const char *form;
    std::vector<std::array<int, 3>> ranges; // min, max, step
    long long answerMin = 0;
    long long answerMax = -1; // none
    // With 'm' or 'n' every addition or subtraction step has to comply, while 's' asks for at
    // least one step in the whole form. The remainder setting counts only for the form a/b; the
    // default 'n' demands exact division.
    char carry = 'a', borrow = 'a', remainder = 'n'; // must, never, any, some
    bool trivial = true;
    const char *blank = "answer";

    // Writes the rule in the parser's syntax. The carry, borrow and remainder items appear only
    // when the form has a step they apply to, so a setting left over from the initializer is not
    // sent along.
    QString text(int n) const
    {
        QString t = QStringLiteral("n=%1 form=%2").arg(n).arg(QLatin1String(form));
        for (size_t i = 0; i < ranges.size(); ++i)
            t += QStringLiteral(" %1=%2..%3/%4").arg(QChar(u'a' + int(i))).arg(ranges[i][0]).arg(ranges[i][1]).arg(ranges[i][2]);
        // A negative answerMax leaves the range open, as in "answer=0..", which is how the rule
        // text says that there is no upper limit.
        t += QStringLiteral(" answer=%1..").arg(answerMin);
        if (answerMax >= 0)
            t += QString::number(answerMax);
        auto mode = [](char c) { return c == 'm' ? "must" : c == 'n' ? "never" : c == 's' ? "some" : "any"; };
        if (QByteArray(form).contains('+'))
            t += QStringLiteral(" carry=%1").arg(QLatin1String(mode(carry)));
        if (QByteArray(form).contains('-'))
            t += QStringLiteral(" borrow=%1").arg(QLatin1String(mode(borrow)));
        if (QByteArray(form) == "a/b")
            t += QStringLiteral(" remainder=%1").arg(QLatin1String(mode(remainder)));
        t += QStringLiteral(" trivial=%1 blank=%2").arg(QLatin1String(trivial ? "yes" : "no"), QLatin1String(blank));
        return t;
    }
};

// Column by column, as a child does it on paper.
bool PaperCarry(long long x, long long y)
{
    int carry = 0;
    for (; x > 0 || y > 0; x /= 10, y /= 10) {
        // One column reaching ten settles the question, so the walk stops there: 58+42 ends at
        // 8+2, while 45+32 gets through both columns with 7 and 7.
        const int column = int(x % 10 + y % 10) + carry;
        if (column >= 10)
            return true;
        carry = 0;
    }
    return false;
}

// Tells whether x - y borrows in some column, for x not below y. The borrow is handed on to the
// next column, so zeros in x pass it along: in 100-1 the ones column borrows, the tens column then
// stands at -1 and borrows again, and the hundreds column ends at 0.
bool PaperBorrow(long long x, long long y)
{
    int borrow = 0;
    bool any = false;
    for (; x > 0 || y > 0; x /= 10, y /= 10) {
        const int top = int(x % 10) - borrow;
        borrow = top < y % 10 ? 1 : 0;
        any = any || borrow;
    }
    return any;
}

// Evaluates the form by its own recursive descent, checking every step.
class Evaluator
{
public:
    // Keeps references only, so the rule and the operands must outlive the object. Use a fresh
    // object for each tuple, since the carry and borrow flags and the remainder are not reset
    // between runs.
    Evaluator(const Rule &rule, const std::vector<long long> &operands) : m_rule(rule), m_operands(operands) {}

    // Gives the form's value, or nothing when a step or the result breaks the rule. The answer
    // range is applied to the quotient alone; the remainder comes back separately and is 0 unless
    // the form is a/b with remainders permitted.
    std::optional<long long> run(long long &remainder)
    {
        m_at = m_rule.form;
        const auto v = sum();
        remainder = m_remainder;
        if (!m_ok || !v || *v < m_rule.answerMin || (m_rule.answerMax >= 0 && *v > m_rule.answerMax))
            return std::nullopt;
        // The 'some' mode can be judged only here, after the last step: 12+3+9 does not carry in
        // 12+3 but does in 15+9, so an early refusal would be wrong.
        if ((m_rule.carry == 's' && !m_carried) || (m_rule.borrow == 's' && !m_borrowed))
            return std::nullopt;
        return v;
    }

private:
    // Works from left to right, so a-b-c is (a-b)-c. Once a step fails the cursor stays in the
    // middle of the form, which does no harm because the empty result ends each enclosing loop and
    // travels up to run().
    std::optional<long long> sum()
    {
        auto x = product();
        while (x && (*m_at == '+' || *m_at == '-')) {
            const char op = *m_at++;
            const auto y = product();
            x = y ? apply(op, *x, *y) : std::nullopt;
        }
        return x;
    }
    // Binds tighter than sum() and is also left to right: a/b*c divides first, so 6/4*2 fails at
    // 6/4 although the whole would come to 3.
    std::optional<long long> product()
    {
        auto x = primary();
        while (x && (*m_at == '*' || *m_at == '/')) {
            const char op = *m_at++;
            const auto y = primary();
            x = y ? apply(op, *x, *y) : std::nullopt;
        }
        return x;
    }
    std::optional<long long> primary()
    {
        // The inner sum() stops at the closing parenthesis because that is no operator, and the
        // second step of the cursor passes over it.
        if (*m_at == '(') {
            ++m_at;
            const auto v = sum();
            ++m_at;
            return v;
        }
        return m_operands[size_t(*m_at++ - 'a')];
    }
    // 'a' and 's' let each single step through; for 'm' and 'n' the comparison demands that the
    // event happened or did not happen.
    bool holds(char mode, bool happened) { return mode == 'a' || mode == 's' || (mode == 'm') == happened; }
    // Carries out one step under the rule's conditions and returns nothing when one is broken.
    // Since each step passes through here, intermediate results are held to the same conditions as
    // the final one.
    std::optional<long long> apply(char op, long long x, long long y)
    {
        // Without trivial steps, a zero on either side, a factor or divisor of 1, and a number
        // minus itself are refused. This covers intermediate values too: in a+b-c with 4, 5 and 9
        // the second step is 9-9 and the tuple is dropped.
        if (!m_rule.trivial && (x == 0 || y == 0 || (op == '*' && (x == 1 || y == 1))
                                || (op == '/' && y == 1) || (op == '-' && x == y)))
            return std::nullopt;
        switch (op) {
        case '+':
            if (!holds(m_rule.carry, PaperCarry(x, y)))
                return std::nullopt;
            // The flag stays set once a step has carried, which is what run() needs for 'some'.
            m_carried = m_carried || PaperCarry(x, y);
            return x + y;
        case '-':
            // No step may go below zero, even if a later one would make up for it: 3-5+9 is
            // refused at 3-5.
            if (x < y || !holds(m_rule.borrow, PaperBorrow(x, y)))
                return std::nullopt;
            m_borrowed = m_borrowed || PaperBorrow(x, y);
            return x - y;
        case '*':
            return x * y;
        default:
            // Division by zero is never valid. A quotient of 0 counts as trivial as well, so
            // 3÷5=0……3 is dropped when trivial steps are off.
            if (y == 0 || (!m_rule.trivial && x / y == 0))
                return std::nullopt;
            // Only a lone a/b may leave a remainder, since a longer form would have no place to
            // carry it. With 'm' the remainder must not be 0, so 15/5 is refused and 17/5 gives 3
            // with 2 left.
            if (QByteArray(m_rule.form) == "a/b" && m_rule.remainder != 'n') {
                m_remainder = x % y;
                if (m_rule.remainder == 'm' && m_remainder == 0)
                    return std::nullopt;
            } else if (x % y != 0) {
                return std::nullopt;
            }
            return x / y;
        }
    }

    const Rule &m_rule;
    const std::vector<long long> &m_operands;
    const char *m_at = nullptr;
    // Written only by the lone division, so it stays 0 for every other form and AddTexts then
    // prints no remainder.
    long long m_remainder = 0;
    bool m_ok = true;
    bool m_carried = false, m_borrowed = false;
};

// The form's value in fractions, with no rule on the steps: what the printed
// equation says to anyone who checks it. None when it divides by 0.
class ExactValue
{
public:
    // The denominator is never 0 but may be negative, after division by a difference such as 2-5.
    // Compare fractions by cross-multiplying rather than by matching the two fields.
    struct Fraction
    {
        long long num, den;
    };
    ExactValue(const char *form, const std::vector<long long> &operands) : m_at(form), m_operands(operands) {}
    std::optional<Fraction> run() { return sum(); }

private:
    // Unlike Evaluator, lets intermediate values be negative or fractional, because a person
    // checking a filled-in equation would accept them.
    std::optional<Fraction> sum()
    {
        auto x = product();
        while (x && (*m_at == '+' || *m_at == '-')) {
            const char op = *m_at++;
            const auto y = product();
            // Brings both terms to a common denominator without reducing: 1/2 + 1/3 becomes 5/6. A
            // null left side cannot get here, as the loop condition has already tested x.
            x = y ? std::optional(Fraction{x->num * y->den + (op == '+' ? 1 : -1) * y->num * x->den, x->den * y->den})
                  : std::nullopt;
        }
        return x;
    }
    std::optional<Fraction> product()
    {
        auto x = primary();
        while (x && (*m_at == '*' || *m_at == '/')) {
            const char op = *m_at++;
            const auto y = primary();
            // A zero divisor leaves the equation without a value, so the number on trial does not
            // count as right.
            if (!y || (op == '/' && y->num == 0))
                return std::nullopt;
            x = op == '*' ? Fraction{x->num * y->num, x->den * y->den} : Fraction{x->num * y->den, x->den * y->num};
            // Reducing after each factor keeps the numbers small. The gcd cannot be 0, because the
            // denominator is not: for 0/6 it is 6, and the fraction becomes 0/1.
            const long long g = std::gcd(x->num, x->den);
            x = Fraction{x->num / g, x->den / g};
        }
        return x;
    }
    std::optional<Fraction> primary()
    {
        if (*m_at == '(') {
            ++m_at;
            const auto v = sum();
            ++m_at;
            return v;
        }
        return Fraction{m_operands[size_t(*m_at++ - 'a')], 1};
    }

    const char *m_at;
    const std::vector<long long> &m_operands;
};

// Whether a number other than operand blank's own makes the printed
// equation ... = value (……remainder) true as well. The other right values,
// when there are any, take in all large enough numbers, so a few small
// ones and those just beside the operand's own settle it.
bool SeveralRightValues(const Rule &rule, std::vector<long long> operands, int blank, long long value,
                        long long remainder)
{
    // The operands were taken by value, so trial numbers can be written into them without touching
    // the caller's tuple. The operand's own number has to be set aside, since it always solves the
    // equation and would make each blank look ambiguous.
    const long long own = operands[size_t(blank)];
    const bool divisionWithRemainder = QByteArray(rule.form) == "a/b" && rule.remainder != 'n';
    // The neighbours matter where a small number does not fit. For 30÷□=0……30 with 31 as the
    // operand, everything up to 20 fails because the divisor must exceed the remainder, but 32 and
    // 33 fit.
    std::vector<long long> tries{own - 1, own + 1, own + 2};
    for (long long x = 0; x <= 20; ++x)
        tries.push_back(x);
    for (const long long x : tries) {
        // A negative number is no possible entry, and own - 1 becomes one when the operand is 0.
        if (x < 0 || x == own)
            continue;
        operands[size_t(blank)] = x;
        // Here the value is a whole quotient plus a remainder, which a fraction cannot express, so
        // the division identity is tested instead. For 8÷□=0……8 the number 10 passes as 10 > 8 and
        // 8 = 0·10 + 8, which makes the blank ambiguous.
        if (divisionWithRemainder) {
            // x ÷ y = q …… r: x = q·y + r with r < y.
            if (operands[1] > remainder && operands[0] == value * operands[1] + remainder)
                return true;
        } else if (const auto v = ExactValue(rule.form, operands).run(); v && v->den != 0
                   && v->num == value * v->den) {
            // Cross-multiplying makes an unreduced or negative denominator harmless: -6/-2 equals
            // 3 because -6 = 3·(-2). A typical hit is 0×□=0, where one number serves as well as
            // another.
            return true;
        }
    }
    return false;
}

// Prints the form as it stands on the sheet, with the operand numbered blank replaced by a box.
// Passing -1 matches no operand and prints them all.
QString Shown(const Rule &rule, const std::vector<long long> &operands, int blank)
{
    QString text;
    for (const char *c = rule.form; *c; ++c) {
        if (*c >= 'a' && *c <= 'd')
            text += int(*c - 'a') == blank ? QStringLiteral("□") : QString::number(operands[size_t(*c - 'a')]);
        else
            text += *c == '*' ? QStringLiteral("×") : *c == '/' ? QStringLiteral("÷") : QString(QLatin1Char(*c));
    }
    return text;
}

using Texts = QHash<QString, QSet<QString>>; // text -> the answer-key lines of the tuples that give it

// The texts of one operand tuple.
void AddTexts(const Rule &rule, const std::vector<long long> &operands, Texts &texts)
{
    // Adds the texts a single tuple yields, and nothing when Evaluator refuses the tuple. Two
    // tuples may give the same text; the set behind each text then shows whether they agree on the
    // key.
    long long remainder = 0;
    const auto v = Evaluator(rule, operands).run(remainder);
    if (!v)
        return;
    QString value = QString::number(*v);
    // A remainder of 0 is left out: 17÷5 gives "3……2", while 15÷5 gives plain "3".
    if (remainder != 0)
        value += QStringLiteral("……%1").arg(remainder);
    const QString full = Shown(rule, operands, -1);
    const QByteArray blank = rule.blank;
    // The printed text ends at the equals sign, and the stored key repeats it with the value, as
    // in "7+5=" and "7+5=12". The "mixed" blank takes this text as well as the operand ones below.
    if (blank == "answer" || blank == "mixed")
        texts[full + u'='].insert(full + u'=' + value);
    if (blank == "operand" || blank == "mixed") {
        // Each operand may be hidden in turn, but only where a single number fits. For 0×5=0 the
        // text □×5=0 is kept, as only 0 solves it, and 0×□=0 is dropped.
        for (int i = 0; i < int(operands.size()); ++i) {
            if (!SeveralRightValues(rule, operands, i, *v, remainder))
                texts[Shown(rule, operands, i) + u'=' + value].insert(full + u'=' + value);
        }
    }
    if (blank == "compare") {
        // The number to compare with lies within 5 of the value, is not negative and must itself
        // fit the answer range. A value of 2 with no upper limit gives k from 0 to 7, eight texts,
        // and one of them is an equality.
        for (long long k = *v - 5; k <= *v + 5; ++k) {
            if (k >= 0 && k >= rule.answerMin && (rule.answerMax < 0 || k <= rule.answerMax))
                texts[full + QStringLiteral("○%1").arg(k)].insert(full + (*v < k ? u'<' : *v > k ? u'>' : u'=') + QString::number(k));
        }
    }
}

// Builds the reference table by trying each operand tuple. Its cost is the product of the range
// sizes, so a rule passed here must stay small; 300 × 300 is already 90000 tuples.
Texts BruteForce(const Rule &rule)
{
    Texts texts;
    std::vector<long long> operands(rule.ranges.size());
    // One level of recursion per operand, so the same walk serves forms of two, three or four. A
    // std::function is used because the lambda has to call itself by name.
    std::function<void(size_t)> walk = [&](size_t i) {
        if (i == operands.size()) {
            AddTexts(rule, operands, texts);
            return;
        }
        // Values start at the minimum and advance by the step, so a maximum that is off the grid
        // is simply not reached: 0 to 200 by 7 ends at 196.
        for (long long v = rule.ranges[i][0]; v <= rule.ranges[i][1]; v += rule.ranges[i][2]) {
            operands[i] = v;
            walk(i + 1);
        }
    };
    walk(0);
    return texts;
}

// The shared table of small rules for both the count and the draw tests, built once on first use.
// Each entry must be small enough to walk and must yield at least one text, which the draw test
// asserts.
const std::vector<Rule> &Rules()
{
    static const std::vector<Rule> rules = [] {
        std::vector<Rule> r;
        // The values after the ranges are, in order, answerMin, answerMax, carry, borrow,
        // remainder, trivial and blank. Those left off keep the defaults of Rule, so this entry
        // asks for plain answers.
        r.push_back({"a+b", {{10, 99, 1}, {10, 99, 1}}, 0, 100, 'm'});
        r.push_back({"a+b", {{0, 30, 1}, {0, 30, 1}}, 0, -1, 'n'});
        r.push_back({"a-b", {{0, 20, 1}, {0, 20, 1}}, 0, -1, 'a', 'n'});
        // The minuends run across 100, so borrowing through a zero is covered: 100-1 belongs to
        // the rule, and 99-9 does not.
        r.push_back({"a-b", {{90, 120, 1}, {0, 30, 1}}, 0, -1, 'a', 'm', 'n', true, "operand"});
        r.push_back({"a*b", {{0, 9, 1}, {0, 12, 1}}, 0, -1, 'a', 'a', 'n', true, "operand"});
        r.push_back({"a*b", {{0, 9, 1}, {0, 9, 1}}, 0, -1, 'a', 'a', 'n', false, "mixed"});
        r.push_back({"a/b", {{0, 50, 1}, {1, 9, 1}}, 0, -1, 'a', 'a', 'm', true, "mixed"});
        // The divisor range starts at 0 on purpose: those tuples have no value and must add
        // nothing to the count.
        r.push_back({"a/b", {{0, 30, 1}, {0, 12, 1}}, 0, -1, 'a', 'a', 'a', true, "operand"});
        // The answer range limits the comparison numbers too. For a quotient of 2 the numbers run
        // from 2 to 7, not from 0.
        r.push_back({"a/b", {{0, 81, 1}, {0, 9, 1}}, 2, 9, 'a', 'a', 'n', true, "compare"});
        r.push_back({"a+b-c", {{1, 20, 1}, {1, 20, 1}, {1, 20, 1}}, 0, -1, 'm', 'm', 'n', false});
        // Steps other than 1 on two operands, so the count has to follow the grid of each range
        // rather than its ends alone.
        r.push_back({"a-b-c", {{10, 90, 10}, {0, 50, 5}, {0, 9, 1}}, 5, 40, 'a', 'n', 'n', true, "mixed"});
        r.push_back({"(a+b)*c", {{0, 9, 1}, {0, 9, 1}, {0, 5, 1}}, 0, -1, 'n', 'a', 'n', true, "compare"});
        r.push_back({"(a-b)*c", {{0, 19, 1}, {0, 9, 1}, {0, 9, 1}}, 0, -1, 'a', 'm', 'n', true, "operand"});
        r.push_back({"a*b+c*d", {{0, 5, 1}, {0, 5, 1}, {0, 5, 1}, {0, 5, 1}}, 0, 20, 'm', 'a', 'n', true, "operand"});
        r.push_back({"a*(b-c)/d", {{0, 12, 1}, {0, 12, 1}, {0, 12, 1}, {1, 6, 1}}, 0, -1, 'a', 'a', 'n', false, "operand"});
        r.push_back({"a/b*c", {{0, 24, 1}, {0, 6, 1}, {0, 4, 1}}, 0, -1, 'a', 'a', 'n', true, "operand"});
        // Of the 90000 tuples only 151·152/2 = 11476 have a sum of at most 150, so the answer
        // limit removes most of the walk.
        r.push_back({"a+b", {{0, 299, 1}, {0, 299, 1}}, 0, 150, 'a', 'a', 'n', true, "mixed"});
        // 3÷□=0……3 and 8÷□=0……8: every larger divisor fills the blank too.
        r.push_back({"a/b", {{1, 50, 1}, {2, 9, 1}}, 0, -1, 'a', 'a', 'm', true, "operand"});
        r.push_back({"a/b", {{0, 30, 1}, {1, 9, 1}}, 0, -1, 'a', 'a', 'a', false, "mixed"});
        r.push_back({"a*(b-c)", {{0, 6, 1}, {0, 6, 1}, {0, 6, 1}}, 0, -1, 'a', 'a', 'n', true, "operand"});
        r.push_back({"a+b", {{0, 20, 1}, {0, 20, 1}}, 0, 20, 'a', 'a', 'n', true, "compare"});
        r.push_back({"a-b", {{0, 30, 1}, {0, 30, 1}}, 3, 12, 'a', 'a', 'n', true, "compare"});
        r.push_back({"a+b", {{1, 30, 1}, {1, 30, 1}}, 0, -1, 's'});
        r.push_back({"a+b+c", {{1, 19, 1}, {1, 9, 1}, {1, 9, 1}}, 0, -1, 's'});
        r.push_back({"a-b-c", {{10, 40, 1}, {1, 19, 1}, {1, 9, 1}}, 0, -1, 'a', 's', 'n', true, "mixed"});
        // Both 'some' modes at once: the carry and the borrow may come from different steps, but
        // each has to occur somewhere in the form.
        r.push_back({"a+b-c+d", {{1, 12, 1}, {1, 9, 1}, {1, 9, 1}, {1, 9, 1}}, 0, 20, 's', 's'});
        r.push_back({"a*b+c", {{0, 9, 1}, {0, 9, 1}, {0, 20, 1}}, 0, -1, 's', 'a', 'n', true, "operand"});
        // Narrow answer ranges, where most values of every operand are cut
        // away before the last is reached: the cut must keep every tuple.
        r.push_back({"a-b*c", {{0, 60, 1}, {0, 9, 1}, {0, 9, 1}}, 3, 7});
        r.push_back({"a/(b-c)", {{0, 90, 1}, {0, 12, 1}, {0, 12, 1}}, 2, 4, 'a', 'a', 'n', true, "operand"});
        r.push_back({"(a+b)/c-d", {{0, 30, 1}, {0, 30, 1}, {1, 6, 1}, {0, 9, 1}}, 1, 3, 'a', 'n'});
        r.push_back({"a*b-c*d", {{0, 9, 1}, {0, 9, 1}, {0, 9, 1}, {0, 9, 1}}, 10, 12, 'a', 'm', 'n', true, "mixed"});
        r.push_back({"a-(b+c)", {{0, 200, 7}, {0, 99, 3}, {0, 99, 1}}, 0, 4, 'n', 'a', 'n', false, "compare"});
        return r;
    }();
    return rules;
}

TEST(CustomCount, MatchesBruteForceOnEveryKey)
{
    for (const Rule &r : Rules()) {
        const CustomCount count = CountCustomQuestions(ParseCustomRule(r.text(0)));
        // These rules are small enough to be counted in full. An estimate would make the equality
        // below meaningless, so it is ruled out first.
        EXPECT_FALSE(count.estimate);
        const Texts texts = BruteForce(r);
        // The count is held in a double, which represents whole numbers of this size exactly, so
        // plain equality is right.
        EXPECT_EQ(count.value, double(texts.size())) << r.text(0).toStdString();
        // The texts left have one right key each, however many tuples give them.
        for (auto it = texts.begin(); it != texts.end(); ++it)
            EXPECT_EQ(it.value().size(), 1) << it.key().toStdString();
    }
}

TEST(CustomCount, CarryAndBorrowByHand)
{
    // The pairs cover a carry out of the ones column, borrows that run through several zeros, and
    // zeros that cause neither. 91 and 19 do both: 1+9 reaches ten, and 1 is less than 9.
    const struct {
        long long x, y;
        bool carries, borrows; // of x + y and of x - y
    } cases[] = {
        {95, 5, true, false}, {45, 32, false, false}, {58, 42, true, false}, {100, 1, false, true},
        {1000, 1, false, true}, {99999, 1, true, false}, {50, 20, false, false}, {41, 5, false, true},
        {10, 0, false, false}, {0, 0, false, false}, {19, 1, true, false}, {91, 19, true, true},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(AdditionCarries(CustomValue(c.x), CustomValue(c.y)), c.carries) << c.x << "+" << c.y;
        // A subtraction with a negative result is never a valid step, so its borrow is not asked
        // for; 19-1 is tested, and a pair with x below y would not be.
        if (c.x >= c.y) {
            EXPECT_EQ(SubtractionBorrows(CustomValue(c.x), CustomValue(c.y)), c.borrows) << c.x << "-" << c.y;
        }
    }
    // 2^70 is 1180591620717411303424, beyond 64 bits. Its first column to reach ten when doubled
    // is 7+7, the tenth from the right.
    EXPECT_TRUE(AdditionCarries(CustomValue(1) << 70, CustomValue(1) << 70)); // 128-bit digit sums

    // Every step of a form is checked, not only the last.
    const struct {
        const char *rule;
        std::array<int, 3> operands;
        bool valid;
    } steps[] = {
        {"form=a+b+c carry=must a=1..99 b=1..99 c=1..99", {9, 9, 9}, true},   // 18, 27
        {"form=a+b+c carry=must a=1..99 b=1..99 c=1..99", {25, 4, 1}, false}, // 29 has no carry
        {"form=a+b+c carry=never a=1..99 b=1..99 c=1..99", {25, 4, 1}, false},
        {"form=a-b-c borrow=must a=1..999 b=1..99 c=1..99", {100, 1, 9}, false}, // 99-9
        {"form=a-b-c borrow=must a=1..999 b=1..99 c=1..99", {100, 2, 9}, true},  // 98-9
        {"form=a+b-c carry=never borrow=must a=1..99 b=1..99 c=1..99", {45, 32, 8}, true},
        {"form=a+b-c carry=never borrow=must a=1..99 b=1..99 c=1..99", {45, 35, 8}, false},
        {"form=a-(b-c) borrow=never a=1..99 b=1..99 c=1..99", {50, 13, 4}, false}, // 13-4 borrows
        {"form=a-b+c a=1..99 b=1..99 c=1..99", {3, 5, 9}, false},                  // 3-5 < 0
        {"form=a*b/c a=1..99 b=1..99 c=1..99", {6, 5, 4}, false},                  // 30/4
        {"form=a/b*c a=1..99 b=1..99 c=1..99", {6, 4, 2}, false},                  // 6/4 first
    };
    for (const auto &s : steps) {
        const CustomSpace space(ParseCustomRule(QString::fromLatin1(s.rule)));
        CustomTuple tuple;
        // Each rule in the table has three operands, matching the array. Tuples are given
        // directly, so the test reaches evaluate() without any search or counting around it.
        std::copy(s.operands.begin(), s.operands.end(), tuple.operands.begin());
        EXPECT_EQ(space.evaluate(tuple), s.valid) << s.rule << " " << s.operands[0] << "," << s.operands[1] << "," << s.operands[2];
    }
}

TEST(CustomCount, LargeRangesAreEstimated)
{
    // Sums within 99999 of a 0..99999 and b 0..9999: 10^9 - 9999*10000/2.
    const CustomRule rule = ParseCustomRule(QStringLiteral("form=a+b a=0..99999 b=0..9999 answer=..99999"));
    // Each b leaves 100000 - b values of a. Summed over the 10000 values of b, that gives
    // 950005000 texts, too many to be counted one by one.
    const CustomCount count = CountCustomQuestions(rule);
    EXPECT_TRUE(count.estimate);
    EXPECT_NEAR(count.value, 950005000.0, 950005000.0 * 0.01);
    // Estimating samples tuples, yet it must leave the program's shared random state alone and
    // give the same figure on each call. Otherwise merely counting a rule would change what is
    // drawn later.
    const auto state = RandomState();
    CountCustomQuestions(rule);
    EXPECT_EQ(RandomState(), state);
    EXPECT_EQ(CountCustomQuestions(rule).value, count.value);
}

TEST(CustomCount, LargeRangesNarrowedByTheAnswerAreCountedExactly)
{
    // Worked by hand: sums from 2 to 10 have 1 to 9 pairs each, 45 in all. Differences of at least
    // 99990 allow nine values of a for b = 1, falling to one for b = 9, again 45. The product 7
    // has only 1×7 and 7×1.
    const struct {
        const char *rule;
        double count;
    } cases[] = {
        {"form=a+b a=1..99999 b=1..99999 answer=..10", 45},
        {"form=a-b a=1..99999 b=1..99999 answer=99990..", 45}, // the difference falls as b grows
        {"form=a*b a=0..99999 b=0..99999 answer=7..7", 2},
    };
    // The full ranges hold about 10^10 pairs, so an exact result shows that the answer range was
    // used to cut the operands before trying them.
    for (const auto &c : cases) {
        const CustomCount count = CountCustomQuestions(ParseCustomRule(QString::fromLatin1(c.rule)));
        EXPECT_FALSE(count.estimate) << c.rule;
        EXPECT_EQ(count.value, c.count) << c.rule;
    }
}

TEST(CustomCount, SparseRulesOverLargeRangesAreCountedExactly)
{
    auto choose = [](long long n, int k) {
        long long c = 1;
        // Multiplying before dividing keeps each quotient whole, because after round i the value
        // is itself a binomial. For C(103, 3) it runs 101, 5151, 176851.
        for (int i = 1; i <= k; ++i)
            c = c * (n - k + i) / i;
        return c;
    };
    // Pairs a, b with a*b <= 1000: for each a, the b up to 1000 / a.
    long long products = 0;
    for (int a = 1; a <= 1000; ++a)
        products += 1000 / a;
    // Some corrections at the top of the range: for a-b up to 9, a difference d loses d pairs, 45
    // in all. In a-b+c, a difference d loses the d largest b, each with 6-d values of c, which
    // makes 5+8+9+8+5 = 35.
    const struct {
        const char *rule;
        long long count;
    } cases[] = {
        // Triples with a+b+c <= 100: C(103, 3).
        {"form=a+b+c a=0..9999 b=0..9999 c=0..9999 answer=..100", choose(103, 3)},
        {"form=a-b a=0..99999 b=0..99999 answer=..0", 100000},
        // a - b = d for d = 0 .. 9: 100000 - d pairs each.
        {"form=a-b a=0..99999 b=0..99999 answer=..9", 10 * 100000 - 45},
        // a - b = d in 0 .. 5 with b >= 90000, then c <= 5 - d.
        {"form=a-b+c a=0..99999 b=90000..99999 c=0..99999 answer=..5", 10000 * 21 - (5 + 8 + 9 + 8 + 5)},
        // a = 99990 + m + b + c for m = 0 .. 9: C(m + 2, 2) each, C(12, 3) in all.
        {"form=a-b-c a=0..99999 b=0..99999 c=0..99999 answer=99990..", choose(12, 3)},
        {"form=a*b a=1..99999 b=1..99999 answer=..1000", products},
        // a + b in {0, c, 2c}: 1 + (c + 1) + (2c + 1) pairs for each c.
        {"form=(a+b)/c a=0..99999 b=0..99999 c=1..9 answer=..2", 3 * 45 + 3 * 9},
    };
    for (const auto &c : cases) {
        const CustomCount count = CountCustomQuestions(ParseCustomRule(QString::fromLatin1(c.rule)));
        // The number of tuples alone must not decide for an estimate: few texts in a huge space
        // still have to be counted exactly.
        EXPECT_FALSE(count.estimate) << c.rule;
        EXPECT_EQ(count.value, double(c.count)) << c.rule;
    }
}

TEST(CustomCount, HostileRulesEndWithinTheirBudget)
{
    // C(m, 3) by doubles: the estimate's scale, not an exact count.
    auto choose3 = [](double m) { return m * (m - 1) * (m - 2) / 6; };
    // a - b - c - d = r with every step at least r: b + c + d = a - r,
    // C(s + 2, 2) ways for a sum s, C(99999 - r + 3, 3) over every a.
    double differences = 0;
    // The answer 5 to 10 gives six layers, one for each r. No upper limit cuts into them, because
    // b, c and d are at most a - r and so lie within their own ranges.
    for (int r = 5; r <= 10; ++r)
        differences += choose3(99999.0 - r + 3);
    const struct {
        const char *rule;
        double texts; // -1: not checked
    } cases[] = {
        // Nearly every step is a look at bounds, each working out the whole form.
        {"form=a-b-c-d a=0..99999 b=0..99999 c=0..99999 d=0..99999 answer=5..10", differences},
        {"form=a*b-c*d a=0..99999 b=0..99999 c=0..99999 d=0..99999 answer=..10", -1},
        {"form=a/b a=0..99999 b=1..99999 remainder=any blank=operand", -1},
    };
    for (const auto &c : cases) {
        const CustomSpace space(ParseCustomRule(QString::fromLatin1(c.rule)));
        CustomWalk walk;
        // A result of -1 means the budget ran out before the count was complete. The walk record
        // is filled in all the same, and the cost check below reads it.
        EXPECT_EQ(space.countTexts(kCustomExactBudget, &walk), -1) << c.rule;
        // A look at bounds works out every step of the form, which takes
        // about as long as trying two values each. The work stays within
        // the budget and as much again for the looks, and the looks of one
        // search past them.
        const int lookCost = 1 + 2 * (space.operands() - 1);
        EXPECT_LE(walk.values + walk.looks * lookCost, 2 * kCustomExactBudget + 100 * lookCost)
            << c.rule << ": " << walk.values << " values, " << walk.looks << " looks";
        if (c.texts >= 0) {
            const CustomCount count = CountCustomQuestions(space);
            EXPECT_TRUE(count.estimate) << c.rule;
            // The matching tuples are a tiny share of 10^20, so only the scale of the estimate is
            // checked, with half the expected number as tolerance either way.
            EXPECT_NEAR(count.value, c.texts, c.texts * 0.5) << c.rule;
        }
    }
}

TEST(CustomCount, EachRuleIsCountedOncePerProcess)
{
    // Counts shared by earlier tests in this process would otherwise be reused here, and the
    // number worked out would come out too low.
    ForgetSharedCustomCounts();
    // The same rule twice, with another n and spelling, and one more.
    SheetRecipe recipe;
    recipe.mode = SheetRecipe::Mode::Custom;
    // The first two rules differ in n and in how the ranges are spelled, "0..999", "0-999" and
    // "0到999", but describe the same questions. Three rules therefore need only two counts.
    recipe.customRules = {QStringLiteral("n=5 form=a+b a=0..999 b=0..999"), QStringLiteral("n=3 form=a+b a=0-999 b=0到999"),
                          QStringLiteral("n=4 form=a*b a=0..99999 b=0..99999 answer=..1000")};
    auto textsOf = [](const QuestionList &list) {
        QStringList texts;
        for (int i = 0; i < list.count(); ++i)
            texts << list.get(i);
        return texts;
    };
    // Only the difference from this figure is tested, so counts worked out by other tests do not
    // matter.
    const long long before = SharedCustomCountsWorkedOut();
    std::vector<QStringList> sheets;
    for (int k = 0; k < 4; ++k) {
        QuestionList list;
        // Each sheet gets its own seed from the same base, so the four differ in their questions
        // while sharing the counts of their rules.
        RunSheetRecipe(list, recipe, VariantSeed(11, k));
        sheets.push_back(textsOf(list));
    }
    EXPECT_EQ(SharedCustomCountsWorkedOut() - before, 2);
    // Counted afresh, each sheet is what it was.
    for (int k = 0; k < 4; ++k) {
        // Forgetting before each sheet forces a new count. Equal texts then show that a sheet does
        // not depend on whether its counts were shared or fresh.
        ForgetSharedCustomCounts();
        QuestionList list;
        RunSheetRecipe(list, recipe, VariantSeed(11, k));
        EXPECT_EQ(textsOf(list), sheets[std::size_t(k)]) << k;
    }
    // The first rule is counted exactly and the second is estimated, so both kinds of result are
    // compared between the shared and the direct path.
    for (const char *rule : {"form=a-b a=0..99999 b=0..99999 answer=..9",
                             "form=a+b a=0..99999 b=0..9999 answer=..99999"}) {
        const CustomSpace space(ParseCustomRule(QString::fromLatin1(rule)));
        const CustomCount counted = CountCustomQuestions(space);
        const CustomCount shared = SharedCustomCount(space);
        EXPECT_EQ(shared.value, counted.value) << rule;
        EXPECT_EQ(shared.estimate, counted.estimate) << rule;
    }
}

TEST(CustomCount, ARuleAskedForAtOnceIsCountedOnce)
{
    ForgetSharedCustomCounts();
    const CustomSpace space(ParseCustomRule(QStringLiteral("form=a+b a=0..2999 b=0..2999 carry=must")));
    const long long before = SharedCustomCountsWorkedOut();
    std::vector<double> counts(4);
    std::vector<std::thread> threads;
    // Each thread writes to its own element. The vector is sized beforehand and does not grow, so
    // the references stay valid, and the results are read only after all threads have been joined.
    for (double &count : counts)
        threads.emplace_back([&space, &count] { count = SharedCustomCount(space).value; });
    for (std::thread &thread : threads)
        thread.join();
    // Four requests at the same time must lead to one count, with the other callers receiving its
    // result rather than starting their own.
    EXPECT_EQ(SharedCustomCountsWorkedOut() - before, 1);
    const double alone = CountCustomQuestions(space).value;
    for (const double count : counts)
        EXPECT_EQ(count, alone);
}

void ExpectDrawOf(const Rule &r, const Texts &texts, int n, bool allowRepeats, RandomSource &random)
{
    // Draws n questions and looks each one up in the brute-force table. The fatal assertions
    // return from this helper only, so the calling test goes on with its next draw.
    const CustomDraw draw = DrawCustomQuestions(ParseCustomRule(r.text(n)), allowRepeats, random);
    ASSERT_EQ(int(draw.questions.size()), n) << r.text(n).toStdString();
    QSet<QString> seen;
    for (const CustomQuestion &q : draw.questions) {
        ASSERT_TRUE(texts.contains(q.text)) << q.text.toStdString() << " from " << r.text(n).toStdString();
        // The drawn answer is put into the text and the whole line compared, which checks answers,
        // hidden operands and comparison signs in the same way.
        EXPECT_TRUE(texts[q.text].contains(AnswerKeyLine(q.text, q.answer)))
            << q.text.toStdString() << " key " << AnswerKeyLine(q.text, q.answer).toStdString();
        seen.insert(q.text);
    }
    if (!allowRepeats) {
        EXPECT_EQ(seen.size(), n) << "repeats in " << r.text(n).toStdString();
    }
}

TEST(CustomDraw, EveryTextBelongsToTheRuleAndTheWholeSetComesOnce)
{
    RandomSource random(4242);
    for (const Rule &r : Rules()) {
        const Texts texts = BruteForce(r);
        const int all = int(texts.size());
        ASSERT_GT(all, 0) << r.text(0).toStdString();
        // Asking for exactly the number of texts is the tightest case: a single text that cannot
        // be reached, or one given twice, makes the draw fail.
        ExpectDrawOf(r, texts, all, false, random); // n = count: every text once
        ExpectDrawOf(r, texts, std::min(all, 100), false, random);
        // Twice as many as there are texts is possible only with repeats, so this draw must
        // succeed where one without repeats would be refused.
        ExpectDrawOf(r, texts, 2 * all, true, random);
    }
}

TEST(CustomDraw, ManyOfALargeSet)
{
    // Too many texts to keep, too few accepted tries to draw at random.
    const Rule r{"a*b", {{0, 399, 1}, {0, 399, 1}}, 0, -1, 'a', 'a', 'n', true, "operand"};
    // Each of the 400·399 pairs with a nonzero factor in view gives a text for either blank,
    // 319200 together. 0×□=0 and □×0=0 are left out as ambiguous.
    const Texts texts = BruteForce(r);
    RandomSource random(77);
    ExpectDrawOf(r, texts, 50000, false, random);
    ExpectDrawOf(r, texts, 50000, true, random);
}

TEST(CustomDraw, RefusedBeforeDrawing)
{
    // A shortage is refused only without repeats, while a rule with no text at all is refused
    // either way, as repeating cannot help it.
    const struct {
        const char *rule;
        bool allowRepeats;
        const char *message;
    } cases[] = {
        {"n=60 form=a+b answer=..10", false, "只有 45 道不同的题, 要求 60 道: 请放宽范围或允许重复"},
        {"n=5 form=a-b a=1..5 b=6..9", true, "没有符合规则的题: 请放宽范围"},
        // C(2004, 4) = 6.7 * 10^11 texts, too many to go through, among
        // 10^20 tuples: a sample of a million finds none.
        {"n=5 form=a+b+c+d a=0..99999 b=0..99999 c=0..99999 d=0..99999 answer=..2000", false,
         "运算数的取值组合太多 (1e+20 种), 数不过来; 随机抽查 1048576 种, 没有一种符合规则: 请缩小运算数的范围"},
    };
    for (const auto &c : cases) {
        RandomSource random(9);
        try {
            DrawCustomQuestions(ParseCustomRule(QString::fromUtf8(c.rule)), c.allowRepeats, random);
            // Reached only when no exception was thrown. Without it a missing refusal would pass
            // unnoticed, because the message check sits in the handler.
            ADD_FAILURE() << "drawn: " << c.rule;
        } catch (const UserError &error) {
            EXPECT_EQ(error.message(), QString::fromUtf8(c.message));
        }
        // The state still equals the seed, so the refusal came before any random number was used
        // and a later draw gives what it would have given anyway.
        EXPECT_EQ(random.state(), 9u) << c.rule;
    }
    // The same rule with repeats allowed gives its 60 questions.
    RandomSource random(9);
    EXPECT_EQ(DrawCustomQuestions(ParseCustomRule(QStringLiteral("n=60 form=a+b answer=..10")), true, random).questions.size(), 60u);
    // Asking for none of a rule without texts is no refusal.
    random = RandomSource(9);
    // The rule is the one refused above with n=5. With n=0 it must succeed with no questions, and
    // again without touching the random state.
    EXPECT_TRUE(DrawCustomQuestions(ParseCustomRule(QStringLiteral("n=0 form=a-b a=1..5 b=6..9")), false, random).questions.empty());
    EXPECT_EQ(random.state(), 9u);
}

TEST(CustomDraw, EverySparseTextOnceFromLargeRanges)
{
    const int all = 176851; // C(103, 3)
    RandomSource random(3);
    // Asks for the complete set out of 10^12 tuples. Random tries could not finish this, as about
    // one tuple in six million fits.
    const CustomDraw draw = DrawCustomQuestions(
        ParseCustomRule(QStringLiteral("n=%1 form=a+b+c a=0..9999 b=0..9999 c=0..9999 answer=..100").arg(all)), false, random);
    ASSERT_EQ(int(draw.questions.size()), all);
    QSet<QString> seen;
    static const QRegularExpression sum(QStringLiteral("^(\\d+)\\+(\\d+)\\+(\\d+)=$"));
    for (const CustomQuestion &q : draw.questions) {
        const QRegularExpressionMatch m = sum.match(q.text);
        ASSERT_TRUE(m.hasMatch()) << q.text.toStdString();
        // The brute-force table would be too slow over these ranges, so the sum is taken from the
        // printed text and checked against both the limit and the given answer.
        const int value = m.captured(1).toInt() + m.captured(2).toInt() + m.captured(3).toInt();
        ASSERT_LE(value, 100) << q.text.toStdString();
        EXPECT_EQ(q.answer, QString::number(value));
        seen.insert(q.text);
    }
    EXPECT_EQ(seen.size(), all);
}

TEST(CustomDraw, EstimatedRuleSaysHowManyItCanGive)
{
    // C(20003, 3) = 1.33 * 10^12 triples with a sum of at most 20000 among
    // 10^15: with 3 * 10^8 tries, about 3 * 10^8 * 1.33 * 10^-3 questions.
    const CustomSpace space(ParseCustomRule(QStringLiteral("form=a+b+c a=0..99999 b=0..99999 c=0..99999 answer=..20000")));
    const CustomCount count = CountCustomQuestions(space);
    ASSERT_TRUE(count.estimate);
    const double texts = 20003.0 * 20002.0 * 20001.0 / 6;
    EXPECT_NEAR(count.value, texts, texts * 0.1);
    // About 3·10^8 tries at a hit rate of 1.33·10^-3 give roughly 400000 questions. The tolerance
    // of a tenth matches the one allowed for the estimated count just above.
    const int most = MaxEstimatedCustomDraw(space, count, false);
    EXPECT_NEAR(most, 3e8 * texts / 1e15, 3e8 * texts / 1e15 * 0.1);
    // The limit itself is still granted, shown by an empty refusal, and one question more is
    // refused. The two calls pin the boundary from both sides.
    EXPECT_EQ(CustomRefusal(space, count, most, false), QString());
    const QString refusal = CustomRefusal(space, count, most + 1, false);
    EXPECT_TRUE(refusal.startsWith(QStringLiteral("运算数的取值组合太多 (1e+15 种), 数不过来, 只能随机抽题"))) << refusal.toStdString();
    // The most is told roughly, and never more than can be drawn.
    for (const QString &told : {refusal, CustomEstimateNote(space, count)}) {
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("最多约 (\\d+) 道")).match(told);
        ASSERT_TRUE(m.hasMatch()) << told.toStdString();
        // The figure shown is rounded, and it has to be rounded down: a user who asks for the
        // number told must not be refused. It may fall short by at most one percent.
        EXPECT_LE(m.captured(1).toInt(), most);
        EXPECT_GE(m.captured(1).toInt(), most * 0.99);
    }
    const CustomSpace exact(ParseCustomRule(QStringLiteral("form=a+b")));
    // A rule that is counted exactly has nothing to explain, so its note is empty.
    EXPECT_EQ(CustomEstimateNote(exact, CountCustomQuestions(exact)), QString());
}

TEST(CustomDraw, OneSeedOneSheet)
{
    auto sheet = [](std::uint32_t seed, const char *rule) {
        RandomSource random(seed);
        QStringList texts;
        for (const CustomQuestion &q : DrawCustomQuestions(ParseCustomRule(QString::fromLatin1(rule)), false, random).questions)
            texts << q.text;
        return texts;
    };
    for (const char *rule : {"n=30 form=a+b a=10..99 b=10..99 carry=must", // through the whole list
                             "n=30 form=a*b a=0..999 b=0..999"}) {     // by random tries
        // The first rule is drawn from its full list and the second by random tries. Both ways
        // must depend on the seed alone, and another seed must give another sheet.
        EXPECT_EQ(sheet(1, rule), sheet(1, rule));
        EXPECT_NE(sheet(1, rule), sheet(2, rule));
    }
}

// Each text's share over many seeds, within a loose bound around the mean.
void ExpectUniform(const char *rule, int texts, int perText)
{
    // Takes rules with n=1, so each seed contributes one question and a text is expected perText
    // times. The seeds are fixed, hence the outcome is the same on each run. The count is worked
    // out once and passed to each draw.
    const CustomSpace space(ParseCustomRule(QString::fromUtf8(rule)));
    const CustomCount count = CountCustomQuestions(space);
    QHash<QString, int> seen;
    for (int seed = 1; seed <= texts * perText; ++seed) {
        RandomSource random{std::uint32_t(seed)};
        for (const CustomQuestion &q : DrawCustomQuestions(space, count, false, random).questions)
            ++seen[q.text];
    }
    // Each text must have appeared at least once. The loop below sees only texts that were drawn
    // and would miss one that never is.
    ASSERT_EQ(seen.size(), texts) << rule;
    for (auto it = seen.begin(); it != seen.end(); ++it) {
        EXPECT_GT(it.value(), perText * 0.7) << it.key().toStdString();
        EXPECT_LT(it.value(), perText * 1.3) << it.key().toStdString();
    }
}

TEST(CustomDraw, Uniform)
{
    // The nine pairs give three texts each, one for the answer and one for either operand, which
    // makes 27.
    ExpectUniform("n=1 form=a+b a=1..3 b=1..3 blank=mixed", 27, 800);
    // Sums from 0 to 5 have 1 to 6 pairs, 21 in all, among 90000 tuples.
    ExpectUniform("n=1 form=a+b a=0..299 b=0..299 answer=..5", 21, 500); // by random tries
    // The differences 0, 1, 2 and 3 have 4, 3, 2 and 1 pairs with 6, 7, 8 and 9 comparison
    // numbers: 24+21+16+9 = 70. A draw that picked the pair first and the number afterwards would
    // favour the pairs with fewer texts.
    ExpectUniform("n=1 form=a-b a=0..3 b=0..3 blank=compare", 70, 300); // 4 differences of 0 with 6 texts each, ...
}

TEST(CustomDraw, EstimatedRuleGivesValidDifferentQuestions)
{
    // With 10^10 pairs no full table can be built. Each drawn question is instead judged on its
    // own, by running AddTexts on the operands read back from its text.
    const Rule r{"a+b", {{0, 99999, 1}, {0, 99999, 1}}, 0, -1, 'n'};
    RandomSource random(5);
    const CustomDraw draw = DrawCustomQuestions(ParseCustomRule(r.text(500)), false, random);
    ASSERT_EQ(draw.questions.size(), 500u);
    QSet<QString> seen;
    for (const CustomQuestion &q : draw.questions) {
        std::vector<long long> operands;
        for (const auto &m : QRegularExpression(QStringLiteral("\\d+")).globalMatch(q.text))
            operands.push_back(m.captured().toLongLong());
        // The blank is the answer here, so both operands are printed and nothing else is a number.
        ASSERT_EQ(operands.size(), 2u) << q.text.toStdString();
        Texts texts;
        AddTexts(r, operands, texts);
        EXPECT_TRUE(texts.contains(q.text)) << q.text.toStdString();
        seen.insert(q.text);
    }
    EXPECT_EQ(seen.size(), 500);
}

TEST(CustomDraw, AnswerKeyLine)
{
    // The three kinds of text are completed differently: a box is replaced by the answer, a circle
    // by the sign, and a text ending in the equals sign gets the answer appended. Leading spaces,
    // which align the lines, are kept.
    EXPECT_EQ(AnswerKeyLine(QStringLiteral("  7+□=12"), QStringLiteral("5")), QStringLiteral("  7+5=12"));
    EXPECT_EQ(AnswerKeyLine(QStringLiteral("7+5○13"), QStringLiteral("<")), QStringLiteral("7+5<13"));
    EXPECT_EQ(AnswerKeyLine(QStringLiteral("17÷5="), QStringLiteral("3……2")), QStringLiteral("17÷5=3……2"));
}

// Starts each test with one line in the list and a known seed, so a test can tell a batch that
// replaced the list from one that left it alone.
class CustomBatch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        list.append(QStringLiteral("old"));
    }
    QuestionList list;
    // The state equals the seed until the first number is drawn, which is why tests compare it
    // with 31 to show that nothing was drawn.
    RandomSource random{31};
};

TEST_F(CustomBatch, RulesInOrderWithAnswersAligned)
{
    CustomBatchSettings settings;
    settings.rules = {QStringLiteral("n=3 form=a*b a=2..9 b=2..9"), QStringLiteral("n=2 form=a+b a=10..99 b=10..99 blank=operand")};
    // Without the shuffle the position of a line tells which rule gave it: 0 to 2 are products, 3
    // and 4 are sums with a box.
    settings.shuffle = false;
    const BatchOutcome outcome = RunCustomBatch(list, settings, random);
    EXPECT_EQ(outcome.produced, 5);
    // Five lines, not six: a finished batch replaces the old line instead of adding to it.
    ASSERT_EQ(list.count(), 5);
    for (int i = 0; i < 5; ++i) {
        const QString line = list.get(i);
        EXPECT_EQ(line.size(), list.get(0).size());
        EXPECT_EQ(line.contains(u'×'), i < 3) << line.toStdString();
        EXPECT_EQ(line.contains(u'□'), i >= 3) << line.toStdString();
        long long remainder = 0;
        // The line is trimmed because it carries padding. Completing it with the answer stored at
        // the same index shows that questions and answers stay in step.
        const QString key = AnswerKeyLine(line.trimmed(), list.answer(i));
        const auto sides = key.split(u'=');
        ASSERT_EQ(sides.size(), 2);
        std::vector<long long> operands;
        for (const auto &m : QRegularExpression(QStringLiteral("\\d+")).globalMatch(sides[0]))
            operands.push_back(m.captured().toLongLong());
        const Rule r{i < 3 ? "a*b" : "a+b", {{0, 99, 1}, {0, 99, 1}}};
        // The operands left of the equals sign are worked out anew and compared with the right
        // side, for boxes and plain answers alike.
        EXPECT_EQ(Evaluator(r, operands).run(remainder), sides[1].toLongLong()) << key.toStdString();
    }
}

TEST_F(CustomBatch, RefusalOrMalformedRuleLeavesEverythingAsItWas)
{
    // In the first case the earlier rule is sound and the second is not, so nothing of a
    // half-finished batch may show. In the last one neither rule is wrong alone; it is the total
    // of 1200000 that is refused.
    const struct {
        QStringList rules;
        const char *message;
    } cases[] = {
        {{QStringLiteral("n=3 form=a+b"), QStringLiteral("n=3 form=a+b x=1")}, "第 2 条规则: 规则项 “x=1” 有误"},
        {{QStringLiteral("n=60 form=a+b answer=..10")}, "只有 45 道不同的题, 要求 60 道: 请放宽范围或允许重复"},
        {{QStringLiteral("n=600000 form=a*b a=0..999 b=0..999"), QStringLiteral("n=600000 form=a*b a=0..999 b=0..999")},
         "题目总数超过上限"},
    };
    for (const auto &c : cases) {
        CustomBatchSettings settings;
        settings.rules = c.rules;
        try {
            RunCustomBatch(list, settings, random);
            ADD_FAILURE() << "not refused: " << c.message;
        } catch (const UserError &error) {
            EXPECT_TRUE(error.message().startsWith(QString::fromUtf8(c.message))) << error.message().toStdString();
        }
        // A refusal has to leave both the list and the random state as they were, so the user can
        // correct the rule and go on.
        EXPECT_EQ(list.lines(), QStringList{QStringLiteral("old")});
        EXPECT_EQ(random.state(), 31u);
    }
}

TEST_F(CustomBatch, RuleAskingForNothingGivesNothingAndRefusesNothing)
{
    SimpleBatchSettings simple;
    simple.countTexts[0] = QStringLiteral("3");
    QuestionList simpleOnly;
    RunCombinedBatch(simpleOnly, simple, CustomBatchSettings(), random);

    // Restores the seed so that the second run starts where the first did. Equal lists then mean
    // that rules asking for nothing do not disturb the fixed questions, not even through the
    // random numbers.
    random = RandomSource(31);
    CustomBatchSettings custom;
    custom.rules = {QStringLiteral("n=0 form=a-b a=1..5 b=6..9"), QStringLiteral("n=0 form=a*b a=2..9 b=2..9")};
    const BatchOutcome outcome = RunCombinedBatch(list, simple, custom, random);
    EXPECT_EQ(outcome.wanted, 3);
    EXPECT_EQ(list.lines(), simpleOnly.lines());

    // It is still read: a malformed one is named.
    custom.rules = {QStringLiteral("n=0 form=a-b a=1..5 b=6..9 x=1")};
    // n=0 excuses a rule from having texts but not from being well formed. The list still holds
    // the lines of the run before.
    EXPECT_THROW(RunCombinedBatch(list, simple, custom, random), UserError);
    EXPECT_EQ(list.lines(), simpleOnly.lines());
}

TEST_F(CustomBatch, CancelLeavesTheList)
{
    CustomBatchSettings settings;
    settings.rules = {QStringLiteral("n=100000 form=a+b a=0..999 b=0..999")};
    int calls = 0;
    // The progress callback agrees twice and returns false on its third call, so the batch is
    // stopped while under way rather than before it starts.
    const BatchOutcome outcome = RunCustomBatch(list, settings, random, [&](long long, long long) { return ++calls < 3; });
    EXPECT_TRUE(outcome.cancelled());
    EXPECT_EQ(list.lines(), QStringList{QStringLiteral("old")});
}

// Fixed types and rules on one sheet: the fixed types' questions are those
// a simple batch draws from the same seed, the rules' follow in order, and a
// shuffle only reorders the lines with their answers.
TEST_F(CustomBatch, FixedTypesFirstThenRulesThenTheShuffle)
{
    SimpleBatchSettings simple;
    simple.countTexts[0] = QStringLiteral("4");  // type 1
    simple.countTexts[15] = QStringLiteral("3"); // type 16, answers with remainders
    simple.shuffle = false;
    CustomBatchSettings custom;
    custom.rules = {QStringLiteral("n=2 form=a*b a=2..9 b=2..9 blank=operand"), QStringLiteral("n=3 form=a-b a=10..20 b=1..9")};
    custom.shuffle = false;

    QuestionList fixedOnly;
    // The fixed types are drawn alone first, from the same seed the combined run uses, to serve as
    // the reference for its first seven lines.
    random = RandomSource(31);
    RunSimpleBatch(fixedOnly, simple, random);

    random = RandomSource(31);
    const BatchOutcome outcome = RunCombinedBatch(list, simple, custom, random);
    // 4 and 3 fixed questions plus 2 and 3 from the rules.
    EXPECT_EQ(outcome.wanted, 12);
    EXPECT_EQ(outcome.produced, 12);
    ASSERT_EQ(list.count(), 12);
    // Pairs each line with its answer, so a shuffle that moved the two separately would be
    // noticed. A multiset also keeps count of equal lines.
    std::multiset<std::pair<QString, QString>> lines;
    for (int i = 0; i < 12; ++i) {
        // Trimmed because the padding follows the widest line of the sheet, and the fixed types
        // alone may be narrower than the combined sheet.
        const QString line = list.get(i).trimmed();
        lines.insert({line, list.answer(i)});
        EXPECT_EQ(list.get(i).size(), list.get(0).size()) << "right-aligned";
        if (i < 7) {
            EXPECT_EQ(line, fixedOnly.get(i).trimmed());
            EXPECT_EQ(list.answer(i), fixedOnly.answer(i));
        } else {
            EXPECT_EQ(line.contains(u'□'), i < 9) << line.toStdString();
            EXPECT_EQ(line.contains(u'-'), i >= 9) << line.toStdString();
        }
    }
    // Index 6 is the last of the three type 16 questions, which shows that an answer with a
    // remainder comes through the combination intact.
    EXPECT_TRUE(list.answer(6).contains(QStringLiteral("……"))) << list.answer(6).toStdString();

    // The same seed with the shuffle on must give the same pairs of line and answer, only in
    // another order.
    custom.shuffle = true;
    QuestionList shuffled;
    random = RandomSource(31);
    RunCombinedBatch(shuffled, simple, custom, random);
    std::multiset<std::pair<QString, QString>> shuffledLines;
    QStringList order, shuffledOrder;
    for (int i = 0; i < 12; ++i) {
        shuffledLines.insert({shuffled.get(i).trimmed(), shuffled.answer(i)});
        order << list.get(i);
        shuffledOrder << shuffled.get(i);
    }
    EXPECT_EQ(shuffledLines, lines);
    EXPECT_NE(shuffledOrder, order);
}

TEST_F(CustomBatch, CombinedRefusalsLeaveEverythingAsItWas)
{
    // In the last case each part is acceptable by itself, but 600000 + 400001 is over the limit.
    // The total therefore has to be taken across fixed types and rules together.
    const struct {
        const char *count; // of type 1
        const char *rule;
        const char *message;
    } cases[] = {
        {"x", "n=3 form=a+b", ""}, // the conversion error of the simple batch
        {"5", "n=60 form=a+b answer=..10", "只有 45 道不同的题, 要求 60 道"},
        {"600000", "n=400001 form=a*b a=0..999 b=0..999", "题目总数超过上限"},
    };
    for (const auto &c : cases) {
        SimpleBatchSettings simple;
        simple.countTexts[0] = QString::fromUtf8(c.count);
        CustomBatchSettings custom;
        custom.rules = {QString::fromUtf8(c.rule)};
        EXPECT_THROW(
            try { RunCombinedBatch(list, simple, custom, random); } catch (const UserError &error) {
                EXPECT_TRUE(error.message().startsWith(QString::fromUtf8(c.message))) << error.message().toStdString();
                // Thrown on so that EXPECT_THROW still sees it. The handler is there only to check
                // the message.
                throw;
            },
            UserError)
            << c.rule;
        EXPECT_EQ(list.lines(), QStringList{QStringLiteral("old")});
        EXPECT_EQ(random.state(), 31u);
    }
}

// Without repeats no question text comes twice on a sheet, whichever parts
// gave it: each rule draws among the texts the parts before it left free.
TEST_F(CustomBatch, NoQuestionTwiceAcrossThePartsOfASheet)
{
    const Rule bigProducts{"a*b", {{0, 399, 1}, {0, 399, 1}}, 0, -1, 'a', 'a', 'n', true, "operand"};
    // Same products rule as in the large draw test, with 319200 texts, so two draws of 40000 fit
    // easily without repeats.
    const int products = int(BruteForce(bigProducts).size());
    ASSERT_GT(products, 4 * 40000); // looked up by rank, not kept whole
    // The parts of a case overlap on purpose. The two sum rules of the second case share the 63
    // pairs with a from 3 to 9, and the last two cases use the same rule twice.
    const struct {
        const char *simple; // type 13's count
        QStringList rules;
    } cases[] = {
        {"30", {QStringLiteral("n=30 form=a*b a=1..9 b=1..9")}},
        {"0", {QStringLiteral("n=30 form=a+b a=1..9 b=1..9"), QStringLiteral("n=30 form=a+b a=3..12 b=1..9")}},
        // by random tries
        {"0", {QStringLiteral("n=20000 form=a+b a=0..999 b=0..999"), QStringLiteral("n=20000 form=a+b a=0..999 b=0..999")}},
        {"0", {bigProducts.text(40000), bigProducts.text(40000)}},
    };
    for (const auto &c : cases) {
        SimpleBatchSettings simple;
        simple.countTexts[12] = QString::fromLatin1(c.simple);
        CustomBatchSettings custom;
        custom.rules = c.rules;
        for (const std::uint32_t seed : {1u, 2u, 3u}) {
            random = RandomSource(seed);
            RunCombinedBatch(list, simple, custom, random);
            // The expected number is read from the settings rather than written out, so a new case
            // needs no total of its own.
            long long wanted = simple.countTexts[12].toInt();
            for (const QString &rule : c.rules)
                wanted += ParseCustomRule(rule).count;
            QSet<QString> texts;
            for (int i = 0; i < list.count(); ++i)
                texts.insert(list.get(i).trimmed());
            EXPECT_EQ(list.count(), wanted) << c.rules.join(u'|').toStdString();
            // As many different texts as lines means that no question came twice, neither within a
            // part nor between two of them.
            EXPECT_EQ(texts.size(), wanted) << c.rules.join(u'|').toStdString() << " seed " << seed;
        }
    }
}

TEST_F(CustomBatch, ARuleLeftFewTextsTakesJustThose)
{
    // All 45 of type 13 (a×b, a ≤ b) leave the rule only a×b with a > b.
    SimpleBatchSettings simple;
    simple.countTexts[12] = QStringLiteral("45");
    CustomBatchSettings custom;
    // The 81 products less the 45 of type 13 leave exactly 36, so the rule has no choice but to
    // take each remaining text once.
    custom.rules = {QStringLiteral("n=36 form=a*b a=1..9 b=1..9")};
    custom.shuffle = false;
    RunCombinedBatch(list, simple, custom, random);
    ASSERT_EQ(list.count(), 81);
    QSet<QString> expected, drawn;
    for (int a = 1; a <= 9; ++a)
        for (int b = 1; b < a; ++b)
            expected.insert(QStringLiteral("%1×%2=").arg(a).arg(b));
    // The shuffle is off, so the rule's lines follow the 45 of type 13.
    for (int i = 45; i < 81; ++i)
        drawn.insert(list.get(i).trimmed());
    EXPECT_EQ(drawn, expected);
}

TEST_F(CustomBatch, TooFewTextsLeftByThePartsBeforeIsRefusedWithTheirNumber)
{
    // a×b and a+b over 1..9 each have 81 texts; type 13's 45 and the first
    // rule's 45 (a = 1..5) all lie among them, so 81 - 30 are left.
    QStringList table;
    for (int a = 1; a <= 9; ++a)
        for (int b = 1; b <= 9; ++b)
            table << QStringLiteral("%1×%2=").arg(a).arg(b);
    // Checks the premise of the figure below: the type 13 texts must all be among the rule's
    // texts, or fewer than 30 would be used up.
    for (int a = 1; a <= 9; ++a)
        for (int b = a; b <= 9; ++b)
            ASSERT_TRUE(table.contains(QStringLiteral("%1×%2=").arg(a).arg(b)));
    // 81 - 30 = 51 texts, fewer than the 60 asked for in either case.
    const int left = int(table.size()) - 30;
    const struct {
        const char *simple;
        QStringList rules;
        QString message;
    } cases[] = {
        {"30", {QStringLiteral("n=60 form=a*b a=1..9 b=1..9")}, QString()},
        {"0", {QStringLiteral("n=30 form=a+b a=1..5 b=1..9"), QStringLiteral("n=60 form=a+b a=1..9 b=1..9")}, QStringLiteral("第 2 条规则: ")},
    };
    for (const auto &c : cases) {
        SimpleBatchSettings simple;
        simple.countTexts[12] = QString::fromLatin1(c.simple);
        CustomBatchSettings custom;
        custom.rules = c.rules;
        // Taken anew for each case, because the successful run at the end of the previous one has
        // replaced the list.
        const QStringList before = list.lines();
        try {
            RunCombinedBatch(list, simple, custom, random);
            ADD_FAILURE() << "not refused: " << c.rules.join(u'|').toStdString();
        } catch (const UserError &error) {
            // The prefix naming the second rule is expected only where there are several rules.
            // The number told is what is left after the earlier parts, not the rule's full count.
            EXPECT_EQ(error.message(), c.message + QStringLiteral("与卷上其他题不重复的只有 %1 道, 要求 60 道: 请放宽范围或允许重复").arg(left));
        }
        EXPECT_EQ(list.lines(), before);
        // Repeats allowed, the same sheet is made.
        custom.allowRepeats = true;
        // Lifting the ban on repeats is the only change, so the refusal was due to the overlap
        // alone; 30 and 60 questions then make 90.
        RunCombinedBatch(list, simple, custom, random);
        EXPECT_EQ(list.count(), 90);
    }
}

TEST(CustomDraw, UniformAmongTheTextsLeftFree)
{
    for (const char *rule : {"n=1 form=a+b a=1..3 b=1..3 blank=mixed",       // through the whole list
                             "n=1 form=a+b a=0..299 b=0..299 answer=..5"}) { // by random tries
        const CustomSpace space(ParseCustomRule(QString::fromUtf8(rule)));
        const CustomCount count = CountCustomQuestions(space);
        QStringList all;
        // Collects the rule's texts by drawing one per seed until their number matches the count.
        // The limit on seeds ends the loop if some text never turns up, and the assertion after it
        // then fails.
        for (int seed = 1; all.size() < int(count.value) && seed < 100000; ++seed) {
            RandomSource random{std::uint32_t(seed)};
            const QString text = DrawCustomQuestions(space, count, false, random).questions.front().text;
            if (!all.contains(text))
                all << text;
        }
        ASSERT_EQ(all.size(), int(count.value)) << rule;
        // Half of the texts are marked as already on the sheet: 13 of 27 for the first rule,
        // leaving 14, and 10 of 21 for the second, leaving 11.
        const CustomTakenTexts taken(all.begin(), all.begin() + all.size() / 2);
        const int free = int(all.size() - taken.size());
        const int perText = 400;
        QHash<QString, int> seen;
        for (int seed = 1; seed <= free * perText; ++seed) {
            RandomSource random{std::uint32_t(seed)};
            // The count passed in is still that of the whole rule, while the taken texts come as a
            // separate argument. The draw itself has to avoid them and stay even among the rest.
            ++seen[DrawCustomQuestions(space, count, false, random, {}, &taken).questions.front().text];
        }
        EXPECT_EQ(seen.size(), free) << rule;
        for (auto it = seen.begin(); it != seen.end(); ++it) {
            EXPECT_FALSE(taken.contains(it.key())) << it.key().toStdString();
            // A draw that moved from a taken text to the next free one would favour texts that
            // follow taken ones, and these bounds would show it.
            EXPECT_GT(it.value(), perText * 0.7) << it.key().toStdString();
            EXPECT_LT(it.value(), perText * 1.3) << it.key().toStdString();
        }
    }
}

} // namespace
