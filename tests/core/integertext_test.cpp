/*
 * Checks how a typed integer is read. One table drives ReadInt32, IsIntegerText and
 * IntegerFromText, which must agree on what is accepted, and a second one fixes the error message
 * thrown for a refused text.
 */
#include "core/error.h"
#include "core/integertext.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

using namespace numerelle;

namespace {

struct Case
{
    const char *text; // UTF-8
    // Empty if the text must be refused.
    std::optional<int> value;
};

// Blanks may lead but not follow, and a sign must touch what comes after it. Decimal numbers must
// fit a signed 32-bit int. Hexadecimal ones are taken as a 32-bit pattern, so $FFFFFFFF is -1,
// while leading zeros do not count towards the size.
const Case kCases[] = {
    {"0", 0},
    {"007", 7},
    {"   5", 5},
    {"+5", 5},
    {"-5", -5},
    {"2147483647", INT_MAX},
    {"-2147483648", INT_MIN},
    {"00000000000000000000042", 42},
    {"2147483648", std::nullopt},
    {"-2147483649", std::nullopt},
    {"99999999999999999999999", std::nullopt},
    {"5 ", std::nullopt},
    {"5 5", std::nullopt},
    {"", std::nullopt},
    {"   ", std::nullopt},
    {"-", std::nullopt},
    {"+-5", std::nullopt},
    {"- 5", std::nullopt},
    {"\t5", std::nullopt},
    {"1e3", std::nullopt},
    {"1.0", std::nullopt},
    {"abc", std::nullopt},
    {"\xEF\xBC\x95", std::nullopt}, // full-width digit five
    {"$FF", 255},
    {"xff", 255},
    {"Xff", 255},
    {"0x1A", 26},
    {"0X1a", 26},
    {"  -$10", -16},
    {"$FFFFFFFF", -1},
    {"$80000000", INT_MIN},
    {"$00000000FF", 255},
    {"$100000000", std::nullopt},
    {"$", std::nullopt},
    {"0x", std::nullopt},
    {"$G", std::nullopt},
    {"0xx1", std::nullopt},
    {"$FF ", std::nullopt},
};

} // namespace

TEST(IntegerText, ReadsTheCountBoxForms)
{
    for (const Case &c : kCases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(ReadInt32(text), c.value) << '"' << c.text << '"';
        EXPECT_EQ(IsIntegerText(text), c.value.has_value()) << '"' << c.text << '"';
        // IntegerFromText throws on a refused text, so it is called only for the others.
        if (c.value) {
            EXPECT_EQ(IntegerFromText(text), *c.value) << '"' << c.text << '"';
        }
    }
}

TEST(IntegerText, FailureNamesTheTextBetweenDoubledApostrophes)
{
    const struct
    {
        const char *text;
        // The text is quoted unchanged, with its trailing blank.
        const char *message;
    } cases[] = {
        {"5 ", "''5 '' is not a valid integer value"},
        {"", "'''' is not a valid integer value"},
        {"2147483648", "''2147483648'' is not a valid integer value"},
    };
    for (const auto &c : cases) {
        try {
            IntegerFromText(QString::fromUtf8(c.text));
            ADD_FAILURE() << "no error for \"" << c.text << '"';
        } catch (const UserError &error) {
            EXPECT_EQ(error.message().toStdString(), c.message);
        }
    }
}
