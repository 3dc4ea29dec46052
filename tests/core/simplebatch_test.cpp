/*
 * Runs whole batches of simple questions into a list and checks what the list, the outcome and the
 * random source hold afterwards. The fixture shares one list and one random source between the
 * runs of a test, so a test that compares two runs first puts the source back to seed 777.
 * Expected lines come from calling the generator and the shuffle directly in the order the batch
 * should use. Refused and cancelled batches must leave the old lines in place.
 */
#include "core/error.h"
#include "core/questionlist.h"
#include "core/random.h"
#include "core/simplebatch.h"
#include "core/simplegenerator.h"

#include <gtest/gtest.h>

#include <QSet>

#include <map>

using namespace numerelle;

namespace {

// Keys are type numbers counted from 1, while countTexts is indexed from 0, so type 16 goes to
// index 15. Types left out keep the text a new settings object has.
SimpleBatchSettings Settings(const std::map<int, QString> &counts, bool shuffle = false,
                             bool avoidDuplicates = true)
{
    SimpleBatchSettings settings;
    for (const auto &[type, text] : counts)
        settings.countTexts[type - 1] = text;
    settings.shuffle = shuffle;
    settings.avoidDuplicates = avoidDuplicates;
    return settings;
}

class SimpleBatch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Two old lines make a replaced list distinguishable from one left alone.
        list.append("old 1");
        list.append("old 2");
    }

    // Runs the batch and expects it to raise message, leaving the list and
    // the random source as they were.
    void expectRefused(const SimpleBatchSettings &settings, const QString &message)
    {
        const QStringList before = list.lines();
        const auto state = random.state();
        try {
            RunSimpleBatch(list, settings, random);
            ADD_FAILURE() << "no error, expected " << message.toStdString();
        } catch (const UserError &error) {
            EXPECT_EQ(error.message(), message);
        }
        EXPECT_EQ(list.lines(), before);
        EXPECT_EQ(random.state(), state);
    }

    QuestionList list;
    RandomSource random{777};
};

QStringList Trimmed(const QStringList &lines)
{
    QStringList result;
    for (const QString &line : lines)
        result << line.trimmed();
    return result;
}

bool AllSameLength(const QStringList &lines)
{
    // An empty list gives true, and first() is reached only when there is a line to compare.
    for (const QString &line : lines)
        if (line.size() != lines.first().size())
            return false;
    return true;
}

} // namespace

TEST_F(SimpleBatch, NothingRequestedEmptiesTheList)
{
    // The first round empties the list, so each round appends a line again; otherwise the second
    // would start from an empty list and prove nothing.
    for (const auto &settings : {Settings({}), Settings({{1, "0"}, {5, ""}, {16, "  0"}})}) {
        list.append("old");
        const BatchOutcome outcome = RunSimpleBatch(list, settings, random);
        EXPECT_TRUE(list.isEmpty());
        EXPECT_FALSE(outcome.cancelled());
        EXPECT_EQ(outcome.wanted, 0);
    }
}

TEST_F(SimpleBatch, BlocksFollowInAscendingTypeOrder)
{
    RunSimpleBatch(list, Settings({{3, "4"}, {1, "5"}}), random);

    // Starting again from the fixture's seed repeats the batch's draws. The second call continues
    // from the state the first one left, so the order of these two calls matters.
    random = RandomSource(777);
    const QStringList first = GenerateSimpleQuestions(5, 1, true, random).split("\r\n");
    const QStringList second = GenerateSimpleQuestions(4, 3, true, random).split("\r\n");
    // The batch pads its lines to a common width but the generator does not, so the padding is
    // trimmed off before comparing.
    EXPECT_EQ(Trimmed(list.lines()), first + second);
    EXPECT_TRUE(AllSameLength(list.lines()));
    EXPECT_TRUE(list.get(0).startsWith(' ')); // "x+y=" padded to "x+y+z="
}

TEST_F(SimpleBatch, ShuffleRunsOnTheFinishedBlocks)
{
    const auto settings = Settings({{1, "20"}, {13, "15"}, {14, "10"}});
    RunSimpleBatch(list, settings, random);
    const QStringList ordered = list.lines();
    // A copy of the unshuffled lines, taken before the next run replaces the list. Shuffling it
    // from the state reached after generation must give the same order as the batch's own shuffle.
    QuestionList expected = list;
    const auto afterGeneration = random.state();

    random = RandomSource(777);
    auto shuffled = settings;
    shuffled.shuffle = true;
    const BatchOutcome outcome = RunSimpleBatch(list, shuffled, random);
    EXPECT_EQ(outcome.produced, 45);

    random = RandomSource(afterGeneration);
    ShuffleQuestionList(expected, random);
    EXPECT_EQ(list.lines(), expected.lines());
    EXPECT_NE(list.lines(), ordered);
    EXPECT_NE(list.get(44), ordered.last());
}

TEST_F(SimpleBatch, NegativeCountsGiveEmptyBlocks)
{
    // Between two blocks: one line of blanks; first or last: nothing.
    RunSimpleBatch(list, Settings({{1, "3"}, {11, "-5"}, {13, "2"}}), random);
    // Three lines, one blank line for the negative block and two more lines make 6, with the blank
    // one at index 3.
    ASSERT_EQ(list.count(), 6);
    EXPECT_EQ(list.get(3), QString(list.get(0).size(), ' '));
    EXPECT_TRUE(AllSameLength(list.lines()));

    // Only type 13 yields lines here, so the negative blocks before and after it must add no blank
    // line.
    RunSimpleBatch(list, Settings({{2, "-1"}, {13, "2"}, {16, "-2147483648"}}), random);
    EXPECT_EQ(list.count(), 2);
    EXPECT_FALSE(list.get(0).trimmed().isEmpty());
    EXPECT_FALSE(list.get(1).trimmed().isEmpty());
}

TEST_F(SimpleBatch, CountTextsConvertAsTheCountBoxesDo)
{
    // The texts count as 7, 5, 3 and 0, which makes 15: leading zeros, a leading blank and a $
    // prefix are accepted, and an empty box is zero.
    RunSimpleBatch(list, Settings({{1, "007"}, {2, " 5"}, {13, "$3"}, {4, ""}}), random);
    EXPECT_EQ(list.count(), 15);

    // A blank is refused after the number, though it is accepted before it.
    expectRefused(Settings({{1, "5 "}}), "''5 '' is not a valid integer value");
    // The first bad box in type order is named, and nothing of the earlier
    // boxes is generated.
    expectRefused(Settings({{1, "3"}, {12, "x"}, {16, "1.5"}}), "''x'' is not a valid integer value");
    // One more than the largest 32-bit int, so the conversion must refuse it and not wrap.
    expectRefused(Settings({{11, "2147483648"}}), "''2147483648'' is not a valid integer value");
}

TEST_F(SimpleBatch, OversizedRequestsAreRefusedBeforeGenerating)
{
    const QString message = QStringLiteral("题目总数超过上限(一次最多出 1000000 道题)");
    expectRefused(Settings({{1, "1000001"}}), message);
    expectRefused(Settings({{1, "600000"}, {16, "400001"}}), message);
    // The sum is 4294967294, which would wrap to -2 in 32 bits and slip under the limit, so the
    // total needs a wider type.
    expectRefused(Settings({{15, "2147483647"}, {16, "2147483647"}}), message);

    // Exactly the limit is allowed (stopped at once to keep the test short),
    // and negative counts do not add up.
    const BatchOutcome atLimit = RunSimpleBatch(list, Settings({{1, "999999"}, {2, "1"}, {3, "-5000000"}}), random,
                                                [](long long, long long) { return false; });
    EXPECT_TRUE(atLimit.cancelled());
    // 999999 + 1 is exactly the limit; with -5000000 added in, the total would be negative.
    EXPECT_EQ(atLimit.wanted, 1000000);
}

TEST_F(SimpleBatch, CancelledBatchLeavesTheListAlone)
{
    const QStringList before = list.lines();
    const auto settings = Settings({{1, "30"}, {15, "2506"}, {16, "100"}});

    const auto state = random.state();
    BatchOutcome outcome = RunSimpleBatch(list, settings, random, [](long long, long long) { return false; });
    EXPECT_TRUE(outcome.cancelled());
    EXPECT_EQ(random.state(), state); // asked before anything was drawn

    // Stopped in the middle of the long type 15 block.
    int calls = 0;
    // Starts below zero so that a first report of 0 passes the check that progress does not go
    // backwards.
    long long lastDone = -1;
    outcome = RunSimpleBatch(list, settings, random, [&](long long done, long long total) {
        // 30 + 2506 + 100 questions.
        EXPECT_EQ(total, 2636);
        EXPECT_GE(done, lastDone);
        EXPECT_LE(done, total);
        lastDone = done;
        // True for the first four calls and false on the fifth, which stops the batch.
        return ++calls < 5;
    });
    EXPECT_TRUE(outcome.cancelled());
    EXPECT_EQ(calls, 5);
    // At least 30 done means the type 1 block was already complete, so finished blocks must be
    // dropped too.
    EXPECT_GE(lastDone, 30);
    EXPECT_EQ(list.lines(), before);
}

TEST_F(SimpleBatch, ProgressDoesNotChangeTheResult)
{
    const auto settings = Settings({{1, "30"}, {15, "2506"}}, true);
    long long calls = 0, lastDone = 0;
    const BatchOutcome outcome = RunSimpleBatch(list, settings, random, [&](long long done, long long) {
        ++calls;
        lastDone = done;
        return true;
    });
    EXPECT_FALSE(outcome.cancelled());
    EXPECT_EQ(outcome.produced, 2536);
    // More calls than there are blocks, so progress is also reported inside a block.
    EXPECT_GT(calls, 2);
    EXPECT_GT(lastDone, 30);
    const QStringList withProgress = list.lines();

    // Same seed, no callback: equal shuffled lists show that reporting takes no draws and changes
    // no order.
    random = RandomSource(777);
    RunSimpleBatch(list, settings, random);
    EXPECT_EQ(list.lines(), withProgress);
}

TEST_F(SimpleBatch, AvoidDuplicatesIsPassedOn)
{
    const auto distinct = [this] {
        const QStringList lines = list.lines();
        return QSet<QString>(lines.begin(), lines.end()).size();
    };
    RunSimpleBatch(list, Settings({{1, "45"}}, false, true), random);
    // Type 1 has exactly 45 questions (9 + 8 + ... + 1 pairs with a sum up to 10), so 45 different
    // lines use up all of them, while a run that permits repeats is expected to miss some.
    EXPECT_EQ(distinct(), 45);
    RunSimpleBatch(list, Settings({{1, "45"}}, false, false), random);
    EXPECT_LT(distinct(), 45);
}
