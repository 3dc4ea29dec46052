#include "expressionbuilder.h"

#include "questionsigns.h"
#include "random.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace numerelle {

namespace {

constexpr char16_t kSigns[4] = {u'+', u'-', u'*', u'/'};
constexpr char16_t kQuestionSigns[4] = {u'+', u'-', kTimesSign, kDivideSign};

// first ? a : b without a branch: the compiler turns the plain conditional
// back into one, and the choices the signs make are random.
inline double Choose(bool first, double a, double b)
{
    std::uint64_t x, y;
    std::memcpy(&x, &a, 8);
    std::memcpy(&y, &b, 8);
    const std::uint64_t mask = 0 - std::uint64_t(first);
    const std::uint64_t r = (x & mask) | (y & ~mask);
    double d;
    std::memcpy(&d, &r, 8);
    return d;
}

// negate ? -v : v, likewise: the sign bit flipped or not.
inline double Negated(bool negate, double v)
{
    std::uint64_t x;
    std::memcpy(&x, &v, 8);
    x ^= std::uint64_t(negate) << 63;
    double d;
    std::memcpy(&d, &x, 8);
    return d;
}

// The term times or divided by the factor.
inline double Applied(bool divide, double term, double factor)
{
    const double product = term * factor;
    const double quotient = term / factor;
    return Choose(divide, quotient, product);
}

// The digits of 0 .. 99 two units each, those of 0 .. 9 in front.
constexpr std::array<char16_t, 200> kSmallOperands = [] {
    std::array<char16_t, 200> digits{};
    for (int v = 0; v < 100; ++v) {
        digits[std::size_t(2 * v)] = char16_t(u'0' + (v < 10 ? v : v / 10));
        digits[std::size_t(2 * v + 1)] = char16_t(u'0' + v % 10);
    }
    return digits;
}();

// The attempt's next operand, replayed from its state: a 0 is drawn again.
inline int NextOperand(std::uint32_t &state, int bound)
{
    int operand;
    do {
        state = state * kRandomMultiplier + kRandomIncrement;
        operand = RandomFromState(bound, state);
    } while (operand == 0);
    return operand;
}

// Writes an operand (1 .. kMaxLargestOperand) in decimal, into room for 10
// units. Below 100 two units are written and the length counted on, so that
// one digit or two take no branch.
inline char16_t *WriteOperand(char16_t *out, unsigned value)
{
    if (value < 100) {
        out[0] = kSmallOperands[2 * value];
        out[1] = kSmallOperands[2 * value + 1];
        return out + 1 + (value >= 10);
    }
    char16_t digits[10];
    int n = 0;
    for (unsigned v = value; v != 0; v /= 10)
        digits[n++] = char16_t(u'0' + v % 10);
    while (n > 0)
        *out++ = digits[--n];
    return out;
}

} // namespace

ExpressionBuilder::ExpressionBuilder(int operators, int pairs, int largest)
    : m_operators(operators), m_pairs(pairs), m_largest(largest)
{
    if (operators < 0 || pairs < 0 || (operators == 0 && pairs > 0))
        throw std::invalid_argument("operator and pair counts admit no expression");
    if (largest < 1 || largest > kMaxLargestOperand)
        throw std::invalid_argument("largest operand out of range");
    const std::size_t slots = std::size_t(operators) + 1;
    m_signsJump = RandomJumpOf(operators);
    // A draw from n is 0 exactly when n * state < 2^32.
    const std::uint64_t bound = std::uint64_t(largest) + 1;
    m_zeroBelow = ((std::uint64_t(1) << 32) - 1) / bound + 1;
    m_opens.resize(slots);
    m_closes.resize(slots);
    m_pairSlots.resize(2 * std::size_t(pairs));
    m_levels.resize(std::size_t(pairs));
    m_useMasks = slots <= 64;
    // Each operand has at most 10 digits; every pair adds two characters.
    m_text.resize(slots * 10 + std::size_t(operators) + 2 * std::size_t(pairs));
}

bool ExpressionBuilder::drawAttempt(RandomSource &random)
{
    ++m_attempts;
    // The state stays in a register for the whole attempt; the count
    // arrays could otherwise alias it.
    std::uint32_t state = random.state();
    m_start = state;
    const auto step = [&state] { state = state * kRandomMultiplier + kRandomIncrement; };
    const auto draw = [&state, &step](int n) {
        step();
        return RandomFromState(n, state);
    };
    state = m_signsJump.apply(state);
    long long draws = m_operators + 2LL * m_pairs;
    const std::uint32_t zeroBelow = std::uint32_t(m_zeroBelow);
    // Each operand slot takes draws until one is not 0.
    for (unsigned missing = unsigned(m_operators) + 1; missing != 0;) {
        step();
        ++draws;
        missing -= unsigned(state >= zeroBelow);
    }
    m_draws += draws;
    bool accepted = true;
    if (m_pairs > 0 && m_useMasks) {
        const int slots = m_operators + 1;
        std::uint64_t opens = 0;
        std::uint64_t closes = 0;
        for (std::size_t i = 0; i < m_pairSlots.size(); i += 2) {
            const int open = draw(slots);
            const int close = draw(slots);
            m_pairSlots[i] = open;
            m_pairSlots[i + 1] = close;
            opens |= std::uint64_t(1) << open;
            closes |= std::uint64_t(1) << close;
        }
        accepted = (opens & closes) == 0;
        if (accepted) {
            for (std::uint64_t rest = m_countedMask; rest != 0; rest &= rest - 1) {
                const int slot = __builtin_ctzll(rest);
                m_opens[std::size_t(slot)] = 0;
                m_closes[std::size_t(slot)] = 0;
            }
            for (std::size_t i = 0; i < m_pairSlots.size(); i += 2) {
                ++m_opens[std::size_t(m_pairSlots[i])];
                ++m_closes[std::size_t(m_pairSlots[i + 1])];
            }
            m_openMask = opens;
            m_closeMask = closes;
            m_countedMask = opens | closes;
        }
    } else if (m_pairs > 0) {
        // Only the slots of the last attempt's pairs can hold parentheses.
        for (const int slot : m_pairSlots) {
            m_opens[std::size_t(slot)] = 0;
            m_closes[std::size_t(slot)] = 0;
        }
        const int slots = m_operators + 1;
        for (std::size_t i = 0; i < m_pairSlots.size(); i += 2) {
            const int open = draw(slots);
            const int close = draw(slots);
            m_pairSlots[i] = open;
            m_pairSlots[i + 1] = close;
            ++m_opens[std::size_t(open)];
            ++m_closes[std::size_t(close)];
        }
        for (const int slot : m_pairSlots)
            accepted &= !(m_opens[std::size_t(slot)] > 0 && m_closes[std::size_t(slot)] > 0);
    }
    random.setState(state);
    return accepted;
}

void ExpressionBuilder::writeText()
{
    // The signs' draws come before the operands': two states replay them.
    std::uint32_t signState = m_start;
    std::uint32_t operandState = m_signsJump.apply(m_start);
    const int bound = m_largest + 1;
    char16_t *out = m_text.data();
    for (std::size_t i = 0; i < m_opens.size(); ++i) {
        if (i > 0) {
            signState = signState * kRandomMultiplier + kRandomIncrement;
            *out++ = kSigns[RandomFromState(4, signState)];
        }
        for (int k = m_opens[i]; k > 0; --k)
            *out++ = u'(';
        out = WriteOperand(out, unsigned(NextOperand(operandState, bound)));
        for (int k = m_closes[i]; k > 0; --k)
            *out++ = u')';
    }
    m_length = std::size_t(out - m_text.data());
}

// The value is computed as the grammar groups the text: each level of
// parentheses keeps the sum of its finished terms and the product of the
// current term's factors, so every operation takes the same operands, in the
// same order, as the evaluator's. A level starts at the sum -0 and the term
// 1, which leave the first term and factor exactly as they are, so neither
// needs a case of its own; and "a - b" is "a + -b" in every bit.
std::size_t ExpressionBuilder::writeQuestion(char16_t *out, double &value)
{
    std::uint32_t signState = m_start;
    std::uint32_t operandState = m_signsJump.apply(m_start);
    const int bound = m_largest + 1;
    char16_t *const begin = out;
    Level *const levels = m_levels.data();
    std::size_t depth = 0;
    bool wellFormed = true;
    double sum = -0.0;
    double term = 1.0;
    bool negate = false;
    bool divide = false;
    for (std::size_t i = 0; i < m_opens.size(); ++i) {
        if (i > 0) {
            signState = signState * kRandomMultiplier + kRandomIncrement;
            const int sign = RandomFromState(4, signState);
            *out++ = kQuestionSigns[sign];
            // Both ways computed and one chosen: a branch on the sign
            // would be mispredicted half of the time.
            const bool additive = sign < 2;
            const double folded = sum + Negated(negate, term);
            sum = Choose(additive, folded, sum);
            term = Choose(additive, 1.0, term);
            negate = additive ? sign == 1 : negate;
            divide = sign == 3;
        }
        for (int k = m_opens[i]; k > 0; --k) {
            *out++ = u'(';
            levels[depth++] = Level{sum, term, negate, divide};
            sum = -0.0;
            term = 1.0;
            negate = false;
            divide = false;
        }
        const int operand = NextOperand(operandState, bound);
        out = WriteOperand(out, unsigned(operand));
        double factor = double(operand);
        for (int k = m_closes[i]; k > 0; --k) {
            *out++ = u')';
            if (depth == 0) {
                wellFormed = false;
                continue;
            }
            term = Applied(divide, term, factor);
            factor = sum + Negated(negate, term);
            const Level &outer = levels[--depth];
            sum = outer.sum;
            term = outer.term;
            negate = outer.negate;
            divide = outer.divide;
        }
        term = Applied(divide, term, factor);
    }
    *out++ = u'=';
    value = wellFormed && depth == 0 ? sum + Negated(negate, term) : std::numeric_limits<double>::quiet_NaN();
    return std::size_t(out - begin);
}

bool ExpressionBuilder::next(RandomSource &random)
{
    while (!drawAttempt(random)) {
    }
    int open = 0;
    if (m_useMasks) {
        // The running count can only fall below 0 where a ")" stands.
        for (std::uint64_t rest = m_countedMask; rest != 0; rest &= rest - 1) {
            const std::size_t slot = std::size_t(__builtin_ctzll(rest));
            open += m_opens[slot] - m_closes[slot];
            if (open < 0)
                return false;
        }
        return true;
    }
    for (std::size_t i = 0; i < m_opens.size(); ++i) {
        open += m_opens[i] - m_closes[i];
        if (open < 0)
            return false;
    }
    return true;
}

QStringView ExpressionBuilder::text()
{
    writeText();
    return QStringView(m_text.data(), qsizetype(m_length));
}

QStringView ExpressionBuilder::build(RandomSource &random)
{
    next(random);
    return text();
}

QString BuildRandomExpression(int operators, int pairs, int largest, RandomSource &random)
{
    ExpressionBuilder builder(operators, pairs, largest);
    return builder.build(random).toString();
}

double AttemptAcceptanceChance(int operators, int pairs)
{
    if (operators < 0 || pairs < 0)
        return 0;
    if (pairs == 0)
        return 1;
    // After the "(" of all pairs, occupied[k] is the chance that they sit on
    // exactly k different operands; all ")" must then miss those k.
    const int slots = operators + 1;
    const int most = std::min(pairs, slots);
    std::vector<double> occupied(std::size_t(most) + 1, 0.0);
    occupied[0] = 1;
    for (int step = 0; step < pairs; ++step) {
        for (int k = std::min(step + 1, most); k >= 1; --k)
            occupied[std::size_t(k)] = occupied[std::size_t(k)] * k / slots
                                       + occupied[std::size_t(k - 1)] * (slots - k + 1) / slots;
        occupied[0] = 0;
    }
    double chance = 0;
    for (int k = 1; k <= most; ++k)
        chance += occupied[std::size_t(k)] * std::pow(double(slots - k) / slots, pairs);
    return chance;
}

double ExpectedDrawsPerExpression(int operators, int pairs)
{
    const double perAttempt = 2.0 * operators + 1 + 2.0 * pairs;
    return perAttempt / AttemptAcceptanceChance(operators, pairs);
}

} // namespace numerelle
