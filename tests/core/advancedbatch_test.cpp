/*
 * Runs RunAdvancedBatch on settings whose count and largest number are given as text, then checks
 * the list, the returned outcome and the state left in the random source. Expected results come
 * from outside the batch: AllQuestions enumerates small question spaces, and AnswerOf turns a
 * finished line back into an expression and evaluates it again. Lists, settings and random sources
 * are local to a test, so the tests can run in any order. Within one test a source carries on from
 * batch to batch until it is assigned anew, so the order of the calls decides which questions are
 * drawn.
 */
#include "core/advancedbatch.h"
#include "core/error.h"
#include "core/evaluator.h"
#include "core/expressionbuilder.h"
#include "core/integertext.h"
#include "core/numberformat.h"
#include "core/questionlist.h"
#include "core/random.h"

#include "../common/question_lists.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <cmath>
#include <vector>

using namespace numerelle;
using testcommon::ListOf;

namespace {

// Sets the count and leaves the other fields at their defaults. Some tests rely on those defaults:
// MeetsTheCountWithFinishedDifferentQuestions expects one pair, four operators, no negative
// answers and no repeats without asking for them.
AdvancedBatchSettings Settings(const char *count)
{
    AdvancedBatchSettings settings;
    settings.countText = QString::fromLatin1(count);
    return settings;
}

// The expression behind a finished line: blanks, "=" and the display signs undone.
QString ExpressionOf(QString line)
{
    // Trimming has to come before chop(1), which takes off the last character whatever it is. For
    // example "  3×4÷2=" becomes "3*4/2", which the evaluator can read.
    line = line.trimmed();
    line.chop(1);
    return line.replace(QChar(0x00D7), u'*').replace(QChar(0x00F7), u'/');
}

// A failed evaluation is recorded with EXPECT_TRUE because the ASSERT macros work only in
// functions that return void. The caller therefore goes on with whatever value holds, which is why
// it starts at 0.
double AnswerOf(const QString &line)
{
    double value = 0;
    EXPECT_TRUE(EvaluateExpressionValue(ExpressionOf(line), value)) << qPrintable(line);
    return value;
}

// The set forgets padding, order and repeats. Its size against list.count() shows whether
// questions repeat, and two sets are equal when two lists hold the same questions in different
// orders.
QSet<QString> TrimmedLines(const QuestionList &list)
{
    QSet<QString> lines;
    for (const QString &line : list.lines())
        lines.insert(line.trimmed());
    return lines;
}

// Right alignment puts its blanks in front, so lines must be equally long and none may end in a
// blank. An empty list passes, since first() is called only inside the loop.
void ExpectOneWidth(const QuestionList &list)
{
    for (const QString &line : list.lines()) {
        EXPECT_EQ(line.size(), list.lines().first().size()) << qPrintable(line);
        EXPECT_FALSE(line.endsWith(u' '));
    }
}

// Every text the builder can give with three operators, at most one pair and
// tiny operands, as the question it would become: a ground truth for the
// answer tests, built without the batch.
QStringList AllQuestions(int pairs, int largest)
{
    // The position in this array is the two-bit operator code taken from ops below.
    const QString display[] = {QStringLiteral("+"), QStringLiteral("-"), QString(QChar(0x00D7)),
                               QString(QChar(0x00F7))};
    QStringList questions;
    // The pair {-1, -1} matches no slot, so with no pairs the inner loop still runs once and
    // writes no parentheses. A pair count other than 0 or 1 leaves this empty and gives no
    // questions.
    std::vector<std::pair<int, int>> placements; // "(" slot, ")" slot
    if (pairs == 0)
        placements.push_back({-1, -1});
    // Both slots run over the four operands and must differ, which gives 4 * 3 = 12 placements.
    // Half of them close before they open, as in "1)+(1+1+1=". They are kept here, and the caller
    // drops questions whose answer comes back empty.
    for (int k = 0; pairs == 1 && k < 4; ++k)
        for (int j = 0; j < 4; ++j)
            if (j != k)
                placements.push_back({k, j});
    // Three operators of two bits make 64 combinations, the lowest bits being the first operator.
    // For example 27 is binary 01 10 11, which reads as ÷, then ×, then -.
    for (int ops = 0; ops < 64; ++ops) {
        // The four operands are the digits of this number in base largest, the first operand being
        // the lowest digit. With largest 2, the number 5 gives 2, 1, 2, 1. The product must fit an
        // int, so largest may not exceed 215.
        for (int operands = 0; operands < largest * largest * largest * largest; ++operands) {
            for (const auto &[open, close] : placements) {
                QString question;
                int rest = operands;
                for (int slot = 0; slot < 4; ++slot) {
                    // The order inside a slot matters: the operator in front, then "(", the
                    // operand and ")". No operator comes before slot 0.
                    if (slot > 0)
                        question += display[(ops >> (2 * (slot - 1))) & 3];
                    if (slot == open)
                        question += u'(';
                    question += QString::number(1 + rest % largest);
                    rest /= largest;
                    if (slot == close)
                        question += u')';
                }
                questions << question + u'=';
            }
        }
    }
    return questions;
}

} // namespace

TEST(AdvancedBatch, CountZeroEmptiesTheListWhateverTheOtherSettings)
{
    // Zero, a negative number and a zero with leading zeros must all count as nothing to generate,
    // and the old line must go.
    for (const char *count : {"0", "-3", "000"}) {
        QuestionList list = ListOf({"old="});
        AdvancedBatchSettings settings = Settings(count);
        // With a positive count this text and this pair count would both be refused, so the test
        // passes only if the count is dealt with before the other settings are checked.
        settings.largestText = QStringLiteral("abc");
        settings.pairs = 100;
        settings.operators = 3;
        RandomSource random(5);
        const BatchOutcome outcome = RunAdvancedBatch(list, settings, random);
        EXPECT_TRUE(list.isEmpty()) << count;
        EXPECT_FALSE(outcome.cancelled());
        EXPECT_FALSE(outcome.shortfall());
        EXPECT_EQ(random.state(), 5u) << "no candidate may be drawn";
    }
}

TEST(AdvancedBatch, BadTextsAndSettingsLeaveTheListAndRandomSourceAlone)
{
    // Operators 2 and 101 and pairs -1 and 101 lie just outside their ranges, and 2147483647 is
    // one above the largest number accepted in the next test but one. In the last two rows both
    // values are in range and fail together, because 3 operators allow 10 pairs and 100 operators
    // allow 33.
    const struct
    {
        const char *count;
        const char *largest;
        int operators, pairs;
        const char *message; // a part of it
    } cases[] = {
        {"", "10", 4, 1, "'''' is not a valid integer value"},
        {"5 ", "10", 4, 1, "''5 '' is not a valid integer value"},
        {"abc", "10", 4, 1, "''abc'' is not a valid integer value"},
        {"99999999999", "10", 4, 1, "''99999999999'' is not a valid integer value"},
        {"1000001", "10", 4, 1, "题量超过上限"},
        {"5", "", 4, 1, "'''' is not a valid integer value"},
        {"5", "1x", 4, 1, "''1x'' is not a valid integer value"},
        {"5", "0", 4, 1, "请调大最大数限制"},
        {"5", "-7", 4, 1, "请调大最大数限制"},
        {"5", "2147483647", 4, 1, "请调小最大数限制"},
        {"5", "10", 2, 1, "运算符数量必须在 3 到 100 之间"},
        {"5", "10", 101, 1, "运算符数量必须在 3 到 100 之间"},
        {"5", "10", 4, -1, "括号数量必须在 0 到 100 之间"},
        {"5", "10", 4, 101, "括号数量必须在 0 到 100 之间"},
        {"5", "10", 3, 100, "请减少括号数量"},
        {"5", "10", 100, 100, "请减少括号数量"},
    };
    for (const auto &c : cases) {
        QuestionList list = ListOf({" 1+2=", "10-3="});
        AdvancedBatchSettings settings = Settings(c.count);
        settings.largestText = QString::fromUtf8(c.largest);
        settings.operators = c.operators;
        settings.pairs = c.pairs;
        RandomSource random(77);
        // The failure is added only if the call returns. An exception of another type is not
        // caught here and fails the test too.
        try {
            RunAdvancedBatch(list, settings, random);
            ADD_FAILURE() << "no error for count " << c.count << ", largest " << c.largest;
        } catch (const UserError &e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message)))
                << e.what() << " for count " << c.count << ", largest " << c.largest;
        }
        EXPECT_EQ(list.lines(), QStringList({" 1+2=", "10-3="}));
        // The state still equals the seed, so the refusal came before a number was drawn.
        EXPECT_EQ(random.state(), 77u);
    }
}

TEST(AdvancedBatch, RefusesOnlyHopelessPairCounts)
{
    RandomSource random;
    // The limit does not simply grow with the number of operators: it is 10 for 3 operators but 33
    // for 100.
    EXPECT_EQ(MaxPairsFor(3), 10);
    EXPECT_GE(MaxPairsFor(10), 10);
    EXPECT_EQ(MaxPairsFor(100), 33);
    try {
        AdvancedBatchSettings settings = Settings("1");
        settings.operators = 3;
        // One more than MaxPairsFor(3) allows, so this is the smallest pair count refused for
        // three operators.
        settings.pairs = 11;
        QuestionList list;
        RunAdvancedBatch(list, settings, random);
        ADD_FAILURE() << "3 operators with 11 pairs were not refused";
    } catch (const UserError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("括号数量太多，几乎无法生成算式：3 个运算符时括号最多 10 对，请减少括号数量"));
    }
    // A fixed seed makes the two batches below repeatable; the second goes on from the state the
    // first leaves.
    random = RandomSource(3);
    // Ten pairs on three operators is exactly the limit, so an accepted setting at the edge must
    // still deliver its two questions.
    for (const auto &[operators, pairs] : {std::pair{10, 10}, std::pair{3, 10}}) {
        AdvancedBatchSettings settings = Settings("2");
        settings.operators = operators;
        settings.pairs = pairs;
        QuestionList list;
        const BatchOutcome outcome = RunAdvancedBatch(list, settings, random);
        EXPECT_EQ(list.count(), 2);
        EXPECT_FALSE(outcome.shortfall());
        for (const QString &line : list.lines())
            EXPECT_EQ(line.count(u'('), pairs);
    }
}

TEST(AdvancedBatch, MeetsTheCountWithFinishedDifferentQuestions)
{
    RandomSource random(2024);
    QuestionList list = ListOf({"old="});
    AdvancedBatchSettings settings = Settings("300");
    const BatchOutcome outcome = RunAdvancedBatch(list, settings, random);
    EXPECT_EQ(outcome.wanted, 300);
    EXPECT_EQ(outcome.produced, 300);
    EXPECT_FALSE(outcome.shortfall());
    ASSERT_EQ(list.count(), 300);
    // As many different texts as lines means that no question repeats, whatever the padding.
    EXPECT_EQ(TrimmedLines(list).size(), 300);
    ExpectOneWidth(list);
    bool sawPadding = false;
    for (const QString &line : list.lines()) {
        sawPadding = sawPadding || line.startsWith(u' ');
        EXPECT_TRUE(line.endsWith(u'=')) << qPrintable(line);
        // Finished lines show × and ÷; a * or / left over would mean that the display signs were
        // not put in.
        EXPECT_FALSE(line.contains(u'*') || line.contains(u'/')) << qPrintable(line);
        EXPECT_EQ(line.count(u'('), 1);
        // The minus stands first in the class and so is a plain character. Exactly four signs also
        // means that no operand carries a sign of its own.
        EXPECT_EQ(line.count(QRegularExpression(QStringLiteral("[-+\u00D7\u00F7]"))), 4);
        EXPECT_GE(AnswerOf(line), 0) << qPrintable(line);
    }
    // Without this, ExpectOneWidth could pass merely because the 300 questions happened to be
    // equally long.
    EXPECT_TRUE(sawPadding);

    // The largest number the builder can take.
    settings = Settings("20");
    // One more would be refused with the request for a smaller maximum.
    settings.largestText = QStringLiteral("2147483646");
    // The list still holds 300 lines here, so a count of 20 afterwards shows that the batch
    // replaces the old lines and does not append to them.
    RunAdvancedBatch(list, settings, random);
    EXPECT_EQ(list.count(), 20);
}

TEST(AdvancedBatch, AnswerTestsDropNonFiniteAndFailingAnswersAndReportAShortfall)
{
    // Asking for more than exist: the batch collects exactly the questions
    // that pass, then stops and says so.
    const struct
    {
        int pairs, largest;
        bool atLeastZero, atLeastOne, integerOnly;
    } cases[] = {
        {1, 1, false, false, false}, // 1/(1-1) and the like give INF, -INF and NAN
        {1, 1, true, false, false},
        {0, 2, false, false, true},
        {0, 2, true, true, false},
        {1, 2, true, false, true},
    };
    for (const auto &c : cases) {
        const QStringList all = AllQuestions(c.pairs, c.largest);
        QSet<QString> expected;
        int nonFinite = 0;
        for (const QString &question : all) {
            // An empty answer means the text could not be evaluated, as with a misplaced pair;
            // such a question is not expected from the batch.
            const QString answer = EvaluateExpression(ExpressionOf(question), u".");
            if (answer.isEmpty())
                continue;
            // These answers are dropped even when no answer test is set. They must be sorted out
            // before ReadGeneralNumber, whose result is used below without a check.
            if (answer == QLatin1String("INF") || answer == QLatin1String("-INF") || answer == QLatin1String("NAN")) {
                ++nonFinite;
                continue;
            }
            const double v = *ReadGeneralNumber(answer, u".");
            // The whole-number test looks at the answer's text and the bounds at the number read
            // from it. Bounds are inclusive: v is dropped below 0 or below 1, not at them.
            if ((c.atLeastZero && v < 0) || (c.atLeastOne && v < 1) || (c.integerOnly && !IsIntegerText(answer)))
                continue;
            expected.insert(question);
        }
        // Without parentheses a divisor is a single operand, 1 or 2 here, so a division by zero
        // can arise only with a pair, as in 1÷(1-1).
        if (c.pairs == 1) {
            ASSERT_GT(nonFinite, 0);
        }

        // The count has to exceed the passing questions of each case, or the batch would finish
        // without a shortfall. One pair with operand 1 has 64 * 12 = 768 texts, and no pair with
        // operands up to 2 has 64 * 16 = 1024.
        AdvancedBatchSettings settings = Settings("5000");
        settings.operators = 3;
        settings.pairs = c.pairs;
        settings.largestText = QString::number(c.largest);
        settings.atLeastZero = c.atLeastZero;
        settings.atLeastOne = c.atLeastOne;
        settings.integerOnly = c.integerOnly;
        // The same separator as in the ground truth above, so that both sides judge the same
        // answer texts.
        settings.decimalSeparator = QStringLiteral(".");
        RandomSource random(11);
        QuestionList list;
        const BatchOutcome outcome = RunAdvancedBatch(list, settings, random);
        EXPECT_TRUE(outcome.shortfall());
        EXPECT_EQ(outcome.wanted, 5000);
        EXPECT_EQ(outcome.produced, expected.size());
        EXPECT_EQ(list.count(), expected.size());
        // Equal sets mean that the batch missed no passing question and let through none that
        // fails.
        EXPECT_EQ(TrimmedLines(list), expected)
            << "pairs " << c.pairs << ", largest " << c.largest << ", tests " << c.atLeastZero
            << c.atLeastOne << c.integerOnly;
        ExpectOneWidth(list);
        // The bounds themselves pass: 0 for "at least 0", 1 for "at least 1".
        bool sawBound = false;
        for (const QString &line : list.lines())
            sawBound = sawBound || AnswerOf(line) == (c.atLeastOne ? 1.0 : 0.0);
        // This is an implication: a line on the bound is demanded only if a bound is set. With
        // both flags false the test passes without one.
        EXPECT_TRUE(sawBound || !(c.atLeastZero || c.atLeastOne));
    }
}

TEST(AdvancedBatch, RepeatsPassOnlyWhenDuplicatesAreAllowed)
{
    AdvancedBatchSettings settings = Settings("500");
    settings.operators = 3;
    settings.pairs = 0;
    settings.largestText = QStringLiteral("1");
    // Some of the 64 questions are negative, such as 1-1-1-1 = -2, and the default bound would
    // drop them.
    settings.atLeastZero = false;
    QuestionList list;
    RandomSource random(8);
    BatchOutcome outcome = RunAdvancedBatch(list, settings, random);
    EXPECT_TRUE(outcome.shortfall());
    EXPECT_EQ(list.count(), 64); // four signs in three places, all operands 1

    // The list and the random source carry on from the first run; only this setting changes, so
    // repeats alone must make up the missing questions.
    settings.avoidDuplicates = false;
    outcome = RunAdvancedBatch(list, settings, random);
    EXPECT_FALSE(outcome.shortfall());
    EXPECT_EQ(list.count(), 500);
    // 500 draws from 64 questions must repeat, and the set shows that each of the 64 still turned
    // up.
    EXPECT_EQ(TrimmedLines(list).size(), 64);
}

TEST(AdvancedBatch, ShuffleOnlyReordersTheSameQuestions)
{
    AdvancedBatchSettings settings = Settings("200");
    settings.shuffle = false;
    QuestionList plain;
    RandomSource random(42);
    RunAdvancedBatch(plain, settings, random);

    settings.shuffle = true;
    QuestionList shuffled;
    // Starting again from 42 makes the second batch draw the same candidates. The sets below can
    // match only if the shuffle's own draws do not disturb those of the questions.
    random = RandomSource(42);
    RunAdvancedBatch(shuffled, settings, random);

    EXPECT_EQ(TrimmedLines(plain), TrimmedLines(shuffled));
    EXPECT_NE(plain.lines(), shuffled.lines());
    // Shuffling moves the line that was last.
    EXPECT_NE(shuffled.lines().last(), plain.lines().last());
}

TEST(AdvancedBatch, ReadsAnswersBackWithTheLocaleSeparator)
{
    // With a comma, fractional answers must still read as numbers and pass.
    AdvancedBatchSettings settings = Settings("200");
    // The bound forces the batch to read each answer text back as a number, which is where a
    // separator that is not understood would show.
    settings.atLeastOne = true;
    settings.decimalSeparator = QStringLiteral(",");
    QuestionList list;
    RandomSource random(6);
    RunAdvancedBatch(list, settings, random);
    ASSERT_EQ(list.count(), 200);
    int fractional = 0;
    for (const QString &line : list.lines()) {
        const double v = AnswerOf(line);
        // The answer is judged as its text reads. A value such as 0.9999999999999999 is written as
        // "1" with 15 digits and passes, so comparing v itself with 1 would be too strict.
        EXPECT_GE(FormatGeneralNumber(v, u".").toDouble(), 1.0) << qPrintable(line);
        fractional += v != std::floor(v);
    }
    // If fractions with a comma were not read, they would be dropped and the batch would fill up
    // with whole answers, so this count would stay at 0.
    EXPECT_GT(fractional, 20);
}

TEST(AdvancedBatch, StopsWhenAskedAndLeavesTheListAsItWas)
{
    RandomSource random;
    for (const int stopAt : {1, 3}) {
        QuestionList list = ListOf({"old="});
        std::vector<std::pair<long long, long long>> calls;
        // Returning true lets the batch go on. With stopAt 1 the first call already refuses; with
        // 3 the first two agree and the third refuses.
        const BatchProgress progress = [&](long long done, long long total) {
            calls.push_back({done, total});
            return int(calls.size()) < stopAt;
        };
        const BatchOutcome outcome = RunAdvancedBatch(list, Settings("100000"), random, progress);
        EXPECT_TRUE(outcome.cancelled());
        EXPECT_EQ(list.lines(), QStringList({"old="}));
        // The batch may not call again after a refusal. Stopping here on a mismatch also keeps
        // front() from being called on an empty vector.
        ASSERT_EQ(int(calls.size()), stopAt);
        // The first report comes before a question is done, so a batch can be stopped before it
        // has produced anything.
        EXPECT_EQ(calls.front(), std::make_pair(0LL, 100000LL));
        for (std::size_t i = 1; i < calls.size(); ++i) {
            EXPECT_GE(calls[i].first, calls[i - 1].first);
            EXPECT_EQ(calls[i].second, 100000);
        }
    }
    // A progress that never stops sees the batch through.
    QuestionList list;
    int calls = 0;
    const BatchOutcome outcome = RunAdvancedBatch(list, Settings("5000"), random, [&](long long, long long) {
        ++calls;
        return true;
    });
    EXPECT_FALSE(outcome.cancelled());
    EXPECT_EQ(list.count(), 5000);
    // More than the opening report must come, or a long batch could not be stopped midway.
    EXPECT_GT(calls, 1);
}
