/*
 * Checks the list of question lines with their optional answers: splitting and joining text,
 * access by index, shuffling and right alignment. Shuffling is checked through its result and
 * through the number of draws it takes from the random source. Alignment changes what a line
 * contains for later calls, so its last test runs the other operations on an aligned list and on a
 * copy of it.
 */
#include "core/error.h"
#include "core/questionlist.h"
#include "core/random.h"

#include "../common/question_lists.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace numerelle;
using testcommon::ListOf;

namespace {

// Advances a random state by hand, one step per draw with 32-bit wrapping, to work out where the
// source must stand after a known number of draws.
std::uint32_t StepTimes(std::uint32_t state, int steps)
{
    for (int i = 0; i < steps; ++i)
        state = state * 134775813u + 1u;
    return state;
}

} // namespace

TEST(QuestionList, SetTextSplitsAtCrLfCrOrLf)
{
    // CR LF counts as one break, while LF CR counts as two: "a\n\rb" has an empty line in the
    // middle. A break ends a line and does not start another, so "a\r\n" is one line and "\r\n" is
    // one empty line.
    const struct
    {
        QString text;
        QStringList lines;
    } cases[] = {
        {QString(), {}},
        {QStringLiteral("a"), {"a"}},
        {QStringLiteral("a\r\nb"), {"a", "b"}},
        {QStringLiteral("a\rb\nc"), {"a", "b", "c"}},
        {QStringLiteral("a\r\n"), {"a"}},
        {QStringLiteral("a\n\nb"), {"a", "", "b"}},
        {QStringLiteral("a\r\n\r\nb"), {"a", "", "b"}},
        {QStringLiteral("a\r\r\nb"), {"a", "", "b"}},
        {QStringLiteral("a\n\rb"), {"a", "", "b"}},
        {QStringLiteral("\r\n"), {""}},
        {QStringLiteral("\n\n"), {"", ""}},
        {QStringLiteral("  9+1=\r\n12+7="), {"  9+1=", "12+7="}},
    };
    for (const auto &c : cases) {
        // Starts with a line already in the list, so the test also fails if setText adds to the
        // contents instead of replacing them.
        QuestionList list = ListOf({"old"});
        list.setText(c.text);
        EXPECT_EQ(list.lines(), c.lines) << c.text.toStdString();
    }
}

TEST(QuestionList, TextEndsEveryLineWithCrLf)
{
    EXPECT_EQ(QuestionList().text(), QString());
    EXPECT_EQ(ListOf({"1+2=", "", " 3="}).text(), QStringLiteral("1+2=\r\n\r\n 3=\r\n"));
}

TEST(QuestionList, BasicOperations)
{
    QuestionList list;
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(list.append("1+1="), 0);
    EXPECT_EQ(list.append("2+2="), 1);
    EXPECT_EQ(list.append("1+1="), 2);
    EXPECT_EQ(list.count(), 3);
    // With the same line at 0 and 2, the first position is returned. Only the whole line matches,
    // so "1+1" without its "=" is not found.
    EXPECT_EQ(list.find("1+1="), 0);
    EXPECT_EQ(list.find("3+3="), -1);
    EXPECT_EQ(list.find("1+1"), -1);

    list.replace(1, "9×9=");
    EXPECT_EQ(list.get(1), "9×9=");
    list.exchange(0, 1);
    // Exchanging a line with itself is allowed and changes nothing.
    list.exchange(2, 2);
    EXPECT_EQ(list.lines(), QStringList({"9×9=", "1+1=", "1+1="}));

    list.clear();
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(list.text(), QString());
}

TEST(QuestionList, BadIndexRaisesAndChangesNothing)
{
    QuestionList list = ListOf({"a", "b", "c"});
    // Runs one call that must throw a UserError, and compares the message, which names the index
    // at fault.
    const auto expectError = [](const std::function<void()> &call, const char *message) {
        try {
            call();
            ADD_FAILURE() << "no error, expected " << message;
        } catch (const UserError &error) {
            EXPECT_EQ(error.message().toStdString(), message);
        }
    };
    expectError([&] { list.get(3); }, "List index out of bounds (3)");
    expectError([&] { list.get(-1); }, "List index out of bounds (-1)");
    expectError([&] { list.replace(5, "x"); }, "List index out of bounds (5)");
    expectError([&] { list.exchange(0, 3); }, "List index out of bounds (3)");
    expectError([&] { list.exchange(-2, 0); }, "List index out of bounds (-2)");
    expectError([&] { QuestionList().get(0); }, "List index out of bounds (0)");
    EXPECT_EQ(list.lines(), QStringList({"a", "b", "c"}));
}

TEST(ShuffleQuestionList, DrawsOncePerLine)
{
    for (int n : {0, 1, 2, 5, 40}) {
        QuestionList list;
        for (int i = 0; i < n; ++i)
            list.append(QString::number(i));
        RandomSource random(99);
        ShuffleQuestionList(list, random);
        // One draw per line, even for a single line that has nowhere to go. Whatever is drawn
        // later from the same source depends on this count.
        EXPECT_EQ(random.state(), StepTimes(99, n)) << n << " lines";
        EXPECT_EQ(list.count(), n);
    }
}

// The last line never stays last once there are two or more, so a list of two is simply swapped.
// This is checked over 300 seeds because a single one could pass by luck.
TEST(ShuffleQuestionList, SmallListsAndTheLastLine)
{
    for (std::uint32_t seed = 0; seed < 300; ++seed) {
        RandomSource random(seed);
        QuestionList one = ListOf({"a"});
        ShuffleQuestionList(one, random);
        EXPECT_EQ(one.lines(), QStringList({"a"}));

        QuestionList two = ListOf({"a", "b"});
        ShuffleQuestionList(two, random);
        EXPECT_EQ(two.lines(), QStringList({"b", "a"}));

        for (int n = 3; n <= 8; ++n) {
            QStringList lines;
            for (int i = 0; i < n; ++i)
                lines << QString::number(i);
            QuestionList list = ListOf(lines);
            ShuffleQuestionList(list, random);
            EXPECT_NE(list.get(n - 1), lines.last()) << "seed " << seed << ", " << n << " lines";
            QStringList sorted = list.lines();
            sorted.sort();
            EXPECT_EQ(sorted, lines); // a permutation
        }
    }
}

TEST(RightAlignQuestionList, PadsToTheLongestLineInUtf16Units)
{
    // The width is that of the longest line: beside "100-99=" with 7 units, "3×4=" has 4 and gets
    // 3 blanks. × and ÷ count as one unit each, although they take two bytes in UTF-8. An empty
    // line is filled up as well.
    const struct
    {
        QStringList in;
        QStringList out;
    } cases[] = {
        {{}, {}},
        {{"9+1=", "12+7="}, {" 9+1=", "12+7="}},
        {{"3×4=", "81÷9=", "100-99="}, {"   3×4=", "  81÷9=", "100-99="}},
        {{"1+1=", "", "10+10="}, {"  1+1=", "      ", "10+10="}},
        {{"", ""}, {"", ""}},
    };
    for (const auto &c : cases) {
        QuestionList list = ListOf(c.in);
        RightAlignQuestionList(list);
        EXPECT_EQ(list.lines(), c.out) << c.in.join('|').toStdString();
    }
}

// Alignment is kept as blanks counted per line; every operation must still
// see the full line, blanks included, as when the blanks were text.
TEST(RightAlignQuestionList, AlignedLinesBehaveAsTheirFullText)
{
    QuestionList list;
    list.append("9+1=", "10");
    list.append("12+7=", "19");
    // This line brings a blank of its own, which counts towards its width: 3 units of 5, so two
    // more are added. It has no answer.
    list.append(" 5=");
    RightAlignQuestionList(list);
    RightAlignQuestionList(list); // a second pass changes nothing
    EXPECT_EQ(list.lines(), QStringList({" 9+1=", "12+7=", "   5="}));
    EXPECT_EQ(list.text(), QStringLiteral(" 9+1=\r\n12+7=\r\n   5=\r\n"));
    EXPECT_EQ(list.find(" 9+1="), 0);
    // Once aligned, the line is only found with its blanks; the shorter text no longer matches.
    EXPECT_EQ(list.find("9+1="), -1);
    EXPECT_EQ(list.find("   5="), 2);
    EXPECT_EQ(list.find("  5="), -1);

    // Taken before the changes below, to show that later edits to the list do not reach the copy.
    const QuestionList copy = list;
    // The blanks and the answer move together with their line.
    list.exchange(0, 1);
    EXPECT_EQ(list.get(0), "12+7=");
    EXPECT_EQ(list.answer(0), "19");
    EXPECT_EQ(list.get(1), " 9+1=");
    EXPECT_EQ(list.answer(1), "10");

    list.replace(1, "3×3=");            // the new line as given, answer kept
    list.setAnswer(0, "nineteen");
    EXPECT_EQ(list.lines(), QStringList({"12+7=", "3×3=", "   5="}));
    EXPECT_EQ(list.answer(1), "10");
    EXPECT_EQ(list.answer(0), "nineteen");
    EXPECT_EQ(copy.lines(), QStringList({" 9+1=", "12+7=", "   5="}));
    EXPECT_EQ(copy.answer(0), "10");

    list.setText(QStringLiteral("a\r\nb"));
    EXPECT_EQ(list.lines(), QStringList({"a", "b"}));
    EXPECT_EQ(list.answer(0), QString());
}
