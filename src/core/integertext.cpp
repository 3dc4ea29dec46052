/*
 * Parses text as a signed 32-bit integer in one left-to-right pass over blanks, sign, hexadecimal
 * marker and digits. ReadInt32 does the work and reports failure as an empty optional.
 * IsIntegerText and IntegerFromText both call it and differ only in how they pass the outcome on,
 * so the accepted syntax is decided in one place.
 */
#include "integertext.h"

#include "error.h"

#include <cstdint>

namespace numerelle {

namespace {

int HexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

bool IsHexMarker(QChar c)
{
    return c == QLatin1Char('$') || c == QLatin1Char('x') || c == QLatin1Char('X');
}

} // namespace

std::optional<int> ReadInt32(const QString &text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && text[i] == QLatin1Char(' '))
        ++i;

    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }

    bool hex = false;
    // A lone "0" matches neither branch and is read below as a decimal digit.
    if (i < n && IsHexMarker(text[i])) {
        hex = true;
        i += 1;
    } else if (i + 1 < n && text[i] == QLatin1Char('0')
               && (text[i + 1] == QLatin1Char('x') || text[i + 1] == QLatin1Char('X'))) {
        hex = true;
        i += 2;
    }

    // Also reached by "", "-", "$" and "0x", where the prefix used up the whole text.
    if (i >= n)
        return std::nullopt; // no digits at all

    // Accumulate the magnitude in 64 bits; stop as soon as it leaves the range
    // so that long runs of digits cannot overflow.
    const std::uint64_t limit = hex ? 0xFFFFFFFFull : (negative ? 2147483648ull : 2147483647ull);
    std::uint64_t value = 0;
    for (; i < n; ++i) {
        int digit;
        if (hex) {
            digit = HexDigitValue(text[i]);
        } else {
            const char16_t u = text[i].unicode();
            digit = (u >= '0' && u <= '9') ? int(u - '0') : -1;
        }
        if (digit < 0)
            return std::nullopt;
        value = value * (hex ? 16 : 10) + std::uint64_t(digit);
        if (value > limit)
            return std::nullopt;
    }

    // A hexadecimal form is a 32-bit pattern: $FFFFFFFF is -1.
    std::uint32_t bits = std::uint32_t(value);
    // Unsigned negation wraps and is defined for every value: "-2147483648" gives the bits
    // 0x80000000, the lowest int, and "-$FFFFFFFF" gives 1.
    if (negative)
        bits = 0u - bits;
    return int(bits);
}

bool IsIntegerText(const QString &text)
{
    return ReadInt32(text).has_value();
}

int IntegerFromText(const QString &text)
{
    if (const auto value = ReadInt32(text))
        return *value;
    throw UserError(QStringLiteral("''%1'' is not a valid integer value").arg(text));
}

} // namespace numerelle
