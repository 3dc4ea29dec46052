#include "evaluator.h"

#include "numberformat.h"

#include <charconv>
#include <cstdint>
#include <limits>

namespace numerelle {

namespace {

// Recursive descent; every routine returns false on a syntax error and leaves
// the position wherever it stopped.
class Parser
{
public:
    Parser(const char16_t *begin, const char16_t *end) : m_p(begin), m_end(end) {}

    bool parseWhole(double &value) { return parseSum(value) && m_p == m_end; }

private:
    bool parseSum(double &value)
    {
        if (!parseProduct(value))
            return false;
        while (m_p != m_end && (*m_p == u'+' || *m_p == u'-')) {
            const char16_t op = *m_p++;
            double right;
            if (!parseProduct(right))
                return false;
            value = op == u'+' ? value + right : value - right;
        }
        return true;
    }

    bool parseProduct(double &value)
    {
        if (!parseFactor(value))
            return false;
        while (m_p != m_end && (*m_p == u'*' || *m_p == u'/')) {
            const char16_t op = *m_p++;
            double right;
            if (!parseFactor(right))
                return false;
            value = op == u'*' ? value * right : value / right;
        }
        return true;
    }

    bool parseFactor(double &value)
    {
        if (m_p == m_end)
            return false;
        if (*m_p == u'(') {
            if (++m_depth > kMaxExpressionNesting)
                return false;
            ++m_p;
            if (!parseSum(value) || m_p == m_end || *m_p != u')')
                return false;
            ++m_p;
            --m_depth;
            return true;
        }
        return parseNumber(value);
    }

    bool parseNumber(double &value)
    {
        const char16_t *start = m_p;
        while (m_p != m_end && *m_p >= u'0' && *m_p <= u'9')
            ++m_p;
        const std::ptrdiff_t length = m_p - start;
        if (length == 0)
            return false;
        // A leading zero would make an octal literal in JavaScript: not ours.
        if (length > 1 && *start == u'0')
            return false;
        if (length <= 19) {
            std::uint64_t n = 0;
            for (const char16_t *q = start; q != m_p; ++q)
                n = n * 10 + std::uint64_t(*q - u'0');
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

    const char16_t *m_p;
    const char16_t *m_end;
    int m_depth = 0;
};

} // namespace

bool EvaluateExpressionValue(QStringView expression, double &value)
{
    const char16_t *begin = expression.utf16();
    Parser parser(begin, begin + expression.size());
    return parser.parseWhole(value);
}

QString EvaluateExpression(QStringView expression, QStringView decimalSeparator)
{
    double value;
    if (!EvaluateExpressionValue(expression, value))
        return QString();
    return FormatGeneralNumber(value, decimalSeparator);
}

QString EvaluateExpression(const QString &expression)
{
    return EvaluateExpression(QStringView(expression), SystemDecimalSeparator());
}

} // namespace numerelle
