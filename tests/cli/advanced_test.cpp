/*
 * Runs the command-line program with --advanced and checks its standard output, standard error and
 * exit code. The expected text is not stored: AdvancedList is called in the test process with the
 * same settings and seed, so the program and the core code must agree byte for byte. One test
 * covers full lists, one a list that runs out of different questions, and one a table of refused
 * command lines. The tests share no state, and a run is repeatable because a seed is given
 * wherever a list is compared.
 */
#include "cli_support.h"

#include "core/advancedbatch.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace numerelle;
using namespace numerelle::clitest;

namespace {

// The defaults must stay equal to the program's own: the first case of the list test passes only a
// count and a seed and expects what these values give. Count and largest number are handed over as
// text, so the core code parses them just as it would typed input.
AdvancedBatchSettings Settings(const char *count, int operators = 4, int pairs = 1, const char *largest = "10")
{
    AdvancedBatchSettings settings;
    settings.countText = QString::fromLatin1(count);
    settings.operators = operators;
    settings.pairs = pairs;
    settings.largestText = QString::fromLatin1(largest);
    return settings;
}

} // namespace

TEST(CommandLineAdvanced, PrintsTheFinishedListForTheSeed)
{
    AdvancedBatchSettings defaults = Settings("30");
    // Each field set here has its option in the second row below. A flag changed in one place only
    // makes the two lists differ.
    AdvancedBatchSettings strict = Settings("20", 3, 0, "5");
    strict.integerOnly = true;
    strict.atLeastOne = true;
    strict.shuffle = false;
    AdvancedBatchSettings negative = Settings("25", 10, 2, "100");
    negative.atLeastZero = false;
    AdvancedBatchSettings repeats = Settings("50", 3, 0, "1");
    repeats.avoidDuplicates = false;
    repeats.atLeastZero = false;
    // Arguments and settings in a row describe the same request twice. The rows also vary the
    // form: "--advanced=20" against "--advanced" "30", and the mode option first, in the middle or
    // last, so that neither form nor order may change the list.
    const struct
    {
        QStringList arguments;
        AdvancedBatchSettings settings;
        std::uint32_t seed;
    } cases[] = {
        {{"--advanced", "30", "--seed", "42"}, defaults, 42},
        {{"--advanced=20", "--operators", "3", "--pairs=0", "--max", "5", "--integer", "--at-least-one",
          "--no-shuffle", "--seed", "7"},
         strict, 7},
        {{"--seed", "1", "--allow-negative", "--pairs", "2", "--operators", "10", "--max", "100", "--advanced", "25"},
         negative, 1},
        {{"--allow-repeats", "--advanced", "50", "--operators", "3", "--pairs", "0", "--max", "1",
          "--allow-negative", "--seed", "3"},
         repeats, 3},
    };
    // The checks do not stop at a failure, so the joined arguments go into the messages to tell
    // which row went wrong.
    for (const auto &c : cases) {
        const ProcessResult run = Numerelle(c.arguments);
        const std::string where = c.arguments.join(' ').toStdString();
        EXPECT_EQ(run.exitCode, 0) << where << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.isEmpty()) << where;
        // One line for each question and a newline after the last: a count of "30" must give 30
        // newlines. This check tells a short list apart from one with other questions.
        EXPECT_EQ(run.out.count('\n'), c.settings.countText.toInt()) << where;
        EXPECT_EQ(run.out, Printed(AdvancedList(c.settings, c.seed))) << where;
    }
    // A count of 0 prints nothing.
    const ProcessResult none = Numerelle({"--advanced", "0", "--operators", "3", "--pairs", "100"});
    // 100 pairs with 3 operators is refused when 5 questions are asked for, as the table of
    // refusals below shows. With 0 questions nothing has to be generated and the run succeeds. An
    // unreadable number is refused even then, as the row with "--max" "abc" holds.
    EXPECT_EQ(none.exitCode, 0);
    EXPECT_TRUE(none.out.isEmpty());
    EXPECT_TRUE(none.err.isEmpty());
}

TEST(CommandLineAdvanced, AShortfallPrintsWhatWasFoundAndSaysSo)
{
    // Three operators between four 1s: 64 different questions at most.
    const ProcessResult run = Numerelle({"--advanced", "100", "--operators", "3", "--pairs", "0", "--max", "1",
                                         "--allow-negative", "--seed", "5"});
    // Finding fewer questions than asked for is a success with a note, not an error, so scripts
    // still get the list.
    EXPECT_EQ(run.exitCode, 0);
    // Four choices in each of three places: 4 × 4 × 4 = 64, out of the 100 asked for.
    EXPECT_EQ(run.out.count('\n'), 64);
    AdvancedBatchSettings settings = Settings("100", 3, 0, "1");
    settings.atLeastZero = false;
    // The core function must come to the same 64 questions in the same order, so the shortfall is
    // settled there and not by the printing.
    EXPECT_EQ(run.out, Printed(AdvancedList(settings, 5)));
    // The note goes to standard error, which keeps the list on standard output free of anything
    // but questions. It has to name both the number found and the number wanted.
    EXPECT_EQ(run.err.count('\n'), 1);
    EXPECT_TRUE(run.err.contains("64") && run.err.contains("100")) << run.err.toStdString();
}

TEST(CommandLineAdvanced, BadUsageAndSettingsExitWithTwoAndOneLineOnStandardError)
{
    // Several rows stand just outside a range: 1000001 for the count, 0 and 2147483647 for --max,
    // 2 and 101 for --operators, -1 and 101 for --pairs. If a limit moves, both the value and the
    // range in the message have to follow.
    const struct
    {
        QStringList arguments;
        const char *message;
    } cases[] = {
        {{"--advanced"}, "“--advanced”之后缺少值。 (用 --help 查看用法)"},
        {{"--advanced", "abc"}, "--advanced 的题量应为 0 到 1000000 的整数, 而不是 \"abc\" (用 --help 查看用法)"},
        {{"--advanced", ""}, "--advanced 的题量应为 0 到 1000000 的整数, 而不是 \"\" (用 --help 查看用法)"},
        {{"--advanced", "-5"}, "--advanced 的题量应为 0 到 1000000 的整数, 而不是 \"-5\" (用 --help 查看用法)"},
        {{"--advanced", "0x10"}, "--advanced 的题量应为 0 到 1000000 的整数, 而不是 \"0x10\" (用 --help 查看用法)"},
        {{"--advanced", "1000001"}, "--advanced 的题量应为 0 到 1000000 的整数, 而不是 \"1000001\" (用 --help 查看用法)"},
        {{"--advanced", "\uFF15"}, "--advanced 的题量应为 0 到 1000000 的整数, 而不是 \"５\" (请用半角数字 0-9, 不要用全角数字) (用 --help 查看用法)"},
        {{"--advanced", "5", "--max", "0"}, "--max 的最大数应为 1 到 2147483646 的整数, 而不是 \"0\" (用 --help 查看用法)"},
        {{"--advanced", "5", "--max", "2147483647"}, "--max 的最大数应为 1 到 2147483646 的整数, 而不是 \"2147483647\" (用 --help 查看用法)"},
        {{"--advanced", "5", "--max", "1 0"}, "--max 的最大数应为 1 到 2147483646 的整数, 而不是 \"1 0\" (用 --help 查看用法)"},
        {{"--advanced", "5", "--max", "$10"}, "--max 的最大数应为 1 到 2147483646 的整数, 而不是 \"$10\" (用 --help 查看用法)"},
        {{"--advanced", "0", "--max", "abc"}, "--max 的最大数应为 1 到 2147483646 的整数, 而不是 \"abc\" (用 --help 查看用法)"},
        {{"--advanced", "5", "--operators", "3", "--pairs", "100"}, "括号数量太多，几乎无法生成算式：3 个运算符时括号最多 10 对，请减少括号数量"},
        // More questions than fit into the random source's period.
        {{"--advanced", "1000", "--pairs", "10"}, "题量太大：按这些设置，每道符合条件的题平均要用约 1607 万个随机数，而随机数发生器在一次出题中只能可靠地提供约 10.7 亿个，最多能出 66 道；请把题量减到 66 道以内，或减少括号数量、放宽答案条件"},
        {{"--advanced", "5", "--operators", "2"}, "--operators 的运算符数量应为 3 到 100 的整数, 而不是 \"2\" (用 --help 查看用法)"},
        {{"--advanced", "5", "--operators", "101"}, "--operators 的运算符数量应为 3 到 100 的整数, 而不是 \"101\" (用 --help 查看用法)"},
        {{"--advanced", "5", "--operators", "four"}, "--operators 的运算符数量应为 3 到 100 的整数, 而不是 \"four\" (用 --help 查看用法)"},
        // A "%1" typed by the user stays as typed in the message.
        {{"--advanced", "5", "--operators", "%1x"}, "--operators 的运算符数量应为 3 到 100 的整数, 而不是 \"%1x\" (用 --help 查看用法)"},
        {{"--advanced", "5", "--pairs", "101"}, "--pairs 的括号对数应为 0 到 100 的整数, 而不是 \"101\" (用 --help 查看用法)"},
        {{"--advanced", "5", "--pairs", "-1"}, "--pairs 的括号对数应为 0 到 100 的整数, 而不是 \"-1\" (用 --help 查看用法)"},
        {{"--simple", "1=5", "--allow-short"}, "选项 --allow-short 只用于 --advanced (用 --help 查看用法)"},
        {{"--advanced", "5", "--operators", "4", "--operators", "5"}, "选项 --operators 重复出现 (用 --help 查看用法)"},
        {{"--advanced", "5", "--integer=yes"}, "选项 --integer 不带参数 (用 --help 查看用法)"},
        {{"--simple", "1=5", "--advanced", "5"}, "只能选择一种出题模式 (用 --help 查看用法)"},
        {{"--advanced", "5", "--simple", "1=5"}, "只能选择一种出题模式 (用 --help 查看用法)"},
        {{"--advanced", "5", "--advanced", "6"}, "选项 --advanced 重复出现 (用 --help 查看用法)"},
        {{"--simple", "1=5", "--operators", "5"}, "选项 --operators 只用于 --advanced (用 --help 查看用法)"},
        {{"--simple", "1=5", "--integer"}, "选项 --integer 只用于 --advanced (用 --help 查看用法)"},
        {{"--pairs", "2"}, "缺少出题模式 --simple, --custom 或 --advanced (用 --help 查看用法)"},
    };
    for (const auto &c : cases) {
        // The messages are UTF-8 text in plain char literals, so they are converted with fromUtf8;
        // the fromLatin1 used in Settings would garble the Chinese.
        ExpectUsageError(Numerelle(c.arguments), c.arguments.join(' ').toStdString(), QString::fromUtf8(c.message));
    }
}
