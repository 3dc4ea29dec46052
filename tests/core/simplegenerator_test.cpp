/*
 * Checks the question generator against rules written out a second time here. Question decides
 * whether given operands are admitted, AllQuestions tries all operands of a type to get its full
 * set, and the exercise type table and the generated lines are compared with that set. The later
 * tests replay the random draws one by one, so they fix the number and order of draws as well as
 * the text. A change to a rule, an operand range or the draw order therefore has to be made here
 * too.
 */
#include "core/exercisetypes.h"
#include "core/random.h"
#include "core/simplegenerator.h"

#include <gtest/gtest.h>

#include <QSet>

#include <cstdint>
#include <map>

using namespace numerelle;

namespace {

// Each type's rule written out for the tests: the question text for operands
// x, y, z (all non-zero) and parity p, or the empty text when rejected.
QString Question(int type, int x, int y, int z, int p)
{
    // The sign is read as UTF-8 because × and ÷ are not ASCII; the three-operand form uses only +
    // and -, for which Latin-1 is enough.
    const auto two = [&](const char *sign) { return QStringLiteral("%1%2%3=").arg(x).arg(QString::fromUtf8(sign)).arg(y); };
    const auto three = [&](const char *a, const char *b) {
        return QStringLiteral("%1%2%3%4%5=").arg(x).arg(QLatin1String(a)).arg(y).arg(QLatin1String(b)).arg(z);
    };
    // Only types 5 and 10 look at the parity: odd subtracts first, even adds first.
    const bool odd = p % 2 == 1;
    const auto digits = [](int v) { return QString::number(v).size(); };
    switch (type) {
    case 1: return x + y <= 10 ? two("+") : QString();
    case 2: return x - y >= 1 && x - y <= 10 ? two("-") : QString();
    case 3: return x + y + z <= 10 ? three("+", "+") : QString();
    // The first difference must stay positive, but the final result may be 0, as in 10-4-6.
    case 4: return x - y >= 1 && x - y - z >= 0 ? three("-", "-") : QString();
    case 5:
        if (odd)
            return x - y >= 1 && x - y + z >= 0 && x - y + z <= 10 ? three("-", "+") : QString();
        return x + y <= 10 && x + y - z >= 0 && x + y - z <= 10 ? three("+", "-") : QString();
    // One-digit operands whose sum passes 10: 9+2 is admitted, 5+4 is too small and 10+5 has a
    // two-digit operand.
    case 6: return x <= 9 && y <= 9 && x + y >= 11 && x + y <= 20 ? two("+") : QString();
    // The last condition forces a borrow: 13-5 passes since 5 > 3, 15-3 fails since 3 < 5. With x
    // = 20, y would have to exceed 10, so 20 is not admitted.
    case 7: return x >= 11 && y <= 9 && y > x - 10 ? two("-") : QString();
    case 8: return x <= 9 && y <= 9 && z <= 9 && x + y + z >= 11 && x + y + z <= 20 ? three("+", "+") : QString();
    case 9: return x >= 11 && y <= 9 && z <= 9 && x - y - z >= 0 ? three("-", "-") : QString();
    case 10:
        if (odd)
            return x - y >= 1 && x - y + z >= 0 && x - y + z <= 20 ? three("-", "+") : QString();
        // The sum before the subtraction is bounded as well as the result: 10+10-1 passes with 20
        // and 19.
        return x + y <= 20 && x + y - z >= 0 && x + y - z <= 20 ? three("+", "-") : QString();
    case 11: return x % 10 && y % 10 && x + y <= 100 && x >= 11 && y >= 11 ? two("+") : QString();
    // The difference must be at least 21, so 32-11 just passes and 41-21 fails with 20.
    case 12: return x % 10 && y % 10 && x >= 11 && y >= 11 && x - y >= 21 ? two("-") : QString();
    // Requiring x <= y keeps one order of each product: 3×7 but not 7×3.
    case 13: return x <= y && y <= 9 ? two("×") : QString();
    // Three digits in total means one one-digit and one two-digit factor, in either order.
    case 14: return digits(x) + digits(y) == 3 && x % 10 && y % 10 ? two("×") : QString();
    case 15:
        // x < 100 * y keeps the quotient below 100: 891÷9 gives 99 and passes, 200÷2 gives 100 and
        // fails.
        return y < x && x <= 891 && y != 1 && y <= 99 && y % 10 && x % y == 0 && x < 100 * y ? two("÷")
                                                                                            : QString();
    // Needs a remainder, which also rules out y = 1. Unlike type 15, divisors that are multiples
    // of 10 are admitted, as in 25÷10.
    case 16: return y < x && x <= 891 && y <= 99 && x % y && x < 100 * y ? two("÷") : QString();
    }
    return QString();
}

// Every question the type admits, found by trying all operand values.
const QSet<QString> &AllQuestions(int type)
{
    // Trying all operands of types 15 and 16 takes over a million calls, so each set is built
    // once. Adding entries to a std::map does not move the others, so returned references stay
    // valid.
    static std::map<int, QSet<QString>> cache;
    QSet<QString> &all = cache[type];
    if (all.isEmpty()) {
        // Dereferenced without a null check: the type must be in the table.
        const ExerciseType &info = *FindExerciseType(type);
        // The range is exclusive and zero operands are not admitted, so operands run from 1 to
        // range - 1. Two-operand types need just one z, and texts that differ in z or parity alone
        // fall together in the set.
        const int top = info.operandRange - 1;
        for (int x = 1; x <= top; ++x)
            for (int y = 1; y <= top; ++y)
                for (int z = 1; z <= (UsesThirdOperand(info.shape) ? top : 1); ++z)
                    for (int p = 0; p < 2; ++p)
                        if (const QString q = Question(type, x, y, z, p); !q.isEmpty())
                            all.insert(q);
    }
    return all;
}

QStringList Generate(int count, int type, bool avoidDuplicates, std::uint32_t seed = 2024)
{
    RandomSource random(seed);
    const QString text = GenerateSimpleQuestions(count, type, avoidDuplicates, random);
    // Splitting an empty text would give a list with one empty string, which would count as a
    // question.
    return text.isEmpty() ? QStringList() : text.split(QStringLiteral("\r\n"));
}

bool AllDifferent(const QStringList &lines)
{
    return QSet<QString>(lines.begin(), lines.end()).size() == lines.size();
}

} // namespace

TEST(SimpleGenerator, ThresholdIsTheSmallerOfBankAndDistinctQuestions)
{
    for (int type = 1; type <= kExerciseTypeCount; ++type) {
        const ExerciseType *info = FindExerciseType(type);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->number, type);
        // Ties the table to the rules above: the distinct count stored for a type must equal the
        // number of texts found by trying all operands.
        EXPECT_EQ(AllQuestions(type).size(), info->distinctCount) << "type " << type;
        EXPECT_EQ(info->duplicateThreshold, std::min(info->bankSize, info->distinctCount)) << "type " << type;
    }
    EXPECT_EQ(FindExerciseType(0), nullptr);
    EXPECT_EQ(FindExerciseType(kExerciseTypeCount + 1), nullptr);
}

TEST(SimpleGenerator, AtTheThresholdEveryQuestionIsDifferentAndAdmitted)
{
    for (int type = 1; type <= kExerciseTypeCount; ++type) {
        const int threshold = FindExerciseType(type)->duplicateThreshold;
        const QStringList lines = Generate(threshold, type, true);
        ASSERT_EQ(lines.size(), threshold) << "type " << type;
        EXPECT_TRUE(AllDifferent(lines)) << "type " << type;
        const QSet<QString> made(lines.begin(), lines.end());
        // As many different lines as there are questions must be the whole set; with a smaller
        // threshold they can only be a part of it.
        if (threshold == AllQuestions(type).size()) {
            EXPECT_EQ(made, AllQuestions(type)) << "type " << type;
        } else {
            EXPECT_TRUE(AllQuestions(type).contains(made)) << "type " << type;
        }
    }
}

TEST(SimpleGenerator, RepeatsBeginOnlyAtTheThreshold)
{
    const struct
    {
        // Type 1 has 45 questions, so 60 lines must repeat some; the check below also wants the
        // first 45 all different.
        int type, count;
    } cases[] = {{1, 60}, {4, 150}, {15, 3000}, {16, 6000}};
    for (const auto &c : cases) {
        const int threshold = FindExerciseType(c.type)->duplicateThreshold;
        const QStringList lines = Generate(c.count, c.type, true);
        ASSERT_EQ(lines.size(), c.count);
        EXPECT_TRUE(AllDifferent(lines.mid(0, threshold))) << "type " << c.type;
        for (const QString &line : lines)
            EXPECT_TRUE(AllQuestions(c.type).contains(line)) << line.toStdString();
        // Past the threshold nothing is compared any more, so repeats turn up
        // although type 4 still has unused questions.
        EXPECT_FALSE(AllDifferent(lines)) << "type " << c.type;
    }
}

TEST(SimpleGenerator, WithoutAvoidingDuplicatesRepeatsComeEarly)
{
    const QStringList lines = Generate(45, 1, false);
    ASSERT_EQ(lines.size(), 45);
    EXPECT_FALSE(AllDifferent(lines));
}

TEST(SimpleGenerator, EmptyAndSingleResults)
{
    // The last value is the smallest int, written as a difference because 2147483648 does not fit
    // an int. None of these counts may touch the random source.
    for (int count : {0, -1, -2147483647 - 1}) {
        RandomSource random(5);
        EXPECT_EQ(GenerateSimpleQuestions(count, 1, true, random), QString());
        EXPECT_EQ(random.state(), 5u) << "count " << count << " drew numbers";
    }
    RandomSource random(5);
    // Numbers just outside 1 to 16 and a negative one give an empty text, again without a draw.
    for (int type : {0, 17, -3})
        EXPECT_EQ(GenerateSimpleQuestions(5, type, true, random), QString());
    EXPECT_EQ(random.state(), 5u);

    const QString one = GenerateSimpleQuestions(1, 13, true, random);
    EXPECT_FALSE(one.isEmpty());
    EXPECT_FALSE(one.contains('\r') || one.contains('\n'));
    const QString three = GenerateSimpleQuestions(3, 13, true, random);
    // The line break stands between questions only, so three questions have two of them.
    EXPECT_EQ(three.count(QStringLiteral("\r\n")), 2);
    EXPECT_FALSE(three.endsWith('\n') || three.startsWith('\r'));
}

TEST(SimpleGenerator, NamedQuestionsOccurOrNever)
{
    const struct
    {
        int type;
        const char *question;
        bool occurs;
    } cases[] = {
        {4, "10-4-6=", true},   {5, "3+4-7=", true},    {9, "18-9-9=", true},  {6, "9+2=", true},
        {6, "5+4=", false},     {6, "10+5=", false},    {7, "13-5=", true},    {7, "15-3=", false},
        {11, "11+89=", true},   {11, "20+31=", false},  {12, "32-11=", true},  {12, "41-21=", false},
        {12, "42-22=", false},  {13, "3×7=", true},     {13, "1×1=", true},    {13, "7×3=", false},
        {14, "3×12=", true},    {14, "12×3=", true},    {14, "3×10=", false},  {14, "20×3=", false},
        {15, "891÷9=", true},   {15, "200÷2=", false},  {15, "5÷1=", false},   {15, "40÷10=", false},
        {16, "25÷10=", true},   {16, "891÷9=", false},  {10, "19-1+2=", true}, {10, "19-1+3=", false},
        {10, "1+2-3=", true},   {10, "1+1-3=", false},  {10, "10+10-1=", true}, {3, "1+1+0=", false},
        {1, "0+5=", false},     {2, "10-0=", false},
    };
    std::map<int, QSet<QString>> made; // by type, a call at the threshold
    for (const auto &c : cases) {
        const QString question = QString::fromUtf8(c.question);
        const int threshold = FindExerciseType(c.type)->duplicateThreshold;
        if (!made.count(c.type)) {
            const QStringList lines = Generate(threshold, c.type, true);
            made[c.type] = QSet<QString>(lines.begin(), lines.end());
        }
        // The rules written out above must agree with these cases ...
        EXPECT_EQ(AllQuestions(c.type).contains(question), c.occurs) << c.question;
        // ... and so must the generator, which at the threshold makes every
        // question unless the bank is the smaller number.
        if (!c.occurs || threshold == FindExerciseType(c.type)->distinctCount) {
            EXPECT_EQ(made[c.type].contains(question), c.occurs) << c.question;
        }
    }
}

namespace {

// The operand range of each type as the form states it, apart from the table,
// so that the replay below pins the draws of every attempt.
int Range(int type)
{
    // Exclusive upper bounds: 11 draws operands from 0 to 10. The zeros are drawn and then
    // rejected, which the replay has to follow.
    return type >= 15 ? 900 : type == 11 || type == 12 ? 101 : (type >= 7 && type <= 10) || type == 14 ? 21 : 11;
}

// The generator's draws replayed with an independent copy of the random source.
struct Replay
{
    std::uint32_t state;
    int draw(int n)
    {
        state = state * 134775813u + 1u;
        return int((std::uint64_t(n) * state) >> 32);
    }
};

} // namespace

TEST(SimpleGenerator, DrawsXYZThenParityInEveryAttempt)
{
    for (int type : {1, 5, 10, 13, 14, 15, 16}) {
        bool rejectedForZ = false;
        for (std::uint32_t seed = 0; seed < 200; ++seed) {
            Replay replay{seed};
            QString expected;
            // Runs until an attempt is admitted. Rejected attempts use up draws as well, so they
            // must be replayed in full.
            for (int attempt = 0; expected.isEmpty(); ++attempt) {
                const int x = replay.draw(Range(type));
                const int y = replay.draw(Range(type));
                const int z = replay.draw(Range(type));
                // Types 15 and 16 take three draws for an attempt, the others four.
                const int p = type <= 14 ? replay.draw(10) : 0;
                // A zero in any operand rejects the attempt, even a zero z in a type whose text
                // shows no z. The other branch notes attempts that z alone spoiled, by asking
                // whether they would pass with z = 1.
                if (x && y && z)
                    expected = Question(type, x, y, z, p);
                else if (x && y && !z && !Question(type, x, y, 1, p).isEmpty())
                    rejectedForZ = true;
            }
            RandomSource random(seed);
            EXPECT_EQ(GenerateSimpleQuestions(1, type, true, random), expected) << "type " << type << ", seed " << seed;
            // Equal states show that the generator took the same number of draws, which equal text
            // alone would not.
            EXPECT_EQ(random.state(), replay.state) << "type " << type << ", seed " << seed;
        }
        // With operands up to 899 a lone zero z is too rare to meet here.
        if (type <= 14) {
            EXPECT_TRUE(rejectedForZ) << "no seed of type " << type << " met a zero z";
        }
    }
}

TEST(SimpleGenerator, AvoidingDuplicatesKeepsTheDrawOrder)
{
    // The replay of a two-question call: the second attempt that repeats the
    // first question is drawn again, so seeds exist where the texts differ
    // from a plain run only by skipped repeats.
    for (std::uint32_t seed = 0; seed < 100; ++seed) {
        Replay replay{seed};
        QStringList expected;
        while (expected.size() < 2) {
            const int x = replay.draw(11), y = replay.draw(11), z = replay.draw(11);
            // Type 13 ignores parity, but the draw must still be made or each later attempt would
            // be shifted by one.
            replay.draw(10);
            // The rule for type 13 does not use z, yet a zero z still rejects the attempt.
            const QString q = x && y && z ? Question(13, x, y, z, 0) : QString();
            if (!q.isEmpty() && !expected.contains(q))
                expected << q;
        }
        RandomSource random(seed);
        EXPECT_EQ(GenerateSimpleQuestions(2, 13, true, random).split(QStringLiteral("\r\n")), expected) << "seed " << seed;
        EXPECT_EQ(random.state(), replay.state);
    }
}
