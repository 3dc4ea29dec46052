/*
 * Checks the general number format in both directions. Writing keeps at most 15 significant digits
 * and chooses fixed or scientific form from the rounded value, with a decimal separator given by
 * the caller. Reading accepts the finite forms that writing produces and little else, and the two
 * are tied together by a test that writes, reads and writes again.
 */
#include "core/numberformat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using numerelle::FormatGeneralNumber;
using numerelle::ReadGeneralNumber;

namespace {

struct FormatCase
{
    double value;
    const char *text;
};

const double kInf = std::numeric_limits<double>::infinity();
const double kNan = std::numeric_limits<double>::quiet_NaN();

} // namespace

TEST(GeneralNumberFormat, WritesTheDocumentedForms)
{
    // Fixed form covers magnitudes from 0.0001 to below 1E15. Rounding to 15 digits comes before
    // that choice: 999999999999999.9 rounds up to 1E15 and so turns scientific, while
    // 9.999999999999999e-5 rounds up to 0.0001 and turns fixed. The sign of zero and of NaN is
    // dropped.
    const FormatCase cases[] = {
        {kInf, "INF"},
        {-kInf, "-INF"},
        {kNan, "NAN"},
        {-kNan, "NAN"},
        {0.0, "0"},
        {-0.0, "0"},
        {20.5, "20.5"},
        {-2, "-2"},
        {12, "12"},
        {1200, "1200"},
        {2.0 / 3, "0.666666666666667"},
        {7.0 / 3, "2.33333333333333"},
        {1.0 / 49 * 49, "1"},             // just below 1 as a double
        {0.1 + 0.2, "0.3"},
        {1e10, "10000000000"},
        {0.25, "0.25"},
        {0.0005, "0.0005"},
        {0.0001, "0.0001"},               // smallest fixed magnitude
        {0.00005, "5E-5"},
        {-0.000012345, "-1.2345E-5"},
        {999999999999999, "999999999999999"},
        {1e15, "1E15"},                   // smallest scientific magnitude
        {123456789012345678.0, "1.23456789012346E17"},
        {1e300 * 10, "1E301"},
        {5e-324, "4.94065645841247E-324"},
        {999999999999999.9, "1E15"},      // the carry moves it to scientific
        {9.999999999999999e-5, "0.0001"}, // and here to fixed
        {1000000000000005.0, "1.00000000000001E15"},   // half goes away from zero
        {-1000000000000005.0, "-1.00000000000001E15"},
        {1000000000000004.0, "1E15"},
        // 2.4210724937694449998...: 18 digits give ...4450, so 15 round up.
        {2.421072493769445, "2.42107249376945"},
        {9.999999999999998, "10"},          // the carry runs through all 15 digits
        {0.09999999999999999, "0.1"},       // and here across a power of ten
        {123.00000000000001, "123"},
    };
    for (const FormatCase &c : cases)
        EXPECT_EQ(FormatGeneralNumber(c.value, u"."), QString::fromLatin1(c.text)) << c.text;
}

// The separator replaces only the decimal point; 1200 shows that it is not used to group
// thousands.
TEST(GeneralNumberFormat, UsesTheGivenDecimalSeparator)
{
    EXPECT_EQ(FormatGeneralNumber(20.5, u","), QStringLiteral("20,5"));
    EXPECT_EQ(FormatGeneralNumber(0.0005, u","), QStringLiteral("0,0005"));
    EXPECT_EQ(FormatGeneralNumber(-1.5e-7, u","), QStringLiteral("-1,5E-7"));
    EXPECT_EQ(FormatGeneralNumber(1200, u","), QStringLiteral("1200"));
}

TEST(GeneralNumberFormat, ReadsItsOwnTextsBack)
{
    const double values[] = {20.5, -2, 2.0 / 3, 1e-5, -1.23456789012346e17, 1e15, 0.0001,
                             5e-324, 1.7e308, 123456.789};
    for (const QStringView separator : {QStringView(u"."), QStringView(u",")}) {
        for (const double v : values) {
            const QString text = FormatGeneralNumber(v, separator);
            const auto back = ReadGeneralNumber(text, separator);
            ASSERT_TRUE(back.has_value()) << qPrintable(text);
            // The texts are compared, not the doubles: 2/3 is written as 0.666666666666667, which
            // reads back as a slightly different double but gives the same 15 digits again.
            EXPECT_EQ(FormatGeneralNumber(*back, separator), text);
        }
    }
    EXPECT_EQ(ReadGeneralNumber(u"-2.5", u"."), -2.5);
    EXPECT_EQ(ReadGeneralNumber(u"3,25", u","), 3.25);
    EXPECT_EQ(ReadGeneralNumber(u"1E15", u"."), 1e15);
    EXPECT_EQ(ReadGeneralNumber(u"5E-5", u"."), 5e-5);
    // The largest double's 15 digits lie above it: read as an infinity, not an error.
    ASSERT_EQ(FormatGeneralNumber(1.7976931348623157e308, u"."), QStringLiteral("1.79769313486232E308"));
    // The rounding went upwards, from 1.7976931348623157 to 1.79769313486232, so the text names a
    // number that no finite double can hold.
    EXPECT_EQ(ReadGeneralNumber(u"1.79769313486232E308", u"."), kInf);
    EXPECT_EQ(ReadGeneralNumber(u"-1.79769313486232E308", u"."), -kInf);
}

TEST(GeneralNumberFormat, RefusesOtherTexts)
{
    // INF, -INF and NAN are written by the format but not read back. The exponent needs a capital
    // E and no plus sign, digits must stand on both sides of the separator, and "1,5" fails
    // because the separator here is a point.
    const char16_t *texts[] = {u"", u"INF", u"-INF", u"NAN", u"1,5", u" 1", u"1 ", u"+1", u"1.",
                               u".5", u"1E", u"1E+5", u"--1", u"1e5", u"0x10", u"1.5.5"};
    for (const char16_t *text : texts)
        EXPECT_FALSE(ReadGeneralNumber(text, u".").has_value()) << QString::fromUtf16(text).toStdString();
}
