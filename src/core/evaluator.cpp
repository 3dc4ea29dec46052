#include "evaluator.h"

#include "numberformat.h"

#include <charconv>
#include <cstdint>
#include <limits>

namespace numerelle {

namespace {

// Reads a decimal integer at p, moving p behind it; false when none starts
// there or it has a leading zero.
inline bool ReadNumber(const char16_t *&p, const char16_t *end, double &value)
{
    const char16_t *start = p;
    std::uint64_t n = 0;
    while (p != end && unsigned(*p - u'0') <= 9u) {
        n = n * 10 + unsigned(*p - u'0');
        ++p;
    }
    const std::ptrdiff_t length = p - start;
    if (length == 0)
        return false;
    // A leading zero would make an octal literal in JavaScript: not ours.
    if (length > 1 && *start == u'0')
        return false;
    if (length <= 19) {
        value = double(n); // rounds to nearest, as a literal does
        return true;
    }
    // Without leading zeros, more than 309 digits exceed the largest double.
    if (length > 309) {
        value = std::numeric_limits<double>::infinity();
        return true;
    }
    char digits[310];
    for (std::ptrdiff_t i = 0; i < length; ++i)
        digits[i] = char(start[i]);
    const auto result = std::from_chars(digits, digits + length, value);
    if (result.ec == std::errc::result_out_of_range)
        value = std::numeric_limits<double>::infinity();
    return true;
}

inline double Apply(char16_t op, double left, double right)
{
    switch (op) {
    case u'+':
        return left + right;
    case u'-':
        return left - right;
    case u'*':
        return left * right;
    default:
        return left / right;
    }
}

// Between two "(" of the pending stack stand at most a "+" or "-" and then a
// "*" or "/", and as many operands as operators plus the one being read.
constexpr int kOperatorRoom = 3 * kMaxExpressionNesting + 2;
constexpr int kOperandRoom = 2 * kMaxExpressionNesting + 3;

} // namespace

// Operator precedence in one pass: operands and operators wait on two stacks
// until an operator of the same or a lower rank, a ")" or the end decides
// them, which applies every operation to the same operands, in the same
// order, as the grammar's left-to-right reading.
bool EvaluateExpressionValue(QStringView expression, double &value)
{
    const char16_t *p = expression.utf16();
    const char16_t *const end = p + expression.size();
    double operands[kOperandRoom];
    char16_t operators[kOperatorRoom];
    int operandCount = 0;
    int operatorCount = 0;
    int depth = 0;
    const auto reduce = [&] {
        const double right = operands[--operandCount];
        double &left = operands[operandCount - 1];
        left = Apply(operators[--operatorCount], left, right);
    };

    for (;;) {
        while (p != end && *p == u'(') {
            if (++depth > kMaxExpressionNesting)
                return false;
            operators[operatorCount++] = u'(';
            ++p;
        }
        if (!ReadNumber(p, end, operands[operandCount]))
            return false;
        ++operandCount;

        for (;;) {
            if (p == end) {
                while (operatorCount > 0) {
                    if (operators[operatorCount - 1] == u'(')
                        return false;
                    reduce();
                }
                value = operands[0];
                return true;
            }
            const char16_t c = *p++;
            if (c == u')') {
                while (operatorCount > 0 && operators[operatorCount - 1] != u'(')
                    reduce();
                if (operatorCount == 0)
                    return false;
                --operatorCount;
                --depth;
                continue;
            }
            if (c == u'+' || c == u'-') {
                while (operatorCount > 0 && operators[operatorCount - 1] != u'(')
                    reduce();
            } else if (c == u'*' || c == u'/') {
                if (operatorCount > 0 && (operators[operatorCount - 1] == u'*' || operators[operatorCount - 1] == u'/'))
                    reduce();
            } else {
                return false;
            }
            operators[operatorCount++] = c;
            break;
        }
    }
}

} // namespace numerelle
