#include "core/advancedbatch.h"
#include "core/advancedbatchwork.h"
#include "core/error.h"
#include "core/integertext.h"
#include "core/numberformat.h"
#include "core/questionlist.h"
#include "core/random.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace numerelle;

namespace {

struct Case
{
    int operators, pairs, largest;
    bool atLeastZero, atLeastOne, integerOnly;
};

AdvancedBatchSettings SettingsOf(const Case &c, int wanted)
{
    AdvancedBatchSettings settings;
    settings.countText = QString::number(wanted);
    settings.operators = c.operators;
    settings.pairs = c.pairs;
    settings.largestText = QString::number(c.largest);
    settings.atLeastZero = c.atLeastZero;
    settings.atLeastOne = c.atLeastOne;
    settings.integerOnly = c.integerOnly;
    settings.avoidDuplicates = false;
    settings.decimalSeparator = QStringLiteral(".");
    return settings;
}

} // namespace

TEST(AdvancedBatchWork, EstimateAgreesWithWhatTheBatchSpends)
{
    // Many pairs on few operands make most texts misordered, so the share of
    // answers that pass depends on where the builder's accepted attempts put
    // the parentheses, not just on how many there are.
    const Case cases[] = {
        {4, 1, 10, true, false, false},
        {3, 0, 1, true, true, true},
        {3, 5, 10, true, false, false},
        {3, 6, 20, false, false, true},
        {10, 6, 100, true, true, false},
        {30, 8, 50, true, false, false},
    };
    for (const Case &c : cases) {
        const int wanted = 400;
        const AdvancedBatchSettings settings = SettingsOf(c, wanted);
        const std::string where = std::to_string(c.operators) + " operators, " + std::to_string(c.pairs) + " pairs";
        SCOPED_TRACE(where);
        const AdvancedBatchWork work = EstimateAdvancedBatchWork(settings, c.largest, QStringLiteral("."));
        RandomSource random(1234);
        QuestionList list;
        AdvancedBatchStatistics statistics;
        BatchOutcome outcome;
        ASSERT_NO_THROW(outcome = RunAdvancedBatch(list, settings, random, {}, &statistics));
        ASSERT_EQ(outcome.produced, wanted);
        const double drawsPerCandidate = double(statistics.draws) / statistics.candidates;
        const double acceptance = double(wanted) / statistics.candidates;
        EXPECT_NEAR(work.drawsPerCandidate / drawsPerCandidate, 1.0, 0.1) << where;
        // Both are samples: a few hundred questions and the estimate's own.
        EXPECT_NEAR(work.answerAcceptance() / acceptance, 1.0, 0.2)
            << where << ": estimated " << work.answerAcceptance() << ", batch " << acceptance;
    }
}

TEST(AdvancedBatchWork, RefusesWhatWouldNotFitAndLeavesTheRandomSourceAlone)
{
    const Case manyPairs{4, 10, 10, true, false, false};
    const AdvancedBatchWork work = EstimateAdvancedBatchWork(SettingsOf(manyPairs, 1), 10, QStringLiteral("."));
    const long long most = work.mostQuestions();
    ASSERT_GT(most, 10);
    ASSERT_LT(most, 1000);
    EXPECT_LE(double(most) * work.drawsPerQuestion(), kMaxBatchDraws);
    EXPECT_GT(double(most + 1) * work.drawsPerQuestion(), kMaxBatchDraws);

    RandomSource random(99);
    QuestionList list;
    list.append(QStringLiteral("1+2="));
    try {
        RunAdvancedBatch(list, SettingsOf(manyPairs, int(most) + 1), random);
        ADD_FAILURE() << "a count beyond the period was accepted";
    } catch (const UserError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("请把题量减到 %1 道以内").arg(most))) << e.what();
    }
    EXPECT_EQ(random.state(), 99u);
    EXPECT_EQ(list.count(), 1);

    // Answers that almost never pass: huge operands around a hundred signs
    // never give a whole answer within 32 bits.
    const Case hopeless{100, 0, 2147483646, true, false, true};
    EXPECT_THROW(CheckAdvancedBatchSettings(SettingsOf(hopeless, 5)), UserError);
    EXPECT_EQ(random.state(), 99u);

    // Well within the period the batch delivers every question asked for, and
    // the draws it spends stay within the planned share.
    random = RandomSource(7);
    const int wanted = int(most / 8);
    AdvancedBatchSettings settings = SettingsOf(manyPairs, wanted);
    settings.avoidDuplicates = true;
    AdvancedBatchStatistics statistics;
    const BatchOutcome outcome = RunAdvancedBatch(list, settings, random, {}, &statistics);
    EXPECT_FALSE(outcome.shortfall());
    EXPECT_EQ(list.count(), wanted);
    EXPECT_LT(double(statistics.draws), kMaxBatchDraws / 4);
}

// The tests judge the answer as its text reads: a value just below 1 whose
// 15 digits round to "1" passes "at least one", a separator that the reading
// cannot find or that looks like part of a number fails every fraction, and
// the text written is the answer's own.
TEST(WritePassingAnswer, JudgesTheAnswerAsItsTextReads)
{
    const double values[] = {0.0, -0.0, 3.0, -3.0, 1.0, 0.5, -0.5, 2.5, -2.5, 0.9999999999999999,
                             0.999999999999999, 1.0000000000000002, 2.0000000000000004, -0.9999999999999999,
                             1e15, -1e15, 123456789012345.6, 1.5e-7, -1.5e-7, 1.7976931348623157e308,
                             -1.7976931348623157e308, 4.9e-324, -4.9e-324, 1e-300, 2147483648.0, -2147483648.0};
    const QString separators[] = {QStringLiteral("."), QStringLiteral(","), QStringLiteral("E"), QStringLiteral("-"),
                                  QStringLiteral("5"), QStringLiteral("...."), QStringLiteral("123456789"),
                                  QString(9, u','), QString(), QStringLiteral("٫")};
    int passes = 0, failures = 0;
    for (int tests = 0; tests < 8; ++tests) {
        AdvancedBatchSettings settings;
        settings.atLeastZero = tests & 1;
        settings.atLeastOne = tests & 2;
        settings.integerOnly = tests & 4;
        for (const QString &separator : separators) {
            for (const double value : values) {
                char16_t written[kGeneralNumberCapacity];
                const int length = WritePassingAnswer(value, settings, separator, written);

                const QString text = FormatGeneralNumber(value, separator);
                const std::optional<double> reading = ReadGeneralNumber(text, separator);
                const bool expected = reading && !(settings.atLeastZero && *reading < 0)
                    && !(settings.atLeastOne && *reading < 1) && (!settings.integerOnly || IsIntegerText(text));
                EXPECT_EQ(length > 0, expected)
                    << value << " with separator \"" << qPrintable(separator) << "\", tests " << tests;
                if (length > 0) {
                    EXPECT_EQ(QStringView(written, length), text);
                }
                (length > 0 ? passes : failures)++;
            }
        }
    }
    EXPECT_GT(passes, 0);
    EXPECT_GT(failures, 0);
}
