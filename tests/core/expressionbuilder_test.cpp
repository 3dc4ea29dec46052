/*
 * Pins down how random expressions are drawn: operators first, then operands with 0 drawn again,
 * then one opening and one closing position for each pair, the whole attempt being thrown away if
 * an operand gets both kinds. Known seeds give worked examples, a plainly written reference
 * repeats the draw order, and both must leave the random source in the same state. Further tests
 * compare the acceptance rate with its formula, and the builder's own value and syntax verdict
 * with the evaluator.
 */
#include "core/evaluator.h"
#include "core/expressionbuilder.h"
#include "core/random.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <cmath>
#include <stdexcept>
#include <vector>

using numerelle::BuildRandomExpression;
using numerelle::RandomSource;


namespace {

// Seeds whose first draws are those of the worked examples with three
// operators and largest operand 10: operators 0, 2, 3 ("+", "*", "/"),
// operands 7, 3, 0 (drawn again), 9, 2, then the parenthesis positions.
constexpr std::uint32_t kOpenAt1CloseAt2 = 127845377;
// "(" before operand 2 and ")" after operand 0, counted from 0, give "7)+3*(9/2": an accepted
// attempt although the text is no valid expression.
constexpr std::uint32_t kOpenAt2CloseAt0 = 132310812;
// Both parentheses fall on operand 1, so this seed's first attempt is rejected.
constexpr std::uint32_t kOpenAt1CloseAt1 = 109390779;
constexpr std::uint32_t kOpens0Closes2Opens0Closes1 = 197233465;

// Takes one draw for each bound from a single source, so the order of the bounds matters. A bound
// n gives a value from 0 to n-1.
std::vector<int> Draws(std::uint32_t seed, const std::vector<int> &bounds)
{
    RandomSource random(seed);
    std::vector<int> draws;
    for (int n : bounds)
        draws.push_back(random.draw(n));
    return draws;
}

// Three draws below 4 choose the operators. The operand draws are below 11, one more than the
// largest operand 10, and there are five of them for four operands because one gives 0.
const std::vector<int> kWorkedBounds = {4, 4, 4, 11, 11, 11, 11, 11};
const std::vector<int> kWorkedDraws = {0, 2, 3, 7, 3, 0, 9, 2};

std::vector<int> WorkedDrawsThen(std::vector<int> parentheses)
{
    std::vector<int> all = kWorkedDraws;
    all.insert(all.end(), parentheses.begin(), parentheses.end());
    return all;
}

// Each pair takes two draws. Their bound 4 is the number of operands, 3+1, and not the number of
// operator signs, which happens to be 4 too.
std::vector<int> WorkedBoundsThen(int parenthesisDraws)
{
    std::vector<int> all = kWorkedBounds;
    all.insert(all.end(), std::size_t(parenthesisDraws), 4);
    return all;
}

} // namespace

TEST(BuildRandomExpression, FollowsTheWorkedExamples)
{
    // The seeds really give the draws the examples name.
    ASSERT_EQ(Draws(kOpenAt1CloseAt2, WorkedBoundsThen(2)), WorkedDrawsThen({1, 2}));
    // These checks abort the test on a mismatch, since the expected texts below mean nothing
    // unless the seeds give exactly these draws.
    ASSERT_EQ(Draws(kOpenAt2CloseAt0, WorkedBoundsThen(2)), WorkedDrawsThen({2, 0}));
    ASSERT_EQ(Draws(kOpenAt1CloseAt1, WorkedBoundsThen(2)), WorkedDrawsThen({1, 1}));
    ASSERT_EQ(Draws(kOpens0Closes2Opens0Closes1, WorkedBoundsThen(4)), WorkedDrawsThen({0, 2, 0, 1}));

    // Traced: signs + * / and operands 7 3 9 2 make 7+3*9/2; "(" before operand 1 and ")" after
    // operand 2 make 7+(3*9)/2.
    RandomSource random(kOpenAt1CloseAt2);
    EXPECT_EQ(BuildRandomExpression(3, 1, 10, random), QStringLiteral("7+(3*9)/2"));
    random = RandomSource(kOpenAt2CloseAt0);
    EXPECT_EQ(BuildRandomExpression(3, 1, 10, random), QStringLiteral("7)+3*(9/2"));
    // Draws 0, 2, 0, 1 open twice before operand 0 and close after operands 2 and 1. Parentheses
    // are only counted per operand, so which "(" was drawn with which ")" leaves no trace in the
    // text.
    random = RandomSource(kOpens0Closes2Opens0Closes1);
    EXPECT_EQ(BuildRandomExpression(3, 2, 10, random), QStringLiteral("((7+3)*9)/2"));

    // Without pairs the one attempt uses the three operator and five operand
    // draws and nothing more.
    random = RandomSource(kOpenAt1CloseAt2);
    EXPECT_EQ(BuildRandomExpression(3, 0, 10, random), QStringLiteral("7+3*9/2"));
    std::uint32_t state = kOpenAt1CloseAt2;
    // One draw advances the state by one such step, with the product wrapping at 32 bits. Eight
    // steps stand for 3 operator and 5 operand draws.
    for (int i = 0; i < 8; ++i)
        state = state * 134775813u + 1u;
    EXPECT_EQ(random.state(), state);
}

TEST(BuildRandomExpression, DrawsARejectedAttemptAfreshInFull)
{
    // The first attempt puts both parentheses on operand 1 and is rejected;
    // the result is what a call starting after its ten draws gives.
    RandomSource random(kOpenAt1CloseAt1);
    const QString result = BuildRandomExpression(3, 1, 10, random);
    random = RandomSource(kOpenAt1CloseAt1);
    // Skips the rejected attempt: 8 draws for operators and operands and 2 for the pair. The bound
    // 1 is arbitrary, because the test counts on a draw moving the state by one step whatever its
    // bound.
    for (int i = 0; i < 10; ++i)
        random.draw(1);
    EXPECT_EQ(result, BuildRandomExpression(3, 1, 10, random));
    EXPECT_NE(result, QStringLiteral("7+(3)*9/2"));
}

TEST(BuildRandomExpression, KeepsItsShapeOverManySettings)
{
    // operand: "("* digits without a leading zero ")"*, never both kinds.
    const QRegularExpression shape(QStringLiteral(
        "^(\\(*[1-9][0-9]*|[1-9][0-9]*\\)*)([-+*/](\\(*[1-9][0-9]*|[1-9][0-9]*\\)*))*$"));
    const QRegularExpression number(QStringLiteral("[0-9]+"));
    const struct
    {
        int operators, pairs, largest;
    } settings[] = {{3, 0, 10}, {3, 1, 10}, {4, 2, 100}, {10, 5, 7}, {100, 10, 1000},
                    {3, 4, 2147483646}, {1, 1, 5}, {0, 0, 9}};
    RandomSource random(7);
    // The pattern would also accept texts without such parentheses, so these flags make sure that
    // nested and misplaced ones really occurred.
    bool sawDoubleOpen = false;
    bool sawDoubleClose = false;
    bool sawLeadingClose = false;
    for (const auto &s : settings) {
        for (int i = 0; i < 300; ++i) {
            const QString text = BuildRandomExpression(s.operators, s.pairs, s.largest, random);
            ASSERT_TRUE(shape.match(text).hasMatch()) << qPrintable(text);
            EXPECT_EQ(text.count(u'('), s.pairs) << qPrintable(text);
            EXPECT_EQ(text.count(u')'), s.pairs) << qPrintable(text);
            int operands = 0;
            for (auto it = number.globalMatch(text); it.hasNext();) {
                // Read as a 64-bit number, so that an operand above the int range would be
                // reported as too large instead of failing to convert.
                const long long value = it.next().captured().toLongLong();
                EXPECT_GE(value, 1);
                EXPECT_LE(value, s.largest);
                ++operands;
            }
            EXPECT_EQ(operands, s.operators + 1);
            sawDoubleOpen = sawDoubleOpen || text.contains(QStringLiteral("(("));
            sawDoubleClose = sawDoubleClose || text.contains(QStringLiteral("))"));
            // A ")" right after the first operand has no "(" before it. Seeing one proves that
            // syntactically wrong texts are passed on and not filtered out.
            sawLeadingClose = sawLeadingClose || QRegularExpression(QStringLiteral("^[0-9]+\\)")).match(text).hasMatch();
        }
    }
    EXPECT_TRUE(sawDoubleOpen);
    EXPECT_TRUE(sawDoubleClose);
    EXPECT_TRUE(sawLeadingClose);

    // With 1 as the largest operand the draws are 0 or 1, and 0 is drawn again, so the five
    // operands of four operators are all 1.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(BuildRandomExpression(4, 1, 1, random).remove(u'(').remove(u')').remove(QRegularExpression(QStringLiteral("[-+*/]"))),
                  QStringLiteral("11111"));
}

TEST(BuildRandomExpression, RefusesArgumentsThatAdmitNoExpression)
{
    // A largest operand of 0 would allow only the draw 0, which is repeated without end.
    // 2147483647 has no int above it to serve as the bound. Without operators, a pair must put
    // both kinds on the only operand, so no attempt could be accepted.
    RandomSource random(1);
    EXPECT_THROW(BuildRandomExpression(3, 1, 0, random), std::invalid_argument);
    EXPECT_THROW(BuildRandomExpression(3, 1, -5, random), std::invalid_argument);
    EXPECT_THROW(BuildRandomExpression(3, 1, 2147483647, random), std::invalid_argument);
    EXPECT_THROW(BuildRandomExpression(0, 1, 10, random), std::invalid_argument);
    EXPECT_THROW(BuildRandomExpression(-1, 0, 10, random), std::invalid_argument);
    EXPECT_THROW(BuildRandomExpression(3, -1, 10, random), std::invalid_argument);
    random = RandomSource(1);
    const QString single = BuildRandomExpression(0, 0, 9, random);
    EXPECT_TRUE(single.size() == 1 && single[0] >= u'1' && single[0] <= u'9') << qPrintable(single);
}

// Compares the calculated chance first with a table and then with the builder. For 3 operators and
// 1 pair, the ")" must miss the operand of the "(", which 3 of 4 positions do: 0.75.
TEST(AttemptAcceptanceChance, MatchesTheTableAndTheBuilder)
{
    const struct
    {
        int operators, pairs;
        double chance;
    } table[] = {{3, 1, 0.75},   {3, 2, 0.33},    {3, 3, 0.10},     {3, 5, 0.007},   {3, 10, 6e-6},
                 {3, 20, 5e-12}, {4, 1, 0.80},    {4, 2, 0.42},     {4, 3, 0.15},    {4, 5, 0.013},
                 {4, 10, 1.2e-5}, {4, 20, 8e-12}, {10, 1, 0.91},    {10, 2, 0.68},   {10, 3, 0.43},
                 {10, 5, 0.10},  {10, 10, 5e-4},  {10, 20, 7e-10}};
    for (const auto &row : table) {
        const double chance = numerelle::AttemptAcceptanceChance(row.operators, row.pairs);
        // The table gives one or two significant digits.
        EXPECT_NEAR(chance / row.chance, 1.0, 0.1) << row.operators << " operators, " << row.pairs << " pairs";
    }
    EXPECT_EQ(numerelle::AttemptAcceptanceChance(3, 0), 1.0);
    EXPECT_EQ(numerelle::AttemptAcceptanceChance(0, 1), 0.0);
    // Very small, but it must not come out as 0, which stands for settings that can never succeed.
    EXPECT_GT(numerelle::AttemptAcceptanceChance(3, 100), 0.0);

    // The builder's own rate of acceptance agrees.
    RandomSource random(99);
    for (const auto &s : {std::pair{3, 2}, std::pair{10, 5}, std::pair{4, 3}}) {
        numerelle::ExpressionBuilder builder(s.first, s.second, 10);
        const int builds = 20000;
        for (int i = 0; i < builds; ++i)
            builder.build(random);
        // attempts() includes the rejected ones. At a chance of about 0.33, the 20000 builds for 3
        // operators and 2 pairs take roughly 60000 attempts.
        const double observed = double(builds) / double(builder.attempts());
        EXPECT_NEAR(observed / numerelle::AttemptAcceptanceChance(s.first, s.second), 1.0, 0.05);
    }
}

// next() is build() without the text; its answer is whether the text can be
// computed at all.
TEST(ExpressionBuilder, TellsWhichTextsAreSyntaxErrorsBeforeWritingThem)
{
    for (const auto &s : {std::pair{3, 1}, std::pair{10, 2}, std::pair{6, 4}, std::pair{4, 0}}) {
        RandomSource random(4321);
        numerelle::ExpressionBuilder whole(s.first, s.second, 50);
        std::vector<QString> texts;
        for (int i = 0; i < 2000; ++i)
            texts.push_back(whole.build(random).toString());

        // The same seed again: next() must use up the same draws as build(), or the texts drift
        // apart from the first difference on.
        random = RandomSource(4321);
        numerelle::ExpressionBuilder split(s.first, s.second, 50);
        int nested = 0;
        for (int i = 0; i < 2000; ++i) {
            // next() chooses the expression and text() writes the one chosen, so this order is
            // required.
            const bool computable = split.next(random);
            const QString text = split.text().toString();
            ASSERT_EQ(text, texts[std::size_t(i)]);
            double value;
            EXPECT_EQ(computable, numerelle::EvaluateExpressionValue(text, value)) << qPrintable(text);
            nested += computable;
        }
        EXPECT_EQ(split.attempts(), whole.attempts());
        // Without parentheses nothing can be misplaced, so all 2000 texts are computable. With
        // pairs, both outcomes have to turn up.
        if (s.second == 0)
            EXPECT_EQ(nested, 2000);
        else
            EXPECT_TRUE(nested > 0 && nested < 2000) << nested;
    }
}

namespace {

// The documented draw order written out plainly, one attempt at a time.
QString NaiveExpression(int operators, int pairs, int largest, RandomSource &random)
{
    const int slots = operators + 1;
    for (;;) {
        std::vector<int> signs, operands, opens(std::size_t(slots), 0), closes(std::size_t(slots), 0);
        for (int i = 0; i < operators; ++i)
            signs.push_back(random.draw(4));
        for (int i = 0; i < slots; ++i) {
            int r;
            // A 0 is thrown away and drawn again at once, before the next operand. With a largest
            // operand of 1 this happens for about half the draws.
            while ((r = random.draw(largest + 1)) == 0) {
            }
            operands.push_back(r);
        }
        for (int p = 0; p < pairs; ++p) {
            // The opening and closing positions alternate pair by pair; drawing all openings first
            // would give other texts from the same seed.
            ++opens[std::size_t(random.draw(slots))];
            ++closes[std::size_t(random.draw(slots))];
        }
        bool both = false;
        for (int i = 0; i < slots; ++i)
            both = both || (opens[std::size_t(i)] > 0 && closes[std::size_t(i)] > 0);
        // Judged only after the last pair, so a rejected attempt still uses up all its draws. The
        // next round starts with new signs and operands too.
        if (both)
            continue;
        QString text;
        for (int i = 0; i < slots; ++i) {
            // Sign i-1 stands in front of operand i, so operand 0 has none.
            if (i > 0)
                text += QChar(u"+-*/"[signs[std::size_t(i - 1)]]);
            text += QString(opens[std::size_t(i)], u'(') + QString::number(operands[std::size_t(i)])
                    + QString(closes[std::size_t(i)], u')');
        }
        return text;
    }
}

} // namespace

TEST(ExpressionBuilder, DrawsAsTheDocumentedOrderOverManyReusedBuilds)
{
    // Both sides of 64 operands, a draw of 0 half the time, and many pairs.
    const struct
    {
        int operators, pairs, largest;
    } settings[] = {{10, 2, 100}, {63, 4, 100}, {64, 4, 100}, {5, 3, 1}, {20, 6, 9}, {0, 0, 5}};
    for (const auto &s : settings) {
        RandomSource naive(99);
        RandomSource random(99);
        // One builder serves all 400 rounds of a setting, so anything left over from an earlier
        // build or a rejected attempt would show up as a difference.
        numerelle::ExpressionBuilder builder(s.operators, s.pairs, s.largest);
        for (int i = 0; i < 400; ++i) {
            const QString expected = NaiveExpression(s.operators, s.pairs, s.largest, naive);
            ASSERT_EQ(builder.build(random).toString(), expected) << s.operators << " " << i;
            // Equal texts alone could hide a draw too many or too few until the next round; equal
            // states show it at once.
            ASSERT_EQ(random.state(), naive.state());
        }
    }
}

namespace {

bool SameDouble(double a, double b)
{
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    return a == b && std::signbit(a) == std::signbit(b);
}

} // namespace

// The question and value written in one pass are the text's, with the
// question signs, and what the evaluator makes of the text, to the bit: -0
// and the non-finite values included, and NaN for the texts that are no
// expression.
TEST(ExpressionBuilder, WritesTheQuestionAndItsValueInOnePass)
{
    const struct
    {
        int operators, pairs, largest;
    } settings[] = {{3, 1, 10}, {10, 2, 100}, {4, 3, 2}, {6, 4, 1}, {64, 4, 100}, {20, 6, 9},
                    {100, 10, 2147483646}, {3, 6, 10}, {5, 0, 2}};
    int negativeZeros = 0;
    int nonFinite = 0;
    int malformed = 0;
    for (const auto &s : settings) {
        RandomSource random(777);
        numerelle::ExpressionBuilder builder(s.operators, s.pairs, s.largest);
        // The buffer is allocated once per setting and overwritten by each question. Only the
        // returned length tells where the current one ends.
        std::vector<char16_t> question(builder.questionCapacity());
        for (int i = 0; i < 1500; ++i) {
            builder.next(random);
            const QString text = builder.text().toString();
            double value = 0;
            const std::size_t length = builder.writeQuestion(question.data(), value);
            QString expected = text;
            // Builds the expected question from the plain text: "7+(3*9)/2" becomes "7+(3×9)÷2=".
            expected.replace(u'*', QChar(0x00D7)).replace(u'/', QChar(0x00F7)).append(u'=');
            ASSERT_EQ(QStringView(question.data(), qsizetype(length)), expected);
            // Starts as NaN because that is the value expected for a malformed text; if the
            // evaluator refuses the text, this NaN is what gets compared.
            double evaluated = std::nan("");
            if (!numerelle::EvaluateExpressionValue(text, evaluated))
                ++malformed;
            ASSERT_TRUE(SameDouble(value, evaluated)) << qPrintable(text) << " " << value << " " << evaluated;
            negativeZeros += value == 0 && std::signbit(value);
            nonFinite += !std::isfinite(value);
        }
    }
    // Confirms that the seeds reached the special values at all, without which the comparisons
    // above would prove little.
    EXPECT_GT(negativeZeros, 0);
    EXPECT_GT(nonFinite, 0);
    EXPECT_GT(malformed, 0);
}
