/*
 * Checks that arithmetic texts are computed with the doubles of JavaScript, written with up to 15
 * significant digits, and answered with the empty text on a syntax error. Fixed tables cover
 * results, errors, nesting and the separator. The last test feeds the texts of a seeded builder
 * both to EvaluateExpressionValue and to a Node process, one text per line, and pairs the answers
 * by position. Doubles are compared directly where the written text would hide a difference, such
 * as the sign of zero.
 */
#include "core/evaluator.h"
#include "core/expressionbuilder.h"
#include "core/numberformat.h"
#include "core/random.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <charconv>
#include <cmath>
#include <limits>

using numerelle::EvaluateExpression;
using numerelle::EvaluateExpressionValue;

namespace {

// Fixes the separator to a point, so the expected texts do not depend on the system's settings.
// The Latin-1 conversion cannot carry a full-width digit, so that case below calls
// EvaluateExpression directly.
QString Evaluate(const char *expression)
{
    return EvaluateExpression(QString::fromLatin1(expression), u".");
}

} // namespace

TEST(EvaluateExpression, ComputesWithJavaScriptNumbers)
{
    // Division by zero is a result here, not an error: it gives INF, -INF or NAN by the rules for
    // doubles, signed zeros included. Rounding shows in 1/10+2/10, which is 0.30000000000000004 as
    // a double and is written 0.3.
    const struct
    {
        const char *expression;
        const char *result;
    } cases[] = {
        {"7+(3*9)/2", "20.5"},
        {"10-4*3", "-2"},
        {"2/3", "0.666666666666667"},
        {"1/49*49", "1"},
        {"100*100*100*100*100", "10000000000"},
        {"8/(2-2)", "INF"},
        {"1-2/(3-3)", "-INF"},
        {"(3-3)/(4-4)", "NAN"},
        {"1/10+2/10", "0.3"},
        {"10-4-3", "3"},           // left to right within a rank
        {"64/4/2", "8"},
        {"2*3+4*5", "26"},
        {"2+3*4-6/3", "12"},
        {"((7+3)*9)/2", "45"},
        {"(((1)))", "1"},
        {"1/3*3-1", "0"},
        {"1/100000", "1E-5"},
        {"99999*99999*99999*99999", "9.99960000599996E19"},
        {"1/((7-7)*(6-8))", "-INF"}, // the product is -0
        {"(2-2)/8-1/(5-5)", "-INF"},
        {"1/(2-2)-1/(3-3)", "NAN"},  // infinity minus infinity
        {"1/(2-2)*(3-3)", "NAN"},    // infinity times zero
        {"12345678901234567890", "1.23456789012346E19"},
        {"0", "0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Evaluate(c.expression), QString::fromLatin1(c.result)) << c.expression;

    // Starts at 1 so that the check for zero can pass only if the call stored a result.
    double value = 1;
    ASSERT_TRUE(EvaluateExpressionValue(u"(7-7)*(6-8)", value));
    // 0 times -2 is -0, which compares equal to 0, so the sign bit has to be asked for separately.
    EXPECT_TRUE(value == 0 && std::signbit(value));
    // The table above expects the text 1 for this expression, but the double is just below 1. This
    // shows that rounding happens when the number is written, not during the computation.
    ASSERT_TRUE(EvaluateExpressionValue(u"1/49*49", value));
    EXPECT_LT(value, 1.0);
}

TEST(EvaluateExpression, GivesTheEmptyTextOnAnySyntaxError)
{
    // Equal counts of parentheses are not enough: "7)+3*(9/2" closes before it opens. Signs in
    // front of a number, blanks, decimals, exponents, leading zeros and a product without its sign
    // are refused as well.
    const char *texts[] = {"", "7)+3*(9/2", "(1+2", "1+2)", ")1+2(", "()", "(1)(2)", "1+", "*2",
                           "+1", "-1", "1--2", "1 + 2", " 1", "1 ", "1.5", "1e3", "0x10", "07",
                           "1+02", "2(3)", "(2)3", "1//2", "a", "1+b", "1,5"};
    for (const char *text : texts)
        EXPECT_EQ(Evaluate(text), QString()) << text;
    // Non-ASCII digits are no digits, and an error leaves nothing behind.
    EXPECT_EQ(EvaluateExpression(QStringLiteral("１+2"), u"."), QString());
    EXPECT_EQ(Evaluate("1+2"), QStringLiteral("3"));
}

TEST(EvaluateExpression, LimitsNestingAndLongNumbers)
{
    // The limit itself must still work and one level more must fail, so the expected results hold
    // for whatever value the constant has. The sum further down is different: its expected number
    // fits one depth only.
    const int depth = numerelle::kMaxExpressionNesting;
    const QString deepest = QString(depth, u'(') + QStringLiteral("5") + QString(depth, u')');
    EXPECT_EQ(EvaluateExpression(deepest, u"."), QStringLiteral("5"));
    const QString tooDeep = u'(' + deepest + u')';
    EXPECT_EQ(EvaluateExpression(tooDeep, u"."), QString());
    // Every level keeps a sum and a product waiting on the innermost one.
    QString waiting;
    // Each level turns the inner value v into 1+2*v, so v+1 doubles. The innermost 1+2*3 is 7,
    // which gives 8*2^depth-1 in all. The expected 8.57206885749014E301 is 2^1003, that is a depth
    // of 1000; a changed limit needs a new number here.
    for (int i = 0; i < depth; ++i)
        waiting += QStringLiteral("1+2*(");
    waiting += QStringLiteral("1+2*3") + QString(depth, u')');
    EXPECT_EQ(EvaluateExpression(waiting, u"."), QStringLiteral("8.57206885749014E301"));
    // The same pattern small enough to follow by hand: 7, 15, 31, and the outer 2* makes 62.
    EXPECT_EQ(EvaluateExpression(QStringLiteral("2*(1+2*(1+2*(1+2*3)))"), u"."), QStringLiteral("62"));

    // A literal beyond the largest double is Infinity, as in JavaScript.
    EXPECT_EQ(EvaluateExpression(QString(400, u'9'), u"."), QStringLiteral("INF"));
    // 1 with 308 zeros is still below the largest double, about 1.8E308, so its half is finite.
    // One more zero in the next check goes beyond it.
    EXPECT_EQ(EvaluateExpression(u'1' + QString(308, u'0') + QStringLiteral("/2"), u"."),
              QStringLiteral("5E307"));
    EXPECT_EQ(EvaluateExpression(QStringLiteral("1") + QString(309, u'0'), u"."),
              QStringLiteral("INF"));
}

TEST(EvaluateExpression, WritesTheGivenSeparator)
{
    EXPECT_EQ(EvaluateExpression(u"7+(3*9)/2", u","), QStringLiteral("20,5"));
    // Called without a separator, the function uses the system's, so the expected text is put
    // together from the same source.
    EXPECT_EQ(EvaluateExpression(QStringLiteral("7/2")),
              QStringLiteral("3") + numerelle::SystemDecimalSeparator() + QStringLiteral("5"));
}

namespace {

// Node prints the shortest text that reads back as the same double.
bool ParseNodeNumber(const QString &text, double &value)
{
    if (text == QLatin1String("Infinity"))
        value = std::numeric_limits<double>::infinity();
    else if (text == QLatin1String("-Infinity"))
        value = -std::numeric_limits<double>::infinity();
    else if (text == QLatin1String("NaN"))
        value = std::numeric_limits<double>::quiet_NaN();
    else if (text == QLatin1String("-0"))
        value = -0.0;
    else {
        const QByteArray ascii = text.toLatin1();
        const auto r = std::from_chars(ascii.constData(), ascii.constData() + ascii.size(), value);
        // The number must reach to the end of the text; a readable start with something left over
        // counts as a failure.
        return r.ec == std::errc() && r.ptr == ascii.constData() + ascii.size();
    }
    return true;
}

// Stricter than == for zeros, where 0 and -0 differ, and looser for NaN, where two NaNs count as
// the same value.
bool SameDouble(double a, double b)
{
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    return a == b && std::signbit(a) == std::signbit(b);
}

} // namespace

TEST(EvaluateExpression, AgreesWithNodeOnBuilderTexts)
{
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    if (node.isEmpty())
        GTEST_SKIP() << "node is not installed; the comparison with JavaScript is skipped";

    // Builder texts over the settings the dialog allows, including invalid
    // ones (")" before "("), plus texts that reach the non-finite values.
    QStringList texts = {QStringLiteral("8/(2-2)"), QStringLiteral("1-2/(3-3)"),
                         QStringLiteral("(3-3)/(4-4)"), QStringLiteral("(7-7)*(6-8)"),
                         QStringLiteral("1/((7-7)*(6-8))"), QStringLiteral("1/49*49")};
    // The fixed seed gives the same texts on each run, so a mismatch can be reproduced.
    numerelle::RandomSource random(20240607);
    const struct
    {
        int operators, pairs, largest, count;
    } settings[] = {{3, 0, 10, 400},  {3, 1, 10, 600},   {4, 1, 10, 600},  {4, 2, 100, 500},
                    {10, 3, 10, 400}, {10, 1, 1000, 300}, {3, 2, 3, 400},  {100, 10, 100, 100},
                    {20, 5, 2147483646, 200}, {5, 2, 2, 400}};
    for (const auto &s : settings) {
        numerelle::ExpressionBuilder builder(s.operators, s.pairs, s.largest);
        for (int i = 0; i < s.count; ++i)
            texts << builder.build(random).toString();
    }

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile input(dir.filePath(QStringLiteral("expressions.txt")));
    ASSERT_TRUE(input.open(QIODevice::WriteOnly));
    // No break follows the last text, so the script splits the file into exactly as many lines as
    // there are texts.
    input.write(texts.join(u'\n').toLatin1());
    input.close();

    // Each line has its own try, so a malformed text yields ERROR in its place and the later
    // answers stay aligned. String(-0) would give "0", hence the test with Object.is. With -e,
    // argv[1] is the first argument after the script.
    const char *script =
        "const lines = require('fs').readFileSync(process.argv[1], 'latin1').split('\\n');"
        "const out = lines.map(t => { try { const v = (0, eval)(t);"
        "  return Object.is(v, -0) ? '-0' : String(v); } catch (e) { return 'ERROR'; } });"
        "process.stdout.write(out.join('\\n') + '\\n');";
    QProcess process;
    process.start(node, {QStringLiteral("-e"), QString::fromLatin1(script), input.fileName()});
    ASSERT_TRUE(process.waitForFinished(120000)) << "node did not finish";
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QStringList results = QString::fromLatin1(process.readAllStandardOutput()).split(u'\n');
    // The script ends its output with a break, so splitting leaves one empty entry after the
    // answers. A different size would mean that answers and texts no longer match by index.
    ASSERT_EQ(results.size(), texts.size() + 1); // the final break

    int valid = 0;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const QString &text = texts[i];
        const QString &js = results[i];
        double ours = 0;
        const bool evaluated = EvaluateExpressionValue(text, ours);
        if (js == QLatin1String("ERROR")) {
            EXPECT_FALSE(evaluated) << qPrintable(text);
            EXPECT_EQ(EvaluateExpression(text, u"."), QString()) << qPrintable(text);
            continue;
        }
        ++valid;
        double theirs = 0;
        ASSERT_TRUE(ParseNodeNumber(js, theirs)) << qPrintable(js);
        ASSERT_TRUE(evaluated) << qPrintable(text);
        EXPECT_TRUE(SameDouble(ours, theirs)) << qPrintable(text) << " node: " << qPrintable(js);
        // Both sides go through the same number format, so this checks that the written result
        // comes from the right double; the format has its own tests.
        EXPECT_EQ(EvaluateExpression(text, u"."), numerelle::FormatGeneralNumber(theirs, u"."))
            << qPrintable(text);
    }
    // Both outcomes must have been exercised in numbers.
    EXPECT_GT(valid, 1000);
    // There are 3906 texts in all, 6 fixed and 3900 built. The settings with pairs supply the
    // malformed ones, since the builder does not hold back a ")" that comes too early.
    EXPECT_GT(texts.size() - valid, 500);
}
