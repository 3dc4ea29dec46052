#include "numberformat.h"

#include <QLocale>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace numerelle {

namespace {

char16_t *WriteAscii(char16_t *out, const char *text)
{
    while (*text)
        *out++ = char16_t(*text++);
    return out;
}

char16_t *WriteUnsigned(char16_t *out, std::uint64_t value)
{
    char16_t reversed[20];
    int n = 0;
    do {
        reversed[n++] = char16_t(u'0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (n > 0)
        *out++ = reversed[--n];
    return out;
}

char16_t *WriteSeparator(char16_t *out, QStringView separator)
{
    const qsizetype n = qMin<qsizetype>(separator.size(), kMaxDecimalSeparatorLength);
    for (qsizetype i = 0; i < n; ++i)
        *out++ = separator[i].unicode();
    return out;
}

// The significant digits of a positive finite value, rounded to 15 places:
// value = 0.d[0] d[1] ... d[count-1] x 10^exponent, no trailing zeros.
struct SignificantDigits
{
    char d[18];
    int count;
    int exponent;
};

// The 15 digits without their trailing zeros, with the exponent of the
// first digit's place.
SignificantDigits Trimmed(SignificantDigits s, int exponent10)
{
    int count = 15;
    while (count > 1 && s.d[count - 1] == '0')
        --count;
    s.count = count;
    s.exponent = exponent10 + 1;
    return s;
}

// Then to 15 digits, half away from zero, looking at the 16th digit only.
SignificantDigits From18Digits(std::uint64_t digits18, int exponent10)
{
    std::uint64_t digits15 = digits18 / 1000;
    if (digits18 % 1000 >= 500 && ++digits15 == 1000000000000000u) {
        digits15 = 100000000000000u;
        ++exponent10;
    }
    static constexpr char kPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                     "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                     "8081828384858687888990919293949596979899";
    SignificantDigits s;
    // Two halves in 32 bits, two digits per step.
    std::uint32_t low = std::uint32_t(digits15 % 100000000u);
    std::uint32_t high = std::uint32_t(digits15 / 100000000u);
    for (int i = 13; i >= 7; i -= 2) {
        std::memcpy(s.d + i, kPairs + 2 * (low % 100), 2);
        low /= 100;
    }
    for (int i = 5; i >= 1; i -= 2) {
        std::memcpy(s.d + i, kPairs + 2 * (high % 100), 2);
        high /= 100;
    }
    s.d[0] = char('0' + high);
    return Trimmed(s, exponent10);
}

// The 18 digits exactly, for the values answers mostly have: the double's
// mantissa times a power of ten stays within 128 bits, so no decimal
// conversion is needed. False where that does not hold.
bool Exact18Digits(double value, std::uint64_t &digits18, int &exponent10)
{
    if (!(value >= 1e-5 && value < 1e15))
        return false;
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const int binaryExponent = int(bits >> 52) - 1075;
    const int shift = -binaryExponent; // value = mantissa / 2^shift
    if (shift < 1 || shift > 100)
        return false;
    const std::uint64_t mantissa = (bits & ((std::uint64_t(1) << 52) - 1)) | (std::uint64_t(1) << 52);

    using U128 = unsigned __int128;
    static const auto powers = [] {
        std::array<U128, 23> p{};
        p[0] = 1;
        for (std::size_t i = 1; i < p.size(); ++i)
            p[i] = p[i - 1] * 10;
        return p;
    }();
    constexpr std::uint64_t kLow = 100000000000000000u;   // 1e17
    constexpr std::uint64_t kHigh = 1000000000000000000u; // 1e18

    // A first guess from the double, then corrected on the exact product.
    // floor(log2 * log10(2)), at most one below the decimal exponent.
    int e = ((binaryExponent + 52) * 78913) >> 18;
    U128 scaled;
    for (;;) {
        const int p = 17 - e;
        if (p < 0 || p >= int(powers.size()))
            return false;
        scaled = U128(mantissa) * powers[std::size_t(p)];
        const U128 whole = scaled >> shift;
        if (whole < kLow)
            --e;
        else if (whole >= kHigh)
            ++e;
        else
            break;
    }
    const U128 whole = scaled >> shift;
    const U128 rest = scaled & ((U128(1) << shift) - 1);
    const U128 half = U128(1) << (shift - 1);
    std::uint64_t q = std::uint64_t(whole);
    if (rest > half || (rest == half && (q & 1)))
        ++q;
    if (q == kHigh) {
        q = kLow;
        ++e;
    }
    digits18 = q;
    exponent10 = e;
    return true;
}

SignificantDigits RoundTo15Digits(double value)
{
    std::uint64_t digits18;
    int exponent;
    if (Exact18Digits(value, digits18, exponent))
        return From18Digits(digits18, exponent);

    // 18 significant digits, correctly rounded: "d.ddddddddddddddddde-xx".
    char text[40];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 17);
    SignificantDigits s;
    s.d[0] = text[0];
    std::memcpy(s.d + 1, text + 2, 17);
    const char *e = text + 19; // the 'e'
    int exponent10 = 0;
    std::from_chars(e[1] == '+' ? e + 2 : e + 1, result.ptr, exponent10);

    // Then to 15 digits, half away from zero, looking at the 16th digit only.
    if (s.d[15] >= '5') {
        int i = 14;
        while (i >= 0 && s.d[i] == '9')
            s.d[i--] = '0';
        if (i < 0) {
            s.d[0] = '1';
            ++exponent10;
        } else {
            ++s.d[i];
        }
    }
    return Trimmed(s, exponent10);
}

} // namespace

int WriteGeneralNumber(double v, QStringView decimalSeparator, char16_t *out)
{
    char16_t *p = out;
    if (std::isnan(v))
        return int(WriteAscii(p, "NAN") - out);
    if (std::isinf(v))
        return int(WriteAscii(p, v > 0 ? "INF" : "-INF") - out);
    if (v == 0) {
        *p++ = u'0';
        return 1;
    }
    if (std::signbit(v)) {
        *p++ = u'-';
        v = -v;
    }
    // Whole numbers below 1e15 are exact in every digit: write them directly.
    if (v < 1e15 && v == std::floor(v))
        return int(WriteUnsigned(p, std::uint64_t(v)) - out);

    const SignificantDigits s = RoundTo15Digits(v);
    const int e = s.exponent;
    if (e >= -3 && e <= 15) {
        if (e <= 0) {
            *p++ = u'0';
            p = WriteSeparator(p, decimalSeparator);
            for (int i = 0; i < -e; ++i)
                *p++ = u'0';
            for (int i = 0; i < s.count; ++i)
                *p++ = char16_t(s.d[i]);
        } else {
            for (int i = 0; i < e; ++i)
                *p++ = i < s.count ? char16_t(s.d[i]) : u'0';
            if (s.count > e) {
                p = WriteSeparator(p, decimalSeparator);
                for (int i = e; i < s.count; ++i)
                    *p++ = char16_t(s.d[i]);
            }
        }
    } else {
        *p++ = char16_t(s.d[0]);
        if (s.count > 1) {
            p = WriteSeparator(p, decimalSeparator);
            for (int i = 1; i < s.count; ++i)
                *p++ = char16_t(s.d[i]);
        }
        *p++ = u'E';
        const int power = e - 1;
        if (power < 0)
            *p++ = u'-';
        p = WriteUnsigned(p, std::uint64_t(power < 0 ? -power : power));
    }
    return int(p - out);
}

QString FormatGeneralNumber(double v, QStringView decimalSeparator)
{
    char16_t buffer[kGeneralNumberCapacity];
    const int n = WriteGeneralNumber(v, decimalSeparator, buffer);
    return QString(reinterpret_cast<const QChar *>(buffer), n);
}

QString FormatGeneralNumber(double v)
{
    return FormatGeneralNumber(v, SystemDecimalSeparator());
}

std::optional<double> ReadGeneralNumber(QStringView text, QStringView decimalSeparator)
{
    // Rewritten to ASCII with a "." so that the conversion is locale-free.
    char ascii[64];
    int n = 0;
    qsizetype i = 0;
    const qsizetype size = text.size();
    auto put = [&](char c) {
        if (n == int(sizeof ascii))
            return false;
        ascii[n++] = c;
        return true;
    };
    auto digits = [&]() {
        const qsizetype start = i;
        while (i < size && text[i] >= u'0' && text[i] <= u'9') {
            if (!put(char(text[i].unicode())))
                return false;
            ++i;
        }
        return i > start;
    };

    if (i < size && text[i] == u'-') {
        put('-');
        ++i;
    }
    if (!digits())
        return std::nullopt;
    if (!decimalSeparator.isEmpty() && text.sliced(i).startsWith(decimalSeparator)) {
        i += decimalSeparator.size();
        if (!put('.') || !digits())
            return std::nullopt;
    }
    bool negativeExponent = false;
    if (i < size && text[i] == u'E') {
        ++i;
        if (!put('e'))
            return std::nullopt;
        if (i < size && text[i] == u'-') {
            put('-');
            negativeExponent = true;
            ++i;
        }
        if (!digits())
            return std::nullopt;
    }
    if (i != size)
        return std::nullopt;

    double value = 0;
    const auto result = std::from_chars(ascii, ascii + n, value);
    if (result.ptr != ascii + n)
        return std::nullopt;
    if (result.ec == std::errc::result_out_of_range) {
        // 15 digits can round the largest double up past itself: such a text
        // stands for an infinity, as one far below the smallest does for 0.
        value = negativeExponent ? 0.0 : std::numeric_limits<double>::infinity();
        return ascii[0] == '-' ? -value : value;
    }
    if (result.ec != std::errc())
        return std::nullopt;
    return value;
}

const QString &SystemDecimalSeparator()
{
    static const QString separator = [] {
        const QString s = QLocale::system().decimalPoint();
        return s.isEmpty() ? QStringLiteral(".") : s;
    }();
    return separator;
}

} // namespace numerelle
