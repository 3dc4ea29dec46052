/*
 * Checks that answers are worked out correctly and stay with their lines while a QuestionList is
 * reordered, aligned, swapped or refilled. AnswerOf is first held against written-out answers. The
 * key of a simple batch is then compared with integer arithmetic done here, and that of an
 * advanced batch with AnswerOf applied to the finished line. Line and answer are linked by index
 * alone, so get(i) and answer(i) have to be read with the same i and no change to the list in
 * between.
 */
#include "core/advancedbatch.h"
#include "core/answers.h"
#include "core/error.h"
#include "core/exercisetypes.h"
#include "core/questionlist.h"
#include "core/random.h"
#include "core/simplebatch.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <map>

using namespace numerelle;

namespace {

// Stands between quotient and remainder, so 17÷3 is written 5……2. The batch tests also search for
// it to tell answers with a remainder from plain values.
const QString kQuotientMark = QStringLiteral("\u2026\u2026");

// Integer arithmetic of a simple question, left to right ("×" and "÷" only
// ever stand alone): the answer the key should give, worked out without the
// evaluator. Type 16 writes quotient and remainder.
QString ExpectedSimpleAnswer(const QString &line, bool withRemainder)
{
    // A term is a number with the sign before it, and the first number has none. "10-4-6" gives
    // 10, -4 and -6, so value runs 10, 6, 0.
    static const QRegularExpression term(QStringLiteral("([+\\-\u00D7\u00F7]?)(\\d+)"));
    const QString expression = line.trimmed().chopped(1);
    long long value = 0;
    // Zero means that no "÷" was met. The division waits until after the loop because its result
    // may have to be written in two parts: 25÷10 leaves value 25 and divisor 10, which become
    // 2……5.
    long long divisor = 0;
    auto it = term.globalMatch(expression);
    while (it.hasNext()) {
        const auto m = it.next();
        const long long n = m.captured(2).toLongLong();
        const QString op = m.captured(1);
        if (op.isEmpty())
            value = n;
        else if (op == u"+")
            value += n;
        else if (op == u"-")
            value -= n;
        else if (op == u"\u00D7")
            value *= n;
        else
            divisor = n;
    }
    if (divisor == 0)
        return QString::number(value);
    if (withRemainder)
        return QString::number(value / divisor) + kQuotientMark + QString::number(value % divisor);
    // Integer division would silently drop a remainder, so the plain form demands an exact
    // division.
    EXPECT_EQ(value % divisor, 0) << qPrintable(line);
    return QString::number(value / divisor);
}

// Types are numbered from 1 and countTexts from 0, hence type - 1. A type missing from the map
// keeps its default text. The texts go in unread, so a test can also pass one that is no number.
SimpleBatchSettings Counts(const std::map<int, QString> &counts, bool shuffle)
{
    SimpleBatchSettings settings;
    for (const auto &[type, text] : counts)
        settings.countTexts[type - 1] = text;
    settings.shuffle = shuffle;
    return settings;
}

} // namespace

TEST(AnswerOf, WritesTheValueOrTheQuotientAndRemainder)
{
    // The kind changes only the way a single whole-number division is written: 25÷10 appears
    // twice, as 2……5 and as 2.5. Fractions are rounded to 15 digits, as 2÷3 shows.
    const struct
    {
        const char16_t *question;
        AnswerKind kind;
        const char16_t *answer;
    } cases[] = {
        {u"12+7=", AnswerKind::Value, u"19"},
        {u"   9+1=", AnswerKind::Value, u"10"},            // aligned line
        {u"10-4-6=", AnswerKind::Value, u"0"},
        {u"7-5+3=", AnswerKind::Value, u"5"},
        {u"3\u00D77=", AnswerKind::Value, u"21"},
        {u"891\u00F79=", AnswerKind::Value, u"99"},
        {u"25\u00F710=", AnswerKind::QuotientAndRemainder, u"2\u2026\u20265"},
        {u" 17\u00F73=", AnswerKind::QuotientAndRemainder, u"5\u2026\u20262"},
        {u"25\u00F710=", AnswerKind::Value, u"2.5"},
        {u"(1+40)\u00F72=", AnswerKind::Value, u"20.5"},
        {u"2\u00F73=", AnswerKind::Value, u"0.666666666666667"},
        {u"1-2\u00D73=", AnswerKind::Value, u"-5"},
        {u"(2+3)\u00D7(4-1)\u00F73=", AnswerKind::Value, u"5"},
        // Not one whole-number division: the value stands in.
        {u"6\u00F73+1=", AnswerKind::QuotientAndRemainder, u"3"},
        {u"7\u00F70=", AnswerKind::QuotientAndRemainder, u"INF"},
        // No question, no answer.
        {u"", AnswerKind::Value, u""},
        {u"      ", AnswerKind::QuotientAndRemainder, u""},
        {u"=", AnswerKind::Value, u""},
        {u"old 1", AnswerKind::Value, u""},
    };
    for (const auto &c : cases) {
        const QString question = QString::fromUtf16(c.question);
        EXPECT_EQ(AnswerOf(question, c.kind, u"."), QString::fromUtf16(c.answer)) << qPrintable(question);
    }
    EXPECT_EQ(AnswerOf(u"1\u00F74=", AnswerKind::Value, u","), QStringLiteral("0,25"));
}

TEST(AnswerOf, OnlyTypeSixteenWritesARemainder)
{
    for (int type = 1; type <= kExerciseTypeCount; ++type) {
        EXPECT_EQ(AnswerKindOf(type),
                  type == 16 ? AnswerKind::QuotientAndRemainder : AnswerKind::Value)
            << type;
    }
}

TEST(QuestionListAnswers, StayWithTheirLines)
{
    QuestionList list;
    list.append(QStringLiteral("1+1="), QStringLiteral("2"));
    list.append(QStringLiteral("2+2="), QStringLiteral("4"));
    list.append(QStringLiteral("9+9="), QStringLiteral("18"));
    list.append(QStringLiteral("3+3="));
    // A line appended without an answer has an empty one; asking for it is no error.
    EXPECT_EQ(list.answer(3), QString());
    EXPECT_EQ(list.lines().size(), 4);

    list.exchange(0, 2);
    list.exchange(1, 1);
    // Replacing the text keeps the answer "4". The added blank makes this the widest line, so
    // aligning must put one blank before each of the others.
    list.replace(1, QStringLiteral("2+2 ="));
    RightAlignQuestionList(list);
    EXPECT_EQ(list.lines(), (QStringList{" 9+9=", "2+2 =", " 1+1=", " 3+3="}));
    EXPECT_EQ(list.answer(0), QStringLiteral("18"));
    EXPECT_EQ(list.answer(1), QStringLiteral("4"));
    EXPECT_EQ(list.answer(2), QStringLiteral("2"));
    EXPECT_EQ(list.answer(3), QString());
    EXPECT_EQ(list.text(), QStringLiteral(" 9+9=\r\n2+2 =\r\n 1+1=\r\n 3+3=\r\n")); // no answers in the text

    // Keyed by the padded text, which shuffling leaves as it is. at() throws on a line that was
    // not there before, so a damaged text shows as well as a wrong answer.
    const std::map<QString, QString> before = {
        {" 9+9=", "18"}, {"2+2 =", "4"}, {" 1+1=", "2"}, {" 3+3=", ""}};
    RandomSource random(5);
    ShuffleQuestionList(list, random);
    EXPECT_NE(list.get(3), QStringLiteral(" 3+3=")); // the last line never stays last
    for (int i = 0; i < list.count(); ++i)
        EXPECT_EQ(list.answer(i), before.at(list.get(i))) << qPrintable(list.get(i));

    QuestionList other;
    other.setText(QStringLiteral("5+5=\r\n6+6="));
    EXPECT_EQ(other.answer(0), QString());
    EXPECT_EQ(other.answer(1), QString());
    // setText leaves the answers empty, so one is set by hand to show that swap carries answers
    // along with the lines.
    other.setAnswer(1, QStringLiteral("12"));
    other.swap(list);
    EXPECT_EQ(list.answer(1), QStringLiteral("12"));
    EXPECT_EQ(other.count(), 4);

    // After the swap this list has two lines, so 2 is the first index past the end.
    EXPECT_THROW(list.answer(2), UserError);
    EXPECT_THROW(list.setAnswer(-1, QString()), UserError);
    list.clear();
    EXPECT_THROW(list.answer(0), UserError);
}

// Every type's block, with a negative count making a blank line between two
// blocks; shuffled and not. Each line's answer must be the one of that very
// line, so a key that lost step with its lines shows.
TEST(SimpleBatchAnswers, EveryLineGetsItsOwnAnswer)
{
    std::map<int, QString> counts;
    for (int type = 1; type <= kExerciseTypeCount; ++type)
        counts[type] = QStringLiteral("30");
    counts[15] = QStringLiteral("-3"); // blank line between types 14 and 16

    for (const bool shuffle : {false, true}) {
        SCOPED_TRACE(shuffle ? "shuffled" : "in order");
        RandomSource random(8);
        QuestionList list;
        RunSimpleBatch(list, Counts(counts, shuffle), random);
        // Fifteen types give 30 lines each and type 15 gives a single blank line, 451 in all.
        ASSERT_EQ(list.count(), 15 * 30 + 1);
        int blanks = 0;
        int remainders = 0;
        for (int i = 0; i < list.count(); ++i) {
            const QString &line = list.get(i);
            if (line.trimmed().isEmpty()) {
                // A blank line takes up an index in the key too, with an empty answer; skipping it
                // would shift the answers that follow.
                ++blanks;
                EXPECT_EQ(list.answer(i), QString());
                continue;
            }
            // Type 15 contributes no questions here, so a "÷" can come only from type 16 and is
            // enough to decide that a remainder is expected.
            const bool division = line.contains(QChar(0x00F7));
            EXPECT_EQ(list.answer(i), ExpectedSimpleAnswer(line, division)) << qPrintable(line);
            remainders += list.answer(i).contains(kQuotientMark);
        }
        EXPECT_EQ(blanks, 1);
        EXPECT_EQ(remainders, 30); // type 16 only
        if (!shuffle) {
            // Types 1 to 14 fill indexes 0 to 419, so the blank line is at 420. Type 16 starts at
            // 421, and 419 is still type 14.
            EXPECT_EQ(list.get(14 * 30).trimmed(), QString()); // the blank line after type 14
            EXPECT_TRUE(list.answer(14 * 30 + 1).contains(kQuotientMark));
            EXPECT_FALSE(list.answer(14 * 30 - 1).contains(kQuotientMark));
        }
    }
}

TEST(SimpleBatchAnswers, ExactDivisionsAndDivisionsWithARemainderKeepTheirKinds)
{
    // Types 15 and 16 side by side and shuffled together: only type 16's
    // questions (never an exact division) show a remainder.
    RandomSource random(16);
    QuestionList list;
    RunSimpleBatch(list, Counts({{15, "40"}, {16, "40"}}, true), random);
    ASSERT_EQ(list.count(), 80);
    for (int i = 0; i < list.count(); ++i) {
        const QString &line = list.get(i);
        const QStringList operands = line.trimmed().chopped(1).split(QChar(0x00F7));
        // Both operands are read by index below, so the test has to stop if the line does not
        // split in two.
        ASSERT_EQ(operands.size(), 2) << qPrintable(line);
        const int x = operands[0].toInt();
        const int y = operands[1].toInt();
        // The sign no longer tells the types apart, but divisibility does: 24÷6 must give 4 and
        // 25÷6 must give 4……1.
        const QString expected = x % y == 0
            ? QString::number(x / y)
            : QString::number(x / y) + kQuotientMark + QString::number(x % y);
        EXPECT_EQ(list.answer(i), expected) << qPrintable(line);
    }
}

TEST(SimpleBatchAnswers, ARefusedOrCancelledBatchLeavesTheOldAnswers)
{
    RandomSource random;
    QuestionList list;
    list.append(QStringLiteral("1+1="), QStringLiteral("2"));
    EXPECT_THROW(RunSimpleBatch(list, Counts({{1, "x"}}, false), random), UserError);
    EXPECT_EQ(list.answer(0), QStringLiteral("2"));
    // Progress refuses at its first call. The old line and its answer must both survive, just as
    // after the refused count above.
    RunSimpleBatch(list, Counts({{1, "5"}}, false), random, [](long long, long long) { return false; });
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.answer(0), QStringLiteral("2"));
}

TEST(AdvancedBatchAnswers, EachLineCarriesTheValueOfItsExpression)
{
    for (const char16_t *separator : {u".", u","}) {
        AdvancedBatchSettings settings;
        settings.countText = QStringLiteral("300");
        settings.operators = 3;
        settings.pairs = 1;
        settings.largestText = QStringLiteral("9");
        settings.decimalSeparator = QString::fromUtf16(separator);
        RandomSource random(21);
        QuestionList list;
        const BatchOutcome outcome = RunAdvancedBatch(list, settings, random);
        ASSERT_EQ(outcome.produced, 300);
        int fractions = 0;
        for (int i = 0; i < list.count(); ++i) {
            const QString &answer = list.answer(i);
            // AnswerOf works from the aligned line with its display signs, so the stored key is
            // held against what is printed.
            EXPECT_EQ(answer, AnswerOf(list.get(i), AnswerKind::Value, settings.decimalSeparator))
                << qPrintable(list.get(i));
            EXPECT_FALSE(answer.isEmpty());
            // A whole answer contains no separator, so this counts the fractions.
            fractions += answer.contains(settings.decimalSeparator);
        }
        EXPECT_GT(fractions, 0); // the key writes fractions with the batch's separator
    }
}
