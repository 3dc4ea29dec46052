#include "cli_support.h"

#include "core/advancedbatch.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace numerelle;
using namespace numerelle::clitest;

namespace {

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
    AdvancedBatchSettings strict = Settings("20", 3, 0, "5");
    strict.integerOnly = true;
    strict.atLeastOne = true;
    strict.shuffle = false;
    AdvancedBatchSettings negative = Settings("25", 10, 2, "100");
    negative.atLeastZero = false;
    AdvancedBatchSettings repeats = Settings("50", 3, 0, "1");
    repeats.avoidDuplicates = false;
    repeats.atLeastZero = false;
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
    for (const auto &c : cases) {
        const ProcessResult run = Numerelle(c.arguments);
        const std::string where = c.arguments.join(' ').toStdString();
        EXPECT_EQ(run.exitCode, 0) << where << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.isEmpty()) << where;
        EXPECT_EQ(run.out.count('\n'), c.settings.countText.toInt()) << where;
        EXPECT_EQ(run.out, Printed(AdvancedList(c.settings, c.seed))) << where;
    }
    // A count of 0 prints nothing.
    const ProcessResult none = Numerelle({"--advanced", "0", "--operators", "3", "--pairs", "100"});
    EXPECT_EQ(none.exitCode, 0);
    EXPECT_TRUE(none.out.isEmpty());
    EXPECT_TRUE(none.err.isEmpty());
}

TEST(CommandLineAdvanced, AShortfallPrintsWhatWasFoundAndSaysSo)
{
    // Three operators between four 1s: 64 different questions at most.
    const ProcessResult run = Numerelle({"--advanced", "100", "--operators", "3", "--pairs", "0", "--max", "1",
                                         "--allow-negative", "--seed", "5"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out.count('\n'), 64);
    AdvancedBatchSettings settings = Settings("100", 3, 0, "1");
    settings.atLeastZero = false;
    EXPECT_EQ(run.out, Printed(AdvancedList(settings, 5)));
    EXPECT_EQ(run.err.count('\n'), 1);
    EXPECT_TRUE(run.err.contains("64") && run.err.contains("100")) << run.err.toStdString();
}

TEST(CommandLineAdvanced, BadUsageAndSettingsExitWithTwoAndOneLineOnStandardError)
{
    const struct
    {
        QStringList arguments;
        const char *mentions;
    } cases[] = {
        {{"--advanced"}, "--advanced"},
        {{"--advanced", "abc"}, "--advanced 的题量应为 0 到 1000000 的整数, 而不是 \"abc\""},
        {{"--advanced", ""}, "--advanced 的题量应为 0 到 1000000 的整数, 而不是 \"\""},
        {{"--advanced", "-5"}, "--advanced 的题量应为 0 到 1000000 的整数, 而不是 \"-5\""},
        {{"--advanced", "0x10"}, "而不是 \"0x10\""},
        {{"--advanced", "1000001"}, "而不是 \"1000001\""},
        {{"--advanced", "\uFF15"}, "不要用全角数字"},
        {{"--advanced", "5", "--max", "0"}, "--max 的最大数应为 1 到 2147483646 的整数, 而不是 \"0\""},
        {{"--advanced", "5", "--max", "2147483647"}, "而不是 \"2147483647\""},
        {{"--advanced", "5", "--max", "1 0"}, "而不是 \"1 0\""},
        {{"--advanced", "5", "--max", "$10"}, "而不是 \"$10\""},
        {{"--advanced", "0", "--max", "abc"}, "--max"},
        {{"--advanced", "5", "--operators", "3", "--pairs", "100"}, "请减少括号数量"},
        // More questions than fit into the random source's period.
        {{"--advanced", "1000", "--pairs", "10"}, "请把题量减到"},
        {{"--advanced", "5", "--operators", "2"}, "--operators 的运算符数量应为 3 到 100 的整数, 而不是 \"2\""},
        {{"--advanced", "5", "--operators", "101"}, "--operators"},
        {{"--advanced", "5", "--operators", "four"}, "--operators"},
        // A "%1" typed by the user stays as typed in the message.
        {{"--advanced", "5", "--operators", "%1x"}, "应为 3 到 100 的整数, 而不是 \"%1x\""},
        {{"--advanced", "5", "--pairs", "101"}, "--pairs 的括号对数应为 0 到 100 的整数"},
        {{"--advanced", "5", "--pairs", "-1"}, "--pairs"},
        {{"--simple", "1=5", "--allow-short"}, "只用于 --advanced"},
        {{"--advanced", "5", "--operators", "4", "--operators", "5"}, "--operators"},
        {{"--advanced", "5", "--integer=yes"}, "--integer"},
        {{"--simple", "1=5", "--advanced", "5"}, "只能选择一种出题模式"},
        {{"--advanced", "5", "--simple", "1=5"}, "只能选择一种出题模式"},
        {{"--advanced", "5", "--advanced", "6"}, "--advanced"},
        {{"--simple", "1=5", "--operators", "5"}, "只用于 --advanced"},
        {{"--simple", "1=5", "--integer"}, "只用于 --advanced"},
        {{"--pairs", "2"}, "--advanced"},
    };
    for (const auto &c : cases) {
        ExpectUsageError(Numerelle(c.arguments), c.arguments.join(' ').toStdString(), c.mentions);
    }
}
