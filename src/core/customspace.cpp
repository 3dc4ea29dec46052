#include "customspace.h"

#include "questionsigns.h"

#include <algorithm>

namespace numerelle {

namespace {

constexpr int kTableSize = 100000;

struct DigitSums
{
    unsigned char sums[kTableSize];
    DigitSums()
    {
        sums[0] = 0;
        for (int i = 1; i < kTableSize; ++i)
            sums[i] = static_cast<unsigned char>(sums[i / 10] + i % 10);
    }
};

const DigitSums &Table()
{
    static const DigitSums table;
    return table;
}

int DigitSum64(std::uint64_t x, const unsigned char *sums)
{
    int sum = 0;
    while (x >= std::uint64_t(kTableSize)) {
        sum += sums[x % kTableSize];
        x /= kTableSize;
    }
    return sum + sums[x];
}

int DigitSum(CustomValue x)
{
    const unsigned char *sums = Table().sums;
    int sum = 0;
    constexpr std::uint64_t kChunk = 1000000000000000000ull; // 10^18
    while (x >> 64) {
        sum += DigitSum64(std::uint64_t(x % kChunk), sums);
        x /= kChunk;
    }
    return sum + DigitSum64(std::uint64_t(x), sums);
}

// Every carry turns ten units of one column into one of the next, so the sum
// loses 9 in digit sum per carry.
bool Carries(CustomValue x, CustomValue y)
{
    return DigitSum(x) + DigitSum(y) != DigitSum(x + y);
}

void Divide(CustomValue x, CustomValue y, CustomValue &quotient, CustomValue &remainder)
{
    if (!(x >> 64) && !(y >> 64)) {
        const std::uint64_t a = std::uint64_t(x), b = std::uint64_t(y);
        quotient = a / b;
        remainder = a % b;
    } else {
        quotient = x / y;
        remainder = x % y;
    }
}

void MarkStep(CustomTuple &tuple, int step, bool regrouped)
{
    const auto bit = std::uint8_t(1u << step);
    tuple.regrouped = regrouped ? std::uint8_t(tuple.regrouped | bit) : std::uint8_t(tuple.regrouped & ~bit);
}

// Whether a step that carried (borrowed) or not meets `condition`; under
// Some it is only noted, and the rule is checked once the last step is done.
bool StepMeets(CustomCondition condition, bool regrouped, CustomTuple &tuple, int step)
{
    if (condition == CustomCondition::Some) {
        MarkStep(tuple, step, regrouped);
        return true;
    }
    return regrouped == (condition == CustomCondition::Must);
}

} // namespace

bool AdditionCarries(CustomValue x, CustomValue y)
{
    return Carries(x, y);
}

bool SubtractionBorrows(CustomValue x, CustomValue y)
{
    // x - y borrows exactly where adding y back to the difference carries.
    return Carries(x - y, y);
}

QString CustomValueText(CustomValue value)
{
    if (!(value >> 64))
        return QString::number(qulonglong(value));
    char digits[40];
    int at = 40;
    while (value) {
        digits[--at] = char('0' + int(value % 10));
        value /= 10;
    }
    return QString::fromLatin1(digits + at, 40 - at);
}

QString AnswerKeyLine(QStringView question, QStringView answer)
{
    for (const char16_t blank : {u'\u25A1', u'\u25CB'}) {
        const qsizetype at = question.indexOf(QChar(blank));
        if (at >= 0)
            return question.left(at).toString() + answer.toString() + question.mid(at + 1).toString();
    }
    return question.toString() + answer.toString();
}

CustomSpace::CustomSpace(const CustomRule &rule)
    : m_rule(rule)
{
    const int k = operands();
    for (int i = 0; i < k; ++i)
        m_tuples *= m_rule.ranges[i].size();
    switch (m_rule.blank) {
    case CustomBlank::Answer: m_variants = 1; break;
    case CustomBlank::Operand: m_variants = k; break;
    case CustomBlank::Mixed: m_variants = 1 + k; break;
    case CustomBlank::Compare: m_variants = kMaxVariants; break;
    }
    m_remainderForm = m_rule.remainderForm();
    const auto &steps = m_rule.form.steps;
    m_lastSlot = kMaxCustomOperands + int(steps.size()) - 1;
    // Measured: a look costs about as much as trying a value 1 + 2 * steps
    // times over.
    m_lookExtra = 2 * int(steps.size());
    for (size_t s = 0; s < steps.size(); ++s) {
        if (steps[s].op == '+' && m_rule.carry == CustomCondition::Some)
            m_someCarry |= std::uint8_t(1u << s);
        if (steps[s].op == '-' && m_rule.borrow == CustomCondition::Some)
            m_someBorrow |= std::uint8_t(1u << s);
    }

    // A step's right side ends at its last operand, so the steps in order of
    // evaluation come in groups by the last operand they need.
    std::array<int, 2 * kMaxCustomOperands - 1> lastOperand{};
    for (int i = 0; i < k; ++i)
        lastOperand[i] = i;
    for (size_t s = 0; s < steps.size(); ++s)
        lastOperand[kMaxCustomOperands + s] = lastOperand[steps[s].right];
    int s = 0;
    for (int level = 0; level <= kMaxCustomOperands; ++level) {
        while (s < int(steps.size()) && lastOperand[kMaxCustomOperands + s] < level)
            ++s;
        m_levelBegin[level] = s;
    }

    // Each operand's way up: the steps whose sides hold it, innermost first.
    // Along it every step is one to one in the operand, unless the other
    // side wipes it out: a factor 0, a dividend 0, or a divisor larger than
    // the dividend of a/b with its remainder (3÷□=0……3).
    for (int i = 0; i < k; ++i) {
        Hiding hiding;
        hiding.operand = i;
        int slot = i;
        for (size_t t = 0; t < steps.size(); ++t) {
            const CustomStep &step = steps[t];
            if (step.left != slot && step.right != slot)
                continue;
            const bool right = step.right == slot;
            if (step.op == '*' || (step.op == '/' && right))
                hiding.zeroSlots[hiding.zeroCount++] = right ? step.left : step.right;
            if (step.op == '/' && right && m_remainderForm)
                hiding.quotientSlot = kMaxCustomOperands + int(t);
            slot = kMaxCustomOperands + int(t);
        }
        m_hidingOf[i] = -1;
        if (hiding.zeroCount > 0) {
            m_hidingOf[i] = int(m_hideable.size());
            m_hideable.push_back(hiding);
        } else {
            ++m_neverHidden;
        }
    }

    // Sums, products and dividends follow a side; differences and quotients
    // go against their right side.
    for (int i = 0; i < k; ++i) {
        m_top[i] = m_rule.ranges[i].value(m_rule.ranges[i].size() - 1);
        auto &direction = m_direction[i];
        direction[i] = 1;
        for (size_t t = 0; t < steps.size(); ++t) {
            const CustomStep &step = steps[t];
            const int right = direction[step.right];
            direction[kMaxCustomOperands + t] =
                direction[step.left] != 0 ? direction[step.left]
                                          : (step.op == '-' || step.op == '/' ? -right : right);
        }
    }
}

bool CustomSpace::runSteps(int level, CustomTuple &tuple) const
{
    const auto &steps = m_rule.form.steps;
    for (int s = m_levelBegin[level]; s < m_levelBegin[level + 1]; ++s) {
        const CustomStep &step = steps[s];
        const CustomValue x = tuple.values[step.left];
        const CustomValue y = tuple.values[step.right];
        if (!m_rule.trivial && (x == 0 || y == 0))
            return false;
        CustomValue result;
        switch (step.op) {
        case '+':
            result = x + y;
            if (m_rule.carry != CustomCondition::Any && !StepMeets(m_rule.carry, Carries(x, y), tuple, s))
                return false;
            break;
        case '-':
            if (x < y || (!m_rule.trivial && x == y))
                return false;
            result = x - y;
            if (m_rule.borrow != CustomCondition::Any && !StepMeets(m_rule.borrow, Carries(result, y), tuple, s))
                return false;
            break;
        case '*':
            if (!m_rule.trivial && (x == 1 || y == 1))
                return false;
            result = x * y;
            break;
        default: {
            if (y == 0 || (!m_rule.trivial && y == 1))
                return false;
            CustomValue remainder;
            Divide(x, y, result, remainder);
            if (!m_rule.trivial && result == 0)
                return false; // 4÷7=0……4
            if (m_remainderForm) {
                if (m_rule.remainder == CustomCondition::Must && remainder == 0)
                    return false;
                tuple.remainder = remainder;
            } else if (remainder != 0) {
                return false;
            }
            break;
        }
        }
        tuple.values[kMaxCustomOperands + s] = result;
    }
    // Whether some step carried is known once the last one is done.
    if ((m_someCarry | m_someBorrow) && level == operands() - 1) {
        if ((m_someCarry && !(tuple.regrouped & m_someCarry)) || (m_someBorrow && !(tuple.regrouped & m_someBorrow)))
            return false;
    }
    return true;
}

int CustomSpace::bounds(int level, const CustomTuple &tuple) const
{
    std::array<CustomValue, 2 * kMaxCustomOperands - 1> low, high;
    for (int i = 0; i <= level; ++i)
        low[i] = high[i] = CustomValue(tuple.operands[i]);
    for (int i = level + 1; i < operands(); ++i) {
        low[i] = CustomValue(m_rule.ranges[i].min);
        high[i] = CustomValue(m_top[i]);
    }
    const auto &direction = m_direction[level];
    int result = kSure;
    // A test passed by some choice of the later operands (possible) or by
    // every one (sure), and easier to pass as slot's bounds rise (sense 1)
    // or fall (-1): failing it rules out the operand's values on the side
    // that moves them the wrong way. A test the operand does not move fails
    // for all its values or for none, so either side will do.
    auto test = [&](bool possible, bool sure, int slot, int sense) {
        if (!sure)
            result &= ~kSure;
        if (!possible) {
            const int way = direction[slot] * sense;
            result |= way > 0 ? kTooSmall : way < 0 ? kTooLarge : kTooSmall | kTooLarge;
        }
    };
    const auto &steps = m_rule.form.steps;
    for (size_t s = 0; s < steps.size(); ++s) {
        const CustomStep &step = steps[s];
        const int slot = kMaxCustomOperands + int(s);
        const CustomValue xl = low[step.left], xh = high[step.left];
        const CustomValue yl = low[step.right], yh = high[step.right];
        switch (step.op) {
        case '+':
            low[slot] = xl + yl;
            high[slot] = xh + yh;
            break;
        case '-':
            // Needs x >= y, easier as the difference rises; the bounds stop
            // at 0, so that they still move one way where it is not met.
            test(xh >= yl, xl >= yh, slot, 1);
            low[slot] = xl > yh ? xl - yh : 0;
            high[slot] = xh > yl ? xh - yl : 0;
            break;
        case '*':
            low[slot] = xl * yl;
            high[slot] = xh * yh;
            break;
        default:
            // Needs a divisor of 1 or more, easier as the quotient falls.
            test(yh >= 1, yl >= 1, slot, -1);
            low[slot] = xl / std::max<CustomValue>(yh, 1);
            high[slot] = xh / std::max<CustomValue>(yl, 1);
            break;
        }
    }
    const CustomValue lo = low[m_lastSlot], hi = high[m_lastSlot];
    test(hi >= m_rule.answerMin, lo >= m_rule.answerMin, m_lastSlot, 1);
    if (m_rule.answerMax)
        test(lo <= *m_rule.answerMax, hi <= *m_rule.answerMax, m_lastSlot, -1);
    return result;
}

bool CustomSpace::passable(int level, CustomTuple &tuple, Hints &hints, int &first, int &last, bool &sure,
                           Budget &budget) const
{
    const CustomRange &range = m_rule.ranges[level];
    long long looks = 0;
    auto at = [&](int index) {
        ++looks;
        tuple.operands[level] = range.value(index);
        return bounds(level, tuple);
    };
    // The index next to bad on the way to good where flag stops, given
    // that bad has it and good has not. Galloping out from the hint, or else
    // from start (bad or good), finds an end a few values away in a few
    // looks; halving finishes.
    auto boundary = [&](int bad, int good, int flag, int hint, int start) {
        const int way = good > bad ? 1 : -1;
        if ((hint - bad) * way > 0 && (good - hint) * way > 0) {
            (at(hint) & flag ? bad : good) = hint;
            start = hint;
        }
        if (start == bad) {
            for (int d = 1; (good - bad) * way > d; d *= 2) {
                if (!(at(bad + d * way) & flag)) {
                    good = bad + d * way;
                    break;
                }
                bad += d * way;
            }
        } else {
            for (int d = 1; (good - bad) * way > d; d *= 2) {
                if (at(good - d * way) & flag) {
                    bad = good - d * way;
                    break;
                }
                good -= d * way;
            }
        }
        while ((good - bad) * way > 1) {
            const int mid = bad + (good - bad) / 2;
            (at(mid) & flag ? bad : good) = mid;
        }
        return good;
    };
    const int lo = 0, hi = range.size() - 1;
    const int atLo = at(lo);
    const int atHi = hi == lo ? atLo : at(hi);
    sure = (atLo & atHi & kSure) != 0; // and so is everything between
    first = lo;
    last = hi;
    if (atLo & kTooSmall)
        first = atHi & kTooSmall ? hi + 1 : boundary(lo, hi, kTooSmall, hints[2 * level], lo);
    if (first <= hi && (atHi & kTooLarge)) {
        const int atFirst = first == lo ? atLo : first == hi ? atHi : at(first);
        last = atFirst & kTooLarge ? first - 1 : boundary(hi, first, kTooLarge, hints[2 * level + 1], first);
    }
    hints[2 * level] = first;
    hints[2 * level + 1] = last;
    if (budget.walk)
        budget.walk->looks += looks;
    if (budget.steps >= 0) {
        budget.allowance -= looks * m_lookExtra;
        const long long cost = looks + std::max(-budget.allowance, 0LL);
        budget.allowance = std::max(budget.allowance, 0LL);
        if (budget.steps < cost) {
            budget.steps = 0;
            return false;
        }
        budget.steps -= cost;
    }
    return true;
}

bool CustomSpace::inAnswerRange(CustomValue value) const
{
    return value >= m_rule.answerMin && (!m_rule.answerMax || value <= *m_rule.answerMax);
}

bool CustomSpace::evaluate(CustomTuple &tuple) const
{
    tuple.remainder = 0;
    for (int level = 0; level < operands(); ++level) {
        tuple.values[level] = CustomValue(tuple.operands[level]);
        if (!runSteps(level, tuple))
            return false;
    }
    return inAnswerRange(value(tuple));
}

bool CustomSpace::singleValued(const CustomTuple &tuple, int position) const
{
    const int hiding = m_hidingOf[position];
    return hiding < 0 || !hidden(tuple, m_hideable[hiding]);
}

int CustomSpace::blankPosition(int variant) const
{
    switch (m_rule.blank) {
    case CustomBlank::Operand: return variant;
    case CustomBlank::Mixed: return variant - 1;
    default: return -1;
    }
}

int CustomSpace::acceptedVariants(const CustomTuple &tuple, int *out) const
{
    int n = 0;
    for (int variant = 0; variant < m_variants; ++variant) {
        if (accepts(tuple, variant))
            out[n++] = variant;
    }
    return n;
}

int CustomSpace::weight(const CustomTuple &tuple) const
{
    switch (m_rule.blank) {
    case CustomBlank::Answer:
        return 1;
    case CustomBlank::Compare: {
        // value - 5 .. value + 5 within 0 and the answer range, which holds value.
        const CustomValue v = value(tuple);
        const CustomValue low = std::max(v >= 5 ? v - 5 : CustomValue(0), CustomValue(m_rule.answerMin));
        const CustomValue high = m_rule.answerMax ? std::min(v + 5, CustomValue(*m_rule.answerMax)) : v + 5;
        return int(high - low) + 1;
    }
    default: {
        int n = (m_rule.blank == CustomBlank::Mixed ? 1 : 0) + m_neverHidden;
        for (const Hiding &hiding : m_hideable)
            n += hidden(tuple, hiding) ? 0 : 1;
        return n;
    }
    }
}

long long CustomSpace::countTexts(long long budget, CustomWalk *walk) const
{
    long long texts = 0;
    bool finished;
    if (m_rule.blank == CustomBlank::Answer) {
        finished = forEachValid([&texts](const CustomTuple &) {
            ++texts;
            return true;
        }, budget, walk);
    } else {
        finished = forEachValid([&](const CustomTuple &tuple) {
            texts += weight(tuple);
            return true;
        }, budget, walk);
    }
    return finished ? texts : -1;
}

bool CustomSpace::accepts(const CustomTuple &tuple, int variant) const
{
    if (m_rule.blank == CustomBlank::Compare) {
        const CustomValue shifted = value(tuple) + CustomValue(variant);
        return shifted >= 5 && inAnswerRange(shifted - 5);
    }
    const int position = blankPosition(variant);
    return position < 0 || singleValued(tuple, position);
}

CustomQuestion CustomSpace::question(const CustomTuple &tuple, int variant) const
{
    const int blank = blankPosition(variant);
    const CustomValue v = value(tuple);
    CustomQuestion question;
    QString &text = question.text;
    text.reserve(32);
    for (const QChar c : m_rule.form.text) {
        switch (c.unicode()) {
        case u'*': text += QChar(kTimesSign); break;
        case u'/': text += QChar(kDivideSign); break;
        case u'+': case u'-': case u'(': case u')': text += c; break;
        default: {
            const int operand = c.unicode() - u'a';
            if (operand == blank)
                text += QChar(u'\u25A1');
            else
                text += QString::number(tuple.operands[operand]);
        }
        }
    }
    QString valueText = CustomValueText(v);
    if (m_remainderForm && tuple.remainder != 0)
        valueText += QStringLiteral("\u2026\u2026") + CustomValueText(tuple.remainder);

    if (m_rule.blank == CustomBlank::Compare) {
        const CustomValue k = v + CustomValue(variant) - 5;
        text += QChar(u'\u25CB');
        text += CustomValueText(k);
        question.answer = v < k ? QStringLiteral("<") : v > k ? QStringLiteral(">") : QStringLiteral("=");
    } else if (blank >= 0) {
        text += u'=';
        text += valueText;
        question.answer = QString::number(tuple.operands[blank]);
    } else {
        text += u'=';
        question.answer = valueText;
    }
    return question;
}

} // namespace numerelle
