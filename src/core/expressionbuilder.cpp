#include "expressionbuilder.h"

#include "random.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace numerelle {

namespace {

constexpr char16_t kSigns[4] = {u'+', u'-', u'*', u'/'};

} // namespace

ExpressionBuilder::ExpressionBuilder(int operators, int pairs, int largest)
    : m_operators(operators), m_pairs(pairs), m_largest(largest)
{
    if (operators < 0 || pairs < 0 || (operators == 0 && pairs > 0))
        throw std::invalid_argument("operator and pair counts admit no expression");
    if (largest < 1 || largest > kMaxLargestOperand)
        throw std::invalid_argument("largest operand out of range");
    const std::size_t slots = std::size_t(operators) + 1;
    m_signs.resize(std::size_t(operators));
    m_operands.resize(slots);
    m_opens.resize(slots);
    m_closes.resize(slots);
    // Each operand has at most 10 digits; every pair adds two characters.
    m_text.reserve(slots * 11 + std::size_t(operators) + 2 * std::size_t(pairs));
}

bool ExpressionBuilder::drawAttempt()
{
    ++m_attempts;
    for (int i = 0; i < m_operators; ++i)
        m_signs[std::size_t(i)] = kSigns[Random(4)];
    long long draws = m_operators + 2LL * m_pairs;
    for (int &operand : m_operands) {
        int r;
        do {
            r = Random(m_largest + 1);
            ++draws;
        } while (r == 0);
        operand = r;
    }
    m_draws += draws;
    std::fill(m_opens.begin(), m_opens.end(), 0);
    std::fill(m_closes.begin(), m_closes.end(), 0);
    const int slots = m_operators + 1;
    for (int i = 0; i < m_pairs; ++i) {
        ++m_opens[std::size_t(Random(slots))];
        ++m_closes[std::size_t(Random(slots))];
    }
    for (std::size_t i = 0; i < m_opens.size(); ++i) {
        if (m_opens[i] > 0 && m_closes[i] > 0)
            return false;
    }
    return true;
}

void ExpressionBuilder::writeText()
{
    m_text.clear();
    for (std::size_t i = 0; i < m_operands.size(); ++i) {
        if (i > 0)
            m_text.push_back(m_signs[i - 1]);
        m_text.insert(m_text.end(), std::size_t(m_opens[i]), u'(');
        char16_t digits[10];
        int n = 0;
        for (unsigned value = unsigned(m_operands[i]); value != 0; value /= 10)
            digits[n++] = char16_t(u'0' + value % 10);
        while (n > 0)
            m_text.push_back(digits[--n]);
        m_text.insert(m_text.end(), std::size_t(m_closes[i]), u')');
    }
}

QStringView ExpressionBuilder::build()
{
    while (!drawAttempt()) {
    }
    writeText();
    return QStringView(m_text.data(), qsizetype(m_text.size()));
}

QString BuildRandomExpression(int operators, int pairs, int largest)
{
    ExpressionBuilder builder(operators, pairs, largest);
    return builder.build().toString();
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
